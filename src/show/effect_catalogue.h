// The catalogue of picture transitions and text animations (index, keyword, English and
// German label), the choices that select one entry, and the build's edition character.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#ifndef ZELBA_EDITION_CHAR
#define ZELBA_EDITION_CHAR 'E'
#endif

namespace zelba {

// 'E' for the English edition, 'G' for the German one; fixed when the programs are built.
constexpr char kEditionCharacter = ZELBA_EDITION_CHAR;

bool IsGermanEdition(char edition);
bool IsGermanEdition();

// Column kinds: 'I' keyword, 'E' English label, 'G' German label. Texts are Windows-1252.
class EffectCatalogue {
public:
    static constexpr int kTransitionCount = 15;
    static constexpr int kAnimationCount = 4;

    // The entry's text in that column; nullptr for another kind or an index out of range.
    static const char* TransitionText(int index, char kind);
    static const char* AnimationText(int index, char kind);
};

// The transitions by their index in the catalogue.
enum class Transition : int {
    None = 0,
    LeftRight = 1,
    RightLeft = 2,
    TopBottom = 3,
    BottomTop = 4,
    FullCenter = 5,
    CenterFull = 6,
    HorizontalStripes = 7,
    VerticalStripes = 8,
    MoveLeftRight = 9,
    MoveRightLeft = 10,
    MoveTopBottom = 11,
    MoveBottomTop = 12,
    RotateRight = 13,
    RotateBottom = 14,
};

// The two rotations squeeze the old picture out while the next one comes in whole, so the
// next sheet is never faded in after them.
constexpr bool IsRotation(Transition transition)
{
    return transition == Transition::RotateRight || transition == Transition::RotateBottom;
}

// The text animations by their index in the catalogue.
enum class TextAnimation : int { None = 0, ShiftFromLeft = 1, ShiftFromTop = 2, Typewriter = 3 };

// Which list of the catalogue a choice selects from.
enum class EffectList { kTransitions, kAnimations };

// One selected entry of a list: a transition (0 to 14) or a text animation (0 to 3); a new
// choice holds 0.
template <EffectList List>
class EffectChoice {
public:
    // The entry as its list's type: a Transition or a TextAnimation.
    using Effect = std::conditional_t<List == EffectList::kTransitions, Transition, TextAnimation>;

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    Effect Value() const { return static_cast<Effect>(index_); }
    void Set(Effect effect) { index_ = static_cast<int>(effect); }

    // The current entry's text in that column; another kind leaves `out` unchanged.
    void TextOf(char kind, std::string& out) const;
    // Same, as a value (empty for another kind).
    std::string TextOf(char kind) const;
    // Selects the first entry whose column text begins with `text` (letter case matters);
    // nothing changes when none does or the kind is another.
    void SelectBy(char kind, std::string_view text);
    // All labels of column 'E' or 'G', each followed by "|", plus one more "|"; empty
    // for another kind.
    static std::string LabelList(char kind);

    bool operator==(const EffectChoice&) const = default;

private:
    int index_ = 0;
};

extern template class EffectChoice<EffectList::kTransitions>;
extern template class EffectChoice<EffectList::kAnimations>;

using TransitionChoice = EffectChoice<EffectList::kTransitions>;
using AnimationChoice = EffectChoice<EffectList::kAnimations>;

}  // namespace zelba
