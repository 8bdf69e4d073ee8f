/*
 * Holds two fixed tables, 15 picture transitions and 4 text animations, in which each row carries
 * a keyword, an English label and a German label. The kind character 'I', 'E' or 'G' picks the
 * column. The shared helpers TextIn, FirstStartingWith and LabelsOf look entries up in either
 * table. The EffectChoice members let ListOf pick their table at compile time, then pass their
 * stored index or search text to these helpers. The explicit instantiations at the end give the
 * code for the two choice types the header declares extern.
 */
#include "show/effect_catalogue.h"

#include <array>

namespace zelba {
namespace {

struct CatalogueEntry {
    const char* keyword;
    const char* english;
    const char* german;  // Windows-1252: 0xDF is sharp s
};

// A row's position is the index a TransitionChoice stores, and it matches the Transition enum
// values.
constexpr std::array<CatalogueEntry, EffectCatalogue::kTransitionCount> kTransitions = {{
    {"NONE", "None Animation", "Keine Animation"},
    {"LEFT-RIGHT", "From left to right", "Von links nach rechts"},
    {"RIGHT-LEFT", "From right to left", "Von rechts nach links"},
    {"TOP-BOTTOM", "From top to bottom", "Von oben nach unten"},
    {"BOTTOM-TOP", "From bottom to top", "Von unten nach oben"},
    {"FULL-CENTER", "From outside to inside", "Von Au\xDF" "en nach Innen"},
    {"CENTER-FULL", "From inside to outside", "Von Innen nach Au\xDF" "en"},
    {"HORZ-STRIPES", "Horiziontal stripes", "Horizontale Streifen"},
    {"VERT-STRIPES", "Vertical stripes", "Vertikale Streifen"},
    {"MOVE-LEFTRIGHT", "Shift from left", "Von links schieben"},
    {"MOVE-RIGHTLEFT", "Shift from right", "Von rechts schieben"},
    {"MOVE-TOPBOTTOM", "Shift from top", "Von oben schieben"},
    {"MOVE-BOTTOMTOP", "Shift from bottom", "Von unten schieben"},
    {"OUTIN_ROTATE_RIGHT", "Rotate to right", "Nach rechts rotieren"},
    {"OUTIN_ROTATE_BOTTOM", "Rotate to bottom", "Nach unten rotieren"},
}};

// A row's position matches the TextAnimation enum values.
constexpr std::array<CatalogueEntry, EffectCatalogue::kAnimationCount> kAnimations = {{
    {"NONE", "None Animation", "Keine Animation"},
    {"LEFT-RIGHT", "Shift from left", "Von links schieben"},
    {"TOP-BOTTOM", "Shift from top", "Von oben schieben"},
    {"TYPEWRITER", "Typewriter", "Schreibmaschine"},
}};

template <std::size_t N>
const char* TextIn(const std::array<CatalogueEntry, N>& list, int index, char kind)
{
    // For example, index 4 in the animation table, whose N is 4, gives nullptr, as does any kind
    // other than 'I', 'E' or 'G'.
    if (index < 0 || index >= static_cast<int>(N)) {
        return nullptr;
    }
    const CatalogueEntry& entry = list[static_cast<std::size_t>(index)];
    switch (kind) {
    case 'I': return entry.keyword;
    case 'E': return entry.english;
    case 'G': return entry.german;
    default: return nullptr;
    }
}

// The first entry whose column text begins with `text`, or -1.
template <std::size_t N>
int FirstStartingWith(const std::array<CatalogueEntry, N>& list, char kind, std::string_view text)
{
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const char* column = TextIn(list, i, kind);
        // An unknown kind already gives nullptr at row 0, so the search ends at once with -1.
        if (column == nullptr) {
            return -1;
        }
        // An empty text matches row 0, since every string begins with an empty view.
        if (std::string_view(column).starts_with(text)) {
            return i;
        }
    }
    return -1;
}

template <std::size_t N>
std::string LabelsOf(const std::array<CatalogueEntry, N>& list, char kind)
{
    // Keywords are never joined; only the two label columns give a list.
    if (kind != 'E' && kind != 'G') {
        return {};
    }
    std::string labels;
    for (int i = 0; i < static_cast<int>(N); ++i) {
        // For example, the animation table with 'E' gives "None Animation|Shift from left|Shift
        // from top|Typewriter||".
        labels.append(TextIn(list, i, kind)).push_back('|');
    }
    labels.push_back('|');  // the empty entry that ends the list
    return labels;
}

template <EffectList List>
constexpr const auto& ListOf()
{
    // if constexpr returns a reference to the chosen static table, with no run-time branch.
    if constexpr (List == EffectList::kTransitions) {
        return kTransitions;
    } else {
        return kAnimations;
    }
}

}  // namespace

bool IsGermanEdition(char edition)
{
    return edition == 'G';
}

bool IsGermanEdition()
{
    return IsGermanEdition(kEditionCharacter);
}

const char* EffectCatalogue::TransitionText(int index, char kind)
{
    return TextIn(kTransitions, index, kind);
}

const char* EffectCatalogue::AnimationText(int index, char kind)
{
    return TextIn(kAnimations, index, kind);
}

template <EffectList List>
void EffectChoice<List>::TextOf(char kind, std::string& out) const
{
    // An out-of-range index or an unknown kind gives nullptr, so out keeps its old contents.
    if (const char* text = TextIn(ListOf<List>(), index_, kind)) {
        out = text;
    }
}

template <EffectList List>
std::string EffectChoice<List>::TextOf(char kind) const
{
    std::string out;
    TextOf(kind, out);
    return out;
}

template <EffectList List>
void EffectChoice<List>::SelectBy(char kind, std::string_view text)
{
    // A failed search returns -1 and leaves index_ as it was.
    if (const int found = FirstStartingWith(ListOf<List>(), kind, text); found >= 0) {
        index_ = found;
    }
}

template <EffectList List>
std::string EffectChoice<List>::LabelList(char kind)
{
    return LabelsOf(ListOf<List>(), kind);
}

// The member definitions exist only in this file, so these lines give the code for both choice
// types used elsewhere.
template class EffectChoice<EffectList::kTransitions>;
template class EffectChoice<EffectList::kAnimations>;

}  // namespace zelba
