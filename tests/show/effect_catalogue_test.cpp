// The catalogue of transitions and text animations, in both editions.
#include "show/effect_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelba {
namespace {

// A fresh choice starts at index 0. Kind 'I' reads and writes the internal keyword, while 'E' and
// 'G' use the English and German labels. TextOf returns the text of that kind for whatever index
// is current, after SelectBy or SetIndex.
TEST(EffectCatalogueTest, TransitionKeywordAndLabels)
{
    TransitionChoice choice;
    EXPECT_EQ(choice.Index(), 0);
    choice.SelectBy('I', "OUTIN_ROTATE_BOTTOM");
    EXPECT_EQ(choice.Index(), 14);
    EXPECT_EQ(choice.TextOf('I'), "OUTIN_ROTATE_BOTTOM");
    EXPECT_EQ(choice.TextOf('E'), "Rotate to bottom");
    EXPECT_EQ(choice.TextOf('G'), "Nach unten rotieren");
    choice.SetIndex(5);
    // The byte 0xDF is closed off as its own literal before "en". Otherwise the hex escape would
    // also swallow the following 'e', which is a hex digit.
    EXPECT_EQ(choice.TextOf('G'), "Von Au\xDF" "en nach Innen");
    std::string untouched = "kept";
    // For a kind that is not 'I', 'E' or 'G', the two-argument TextOf leaves its output string as
    // it was.
    choice.TextOf('X', untouched);
    EXPECT_EQ(untouched, "kept");
}

struct SelectCase {
    char kind;
    const char* text;
    int expected;  // index after selecting from index 6
};

TEST(EffectCatalogueTest, TransitionSelectBy)
{
    // Every case starts from index 6, so an expected 6 means the text matched no entry and the
    // index was left alone. Matching is a case-sensitive prefix match taking the first entry that
    // starts with the text, so the empty text lands on entry 0.
    const SelectCase cases[] = {
        {'I', "none", 6},                  // letter case matters
        {'I', "", 0},                      // empty text matches entry 0
        {'I', "MOVE", 9},                  // first entry beginning with it
        {'I', "LEFT-RIGHT", 1},
        {'I', "OUTIN_ROTATE_BOTTOMX", 6},  // longer than every entry
        {'E', "Horiziontal stripes", 7},
        {'E', "Horizontal stripes", 6},    // the correct spelling is not a label
        {'G', "Von Au\xDF" "en", 5},
        {'G', "Vertikale", 8},
        {'X', "NONE", 6},
    };
    for (const SelectCase& c : cases) {
        TransitionChoice choice;
        choice.SetIndex(6);
        choice.SelectBy(c.kind, c.text);
        EXPECT_EQ(choice.Index(), c.expected) << c.kind << " " << c.text;
    }
}

// Several keywords lead to the same animation: RIGHT-LEFT selects 3 just as TYPEWRITER does, and
// TOP-BOTTOM selects 2, whose English label is "Shift from top".
TEST(EffectCatalogueTest, AnimationSelectBy)
{
    AnimationChoice choice;
    choice.SelectBy('I', "TYPEWRITER");
    EXPECT_EQ(choice.Index(), 3);
    choice.SelectBy('I', "RIGHT-LEFT");
    EXPECT_EQ(choice.Index(), 3);
    choice.SelectBy('I', "TOP-BOTTOM");
    EXPECT_EQ(choice.Index(), 2);
    EXPECT_EQ(choice.TextOf('E'), "Shift from top");
    choice.SelectBy('G', "Schreibmaschine");
    EXPECT_EQ(choice.Index(), 3);
}

// The list each edition fills its combo boxes from.
TEST(EffectCatalogueTest, LabelListsOfBothEditions)
{
    // Each list joins its labels with bars and closes with one more bar, leaving an empty last
    // piece. Kind 'I' has no list at all.
    EXPECT_EQ(AnimationChoice::LabelList('E'), "None Animation|Shift from left|Shift from top|Typewriter||");
    EXPECT_EQ(AnimationChoice::LabelList('G'), "Keine Animation|Von links schieben|Von oben schieben|Schreibmaschine||");
    EXPECT_EQ(AnimationChoice::LabelList('I'), "");
    EXPECT_EQ(TransitionChoice::LabelList('I'), "");

    for (const char edition : {'E', 'G'}) {
        const std::string list = TransitionChoice::LabelList(edition);
        // The 15 labels each end in a bar, and one more bar closes the empty last piece, making
        // 16.
        EXPECT_EQ(std::count(list.begin(), list.end(), '|'), 16) << edition;
        EXPECT_TRUE(list.ends_with("||"));
        // Cutting at each bar up to the first empty piece gives the 15 labels in order,
        // and each label selects its own index.
        std::size_t start = 0;
        int index = 0;
        // The loop ends when the next bar sits right at start, which is the empty piece after the
        // last label. That happens after exactly 15 labels here.
        for (std::size_t bar = list.find('|'); bar != start; bar = list.find('|', start)) {
            const std::string label = list.substr(start, bar - start);
            TransitionChoice choice;
            choice.SelectBy(edition, label);
            EXPECT_EQ(choice.Index(), index) << label;
            EXPECT_EQ(choice.TextOf(edition), label);
            start = bar + 1;
            ++index;
        }
        EXPECT_EQ(index, EffectCatalogue::kTransitionCount);
    }
    EXPECT_TRUE(TransitionChoice::LabelList('E').starts_with("None Animation|From left to right|"));
    EXPECT_TRUE(TransitionChoice::LabelList('E').ends_with("|Rotate to bottom||"));
    EXPECT_TRUE(TransitionChoice::LabelList('G').starts_with("Keine Animation|Von links nach rechts|"));
}

TEST(EffectCatalogueTest, Edition)
{
    // Only upper-case 'G' counts as German. The no-argument form follows the build's
    // kEditionCharacter.
    EXPECT_FALSE(IsGermanEdition('E'));
    EXPECT_TRUE(IsGermanEdition('G'));
    EXPECT_FALSE(IsGermanEdition('g'));
    EXPECT_EQ(IsGermanEdition(), kEditionCharacter == 'G');
    EXPECT_TRUE(kEditionCharacter == 'E' || kEditionCharacter == 'G');
}

}  // namespace
}  // namespace zelba
