// CFontChoice: a text's font fields into the font dialog and the chosen font back, with
// fake dialog answers; whatever is chosen must draw exactly as the player will draw it.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "editor/dialogs/text_properties/font_choice.h"
#include "show/gui/show_font.h"
#include "editor/dialogs/text_properties/font_test_support.h"

namespace zelba {
namespace {

struct TextFont {
    std::string faceName = "ARIAL";
    int size = 22;
    std::string weightText = "BOLD";
    int underline = 0;
    int italic = 0;
    Colour colour = MakeColour(10, 20, 30);
};

CFontChoice ChoiceFrom(TextFont& font)
{
    CFontChoice choice;
    choice.SetFrom(font.faceName, font.size, font.weightText, font.underline, font.italic,
                   font.colour);
    return choice;
}

TextFont FieldsOf(const CFontChoice& choice)
{
    TextFont font;
    choice.GetInto(font.faceName, font.size, font.weightText, font.underline, font.italic,
                   font.colour);
    return font;
}

int CellHeight(const QFont& font)
{
    const QFontMetrics metrics = ShowFontMetrics(font);
    return metrics.ascent() + metrics.descent();
}

using test::Drawn;

// The font the player makes for a text's fields.
QFont PlayerFont(const TextFont& font)
{
    return MakeShowFont(font.faceName, font.weightText, font.size);
}

// The chosen font as the player can show it: upright and not underlined.
QFont Upright(QFont font)
{
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

FontDialogFunction Answering(std::optional<QFont> answer, std::optional<QFont>* seen = nullptr)
{
    return [answer, seen](const QFont& initial) {
        if (seen != nullptr) {
            *seen = initial;
        }
        return answer;
    };
}

TEST(FontChoiceTest, WeightTextIsUpperCasedAndTrimmedOnTheLeftInPlace)
{
    const struct {
        const char* weightText;
        const char* after;
        int weight;
    } cases[] = {
        {"BOLD", "BOLD", 700},        {" bold", "BOLD", 700},      {"\t Bold ", "BOLD ", 700},
        {"black", "BLACK", 700},      {"HEAVY", "HEAVY", 400},     {"normal", "NORMAL", 400},
        {"semibold", "SEMIBOLD", 400}, {"", "", 400},              {"   ", "", 400},
        {"b\xE9", "B\xC9", 700},  // Windows-1252 small e acute upper-cased as well
    };
    for (const auto& c : cases) {
        TextFont font;
        font.weightText = c.weightText;
        const CFontChoice choice = ChoiceFrom(font);
        EXPECT_EQ(font.weightText, c.after) << c.weightText;
        EXPECT_EQ(choice.Weight(), c.weight) << c.weightText;
        EXPECT_EQ(choice.DialogFont().weight(), c.weight == 700 ? QFont::Bold : QFont::Normal)
            << c.weightText;
    }
}

TEST(FontChoiceTest, TheDialogStartsWithinSizeBoundsAndWithTheTextsFace)
{
    const struct {
        int size;
        int dialogSize;
    } sizes[] = {{2, 6}, {-30, 6}, {0, 6}, {6, 6}, {22, 22}, {100, 100}, {250, 100}};
    for (const auto& s : sizes) {
        TextFont font;
        font.size = s.size;
        const CFontChoice choice = ChoiceFrom(font);
        EXPECT_EQ(choice.Size(), s.dialogSize);
        // The dialog's font has that cell height, as near as whole pixel sizes come.
        EXPECT_NEAR(CellHeight(choice.DialogFont()), s.dialogSize, 1) << s.size;
    }

    TextFont font;
    font.faceName.clear();
    font.underline = 5;
    font.italic = -1;
    CFontChoice choice = ChoiceFrom(font);
    EXPECT_EQ(choice.FaceName(), "Arial");
    // The player draws neither: the dialog shows neither, and they come back as read.
    EXPECT_FALSE(choice.DialogFont().underline());
    EXPECT_FALSE(choice.DialogFont().italic());
    EXPECT_EQ(choice.TextColour(), font.colour);
    ASSERT_TRUE(choice.RunDialog([](const QFont& initial) { return initial; }));
    EXPECT_EQ(FieldsOf(choice).underline, 5);
    EXPECT_EQ(FieldsOf(choice).italic, -1);

    // A face name longer than the dialog takes is cut for the dialog only.
    font.faceName = std::string(40, 'Q');
    choice = ChoiceFrom(font);
    EXPECT_EQ(choice.DialogFont().family(), QString(31, u'Q'));
    ASSERT_TRUE(choice.RunDialog([](const QFont& initial) { return initial; }));
    EXPECT_EQ(FieldsOf(choice).faceName, std::string(40, 'Q'));
}

TEST(FontChoiceTest, ACancelledDialogChangesNothing)
{
    TextFont font;
    font.size = 250;
    font.weightText = " bold";
    CFontChoice choice = ChoiceFrom(font);
    EXPECT_FALSE(choice.RunDialog(Answering(std::nullopt)));
    EXPECT_FALSE(choice.RunDialog(FontDialogFunction()));
    EXPECT_EQ(choice.Weight(), 700);
    EXPECT_EQ(choice.FaceName(), "ARIAL");
    EXPECT_EQ(choice.Size(), 100);
}

TEST(FontChoiceTest, AnUnchangedAnswerGivesTheSameFieldsBackAtEverySize)
{
    for (const char* face : {"ARIAL", "Times New Roman", "Courier New"}) {
        for (const char* weight : {"NORMAL", "BOLD"}) {
            for (int size = CFontChoice::kMinSize; size <= CFontChoice::kMaxSize; ++size) {
                TextFont font;
                font.faceName = face;
                font.weightText = weight;
                font.size = size;
                font.italic = size % 2;
                CFontChoice choice = ChoiceFrom(font);
                ASSERT_TRUE(choice.RunDialog([](const QFont& initial) { return initial; }));
                const TextFont back = FieldsOf(choice);
                EXPECT_EQ(back.faceName, face);
                EXPECT_EQ(back.weightText, weight);
                EXPECT_EQ(back.size, size) << face << ' ' << weight;
                EXPECT_EQ(back.italic, size % 2);
                EXPECT_EQ(back.colour, font.colour);
            }
        }
    }
}

TEST(FontChoiceTest, ChosenWeightsAboveNormalAreBold)
{
    const struct {
        int chosenWeight;
        const char* weightText;
    } cases[] = {{300, "NORMAL"}, {400, "NORMAL"}, {500, "BOLD"}, {600, "BOLD"}, {900, "BOLD"}};
    for (const auto& c : cases) {
        TextFont font;
        font.weightText = "HEAVY";
        CFontChoice choice = ChoiceFrom(font);
        EXPECT_EQ(choice.Weight(), 400);
        QFont chosen = choice.DialogFont();
        chosen.setWeight(QFont::Weight(c.chosenWeight));
        ASSERT_TRUE(choice.RunDialog(Answering(chosen)));
        EXPECT_EQ(FieldsOf(choice).weightText, c.weightText) << c.chosenWeight;
    }
}

TEST(FontChoiceTest, AnotherFamilyTakesItsNameButNotItalicNorUnderline)
{
    TextFont font;
    font.italic = 1;
    CFontChoice choice = ChoiceFrom(font);
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPixelSize(30);
    // None of these shows in the player: the text's own values stay.
    chosen.setItalic(false);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    ASSERT_TRUE(choice.RunDialog(Answering(chosen)));
    const TextFont back = FieldsOf(choice);
    EXPECT_EQ(back.faceName, "Liberation Serif");
    EXPECT_EQ(back.weightText, "NORMAL");
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.underline, 0);
    EXPECT_EQ(back.colour, font.colour);
    EXPECT_EQ(PlayerFont(back).pixelSize(), 30);
    // The family the text's own name stands for keeps that name, whatever it is called.
    chosen.setFamily(QFontInfo(MakeShowFont("ARIAL", "BOLD", 22)).family());
    font = TextFont();
    choice = ChoiceFrom(font);
    ASSERT_TRUE(choice.RunDialog(Answering(chosen)));
    EXPECT_EQ(FieldsOf(choice).faceName, "ARIAL");
}

TEST(FontChoiceTest, ASizeInPointsBecomesTheCellHeightAtTheShowsResolution)
{
    TextFont font;
    CFontChoice choice = ChoiceFrom(font);
    QFont chosen(QStringLiteral("Liberation Sans"));
    chosen.setPointSize(12);  // 16 pixels at 96 dots per inch
    QFont sixteen = chosen;
    sixteen.setPixelSize(16);
    ASSERT_TRUE(choice.RunDialog(Answering(chosen)));
    const TextFont back = FieldsOf(choice);
    EXPECT_EQ(back.size, CellHeight(sixteen));
    EXPECT_GT(back.size, 16);  // a cell height, not the character height
    EXPECT_EQ(back.weightText, "NORMAL");
}

// Every font the dialog may hand back, here each show font from 6 to 100 pixels high in
// the three faces, bold and normal, italic and not, draws through the stored fields exactly
// as it was chosen.
TEST(FontChoiceTest, AChosenShowFontDrawsAsThePlayerDrawsTheStoredFields)
{
    for (const char* face : {"Liberation Sans", "Times New Roman", "Courier New"}) {
        for (const char* weight : {"NORMAL", "BOLD"}) {
            for (int cell = 6; cell <= 100; ++cell) {
                QFont chosen = MakeShowFont(face, weight, cell);
                chosen.setItalic(cell % 3 == 0);
                TextFont font;
                font.faceName = "ARIAL";
                font.size = 40;
                font.weightText = "NORMAL";
                CFontChoice choice = ChoiceFrom(font);
                ASSERT_TRUE(choice.RunDialog(Answering(chosen)));
                const TextFont back = FieldsOf(choice);
                EXPECT_GT(back.size, 0);
                const QFont player = PlayerFont(back);
                EXPECT_EQ(player.pixelSize(), chosen.pixelSize()) << face << ' ' << weight << ' ' << cell;
                EXPECT_EQ(Drawn(player), Drawn(Upright(chosen))) << face << ' ' << weight << ' ' << cell;
            }
        }
    }
}

}  // namespace
}  // namespace zelba
