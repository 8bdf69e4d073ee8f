// The text properties dialog's rules without a window: what it shows on opening in either
// edition, what the font and colour buttons change, and what OK refuses and takes over.
#include <gtest/gtest.h>

#include <optional>

#include "editor/dialogs/text_properties/text_properties_logic.h"
#include "show/gui/show_font.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Values sit outside limits other tests set: x -5 and y 5000 fall outside a 398 x 286 show area,
// and effect 1 opens the outline box checked. The text is stored as Windows-1252 bytes, so opening
// must convert it to Unicode.
TextRecord SampleText()
{
    TextRecord text;
    text.x = -5;
    text.y = 5000;
    text.text = "Gr\xFC\xDF" "e";  // "Grüße" in Windows-1252
    text.delay = 1500;
    text.fontName = "Times New Roman";
    text.fontSize = 30;
    text.fontWeight = "NORMAL";
    text.effect = 1;
    text.colour = MakeColour(255, 0, 0);
    text.animation.Set(TextAnimation::Typewriter);
    return text;
}

// Fields that OK accepts for SampleText.
TextPropertiesFields GoodFields()
{
    // Each value passes its check: integer positions, delay 700 within 50 to 10000, and a
    // non-empty ASCII text. A test then changes one field to reach exactly one refusal.
    TextPropertiesFields fields;
    fields.xPosition = QStringLiteral("12");
    fields.yPosition = QStringLiteral("34");
    fields.text = QStringLiteral("Hello");
    fields.delay = QStringLiteral("700");
    fields.animationLabel = QStringLiteral("Typewriter");
    fields.outline = true;
    return fields;
}

TEST(TextPropertiesLogicTest, OpeningShowsTheTextAndTheAnimationInTheEditionsLanguage)
{
    // OpeningFields turns the record into field strings: numbers as decimal text, the text decoded
    // from Windows-1252, and the animation as its label in the edition's language.
    const TextPropertiesLogic english(SampleText(), Edition::kEnglish);
    EXPECT_EQ(english.AnimationLabels(),
              (QStringList{QStringLiteral("None Animation"), QStringLiteral("Shift from left"),
                           QStringLiteral("Shift from top"), QStringLiteral("Typewriter")}));
    TextPropertiesFields expected;
    expected.xPosition = QStringLiteral("-5");
    expected.yPosition = QStringLiteral("5000");
    expected.text = QStringLiteral("Grüße");
    expected.delay = QStringLiteral("1500");
    expected.animationLabel = QStringLiteral("Typewriter");
    expected.outline = true;
    EXPECT_EQ(english.OpeningFields(), expected);

    // Only the animation label differs between the editions, so the English expectation is reused
    // with that one field changed.
    const TextPropertiesLogic german(SampleText(), Edition::kGerman);
    EXPECT_EQ(german.AnimationLabels(),
              (QStringList{QStringLiteral("Keine Animation"), QStringLiteral("Von links schieben"),
                           QStringLiteral("Von oben schieben"), QStringLiteral("Schreibmaschine")}));
    expected.animationLabel = QStringLiteral("Schreibmaschine");
    EXPECT_EQ(german.OpeningFields(), expected);
}

TEST(TextPropertiesLogicTest, TheProposedDelayPassesOksOwnCheck)
{
    // A stored delay OK would refuse opens at the nearest one it takes, so OK on the
    // proposal with a text typed in is accepted and stores that delay.
    const struct {
        int stored;
        int proposed;
    } cases[] = {{0, 50}, {-3, 50}, {49, 50}, {50, 50}, {1000, 1000}, {10000, 10000}, {10001, 10000},
                 {2147483647, 10000}};
    for (const auto& c : cases) {
        TextRecord text = SampleText();
        text.delay = c.stored;
        TextPropertiesLogic logic(text, Edition::kEnglish);
        TextPropertiesFields fields = logic.OpeningFields();
        EXPECT_EQ(fields.delay, QString::number(c.proposed)) << c.stored;
        // Accept returns nullopt when it takes the fields, and otherwise a FieldFailure naming the
        // control and the message.
        const std::optional<FieldFailure<TextPropertiesControl>> refusal = logic.Accept(fields);
        // The refusal's message is printed to show which check fired.
        EXPECT_FALSE(refusal) << c.stored << ": " << (refusal ? refusal->message.toStdString() : "");
        EXPECT_EQ(logic.Text().delay, c.proposed) << c.stored;
    }
}

TEST(TextPropertiesLogicTest, OkTakesOnlyATextThatReadsBackWhole)
{
    const struct {
        // 1023 is the longest text taken, counted in the Windows-1252 bytes that are stored. A
        // 1022-character text plus the euro sign is exactly 1023 and passes. 1024 is one over and
        // 10004 far over, and both get the 1023 message.
        QString text;
        bool taken;
    } cases[] = {
        {QString(1023, u'x'), true},
        {QString(1022, u'x') + QString::fromUtf8("\xE2\x82\xAC"), true},  // the euro sign is one byte
        {QString(1024, u'x'), false},
        {QString(10004, u'x'), false},
    };
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        for (const auto& c : cases) {
            TextPropertiesLogic logic(SampleText(), edition);
            TextPropertiesFields fields = GoodFields();
            fields.text = c.text;
            const std::optional<FieldFailure<TextPropertiesControl>> refusal = logic.Accept(fields);
            // The text size in the failure message identifies the case.
            ASSERT_EQ(refusal.has_value(), !c.taken) << c.text.size();
            if (refusal) {
                EXPECT_EQ(refusal->control, TextPropertiesControl::kText);
                EXPECT_EQ(refusal->message, edition == Edition::kGerman
                                                ? QStringLiteral("Bitte geben Sie nicht mehr als 1023 Zeichen ein.")
                                                : QStringLiteral("Please enter no more than 1023 characters."));
                // A refused text leaves the record as it was opened.
                EXPECT_EQ(logic.Text(), SampleText());
            } else {
                // The stored byte count equals the QString length because each of these characters
                // encodes as one byte.
                EXPECT_EQ(logic.Text().text.size(), static_cast<std::size_t>(c.text.size()));
            }
        }
    }
}

TEST(TextPropertiesLogicTest, CharactersAShowCannotHoldAreToldBeforeTheyBecomeUnderscores)
{
    // Mixes characters Windows-1252 holds with ones it lacks. The expected message lists only the
    // lacking ones, and a character that repeats is named once.
    const QString text = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x98\x80 \xE2\x9C\x93");
    const struct {
        Edition edition;
        const char* message;
    } cases[] = {
        {Edition::kEnglish, "A show cannot hold these characters: \xE2\x9C\x93\xF0\x9F\x98\x80\nThey will be saved as \"_\". "
              "Press OK again to take the text so, or change it."},
        {Edition::kGerman, "Diese Zeichen kann eine Show nicht speichern: \xE2\x9C\x93\xF0\x9F\x98\x80\nSie werden als "
              "\xE2\x80\x9E_\xE2\x80\x9C gespeichert. Dr\xC3\xBC" "cken Sie noch einmal OK, um den Text so zu "
              "\xC3\xBC" "bernehmen, oder \xC3\xA4ndern Sie ihn."},
    };
    for (const auto& c : cases) {
        TextPropertiesLogic logic(SampleText(), c.edition);
        TextPropertiesFields fields = GoodFields();
        fields.text = text;
        // The first OK on such a text is a warning refusal, and the record stays unchanged.
        std::optional<FieldFailure<TextPropertiesControl>> refusal = logic.Accept(fields);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->control, TextPropertiesControl::kText);
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
        EXPECT_EQ(logic.Text(), SampleText());
        // Another such text is told again; OK on the text told of takes it.
        fields.text = text + QString::fromUtf8("\xE2\x9C\x94");
        // A changed text is warned of again; the same fields on the next Accept are then taken.
        ASSERT_TRUE(logic.Accept(fields));
        EXPECT_FALSE(logic.Accept(fields));
        // Once taken, each character the code page lacks is stored as one underscore, while the
        // umlauts become their single Windows-1252 bytes.
        EXPECT_EQ(logic.Text().text, "Gr\xFC\xDF" "e _ _ __");
    }
    // Windows-1252 holds the euro sign, curly quotes and umlauts: nothing to tell.
    TextPropertiesLogic logic(SampleText(), Edition::kEnglish);
    TextPropertiesFields fields = GoodFields();
    fields.text = QString::fromUtf8("\xE2\x82\xAC 5 \xE2\x80\x9E\xC3\xA4\xE2\x80\x9C _");
    // With nothing to warn of, the first OK takes the text at once.
    EXPECT_FALSE(logic.Accept(fields));
    // The typed underscore stays as it is, so an underscore in a record does not by itself mark a
    // replaced character.
    EXPECT_EQ(logic.Text().text, "\x80 5 \x84\xE4\x93 _");
}

TEST(TextPropertiesLogicTest, TheBoxShowsTheFirstItemBeginningWithTheLabelInAnyCase)
{
    // ItemForLabel is static and takes any list; AnimationLabels from default records supply each
    // edition's items.
    const QStringList english = TextPropertiesLogic(TextRecord(), Edition::kEnglish).AnimationLabels();
    const QStringList german = TextPropertiesLogic(TextRecord(), Edition::kGerman).AnimationLabels();
    const struct {
        const QStringList& items;
        const char* label;
        int item;
    } cases[] = {
        {english, "Typewriter", 3},  {english, "typeWRITER", 3}, {english, "Shift", 1},
        {english, "shift from t", 2}, {english, "", 0},           {english, "Blink", -1},
        {english, "Schreibmaschine", -1}, {german, "Schreibmaschine", 3}, {german, "von o", 2},
    };
    // A label matches when an item begins with it, ignoring letter case, and items are tried in
    // order. So Shift hits item 1 before item 2, the empty label gives item 0, and a label no item
    // begins with gives -1, including the other edition's label.
    for (const auto& c : cases) {
        EXPECT_EQ(TextPropertiesLogic::ItemForLabel(c.items, QString::fromLatin1(c.label)), c.item)
            << c.label;
    }
}

TEST(TextPropertiesLogicTest, OkRefusesTheFirstBadFieldAndChangesNothing)
{
    // Fields are checked in the order x, y, delay, text, and only the first failure is reported.
    // The third row has an empty text and a bad delay, yet it names y.
    const struct {
        const char* x;
        const char* y;
        const char* text;
        const char* delay;
        TextPropertiesControl control;
        const char* english;
        const char* german;
    } cases[] = {
        {"abc", "1", "t", "100", TextPropertiesControl::kXPosition, "Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein."},
        {"", "1", "t", "100", TextPropertiesControl::kXPosition, "Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein."},
        {"1", "1.5", "", "5", TextPropertiesControl::kYPosition, "Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein."},
        {"1", "2", "t", "49", TextPropertiesControl::kDelay,
         "Please enter an integer between 50 and 10000.",
         "Bitte geben Sie eine ganze Zahl zwischen 50 und 10000 ein."},
        {"1", "2", "t", "10001", TextPropertiesControl::kDelay,
         "Please enter an integer between 50 and 10000.",
         "Bitte geben Sie eine ganze Zahl zwischen 50 und 10000 ein."},
        {"1", "2", "t", "soon", TextPropertiesControl::kDelay, "Please enter an integer.", "Bitte geben Sie eine ganze Zahl ein."},
        // The delay is read before the empty text is looked at.
        {"1", "2", "", "20", TextPropertiesControl::kDelay,
         "Please enter an integer between 50 and 10000.",
         "Bitte geben Sie eine ganze Zahl zwischen 50 und 10000 ein."},
        {"1", "2", "", "200", TextPropertiesControl::kText, "Please enter a text !",
         "Bitte einen Text eingeben !"},
    };
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        for (const auto& c : cases) {
            TextPropertiesLogic logic(SampleText(), edition);
            TextPropertiesFields fields = GoodFields();
            fields.xPosition = QString::fromLatin1(c.x);
            fields.yPosition = QString::fromLatin1(c.y);
            fields.text = QString::fromLatin1(c.text);
            fields.delay = QString::fromLatin1(c.delay);
            // Set so the test can see that a refusal does not take the checkboxes either.
            fields.applyToAllSlides = true;
            const std::optional<FieldFailure<TextPropertiesControl>> refusal = logic.Accept(fields);
            ASSERT_TRUE(refusal) << c.x << ' ' << c.y << ' ' << c.text << ' ' << c.delay;
            EXPECT_EQ(refusal->control, c.control) << c.x << ' ' << c.y << ' ' << c.delay;
            const char* message = edition == Edition::kGerman && c.german != nullptr ? c.german : c.english;
            EXPECT_EQ(refusal->message, QString::fromUtf8(message));
            EXPECT_EQ(logic.Text(), SampleText());
            EXPECT_FALSE(logic.ApplyToAllSlides());
        }
    }
}

TEST(TextPropertiesLogicTest, OkTakesTheFieldsIntoTheTextAndKeepsItsFontAndEffect)
{
    TextPropertiesLogic logic(SampleText(), Edition::kEnglish);
    TextPropertiesFields fields = GoodFields();
    fields.xPosition = QStringLiteral("5000");
    // The leading blank is accepted and read as -5. With no SetShowArea call, x 5000 is taken as
    // well.
    fields.yPosition = QStringLiteral(" -5");
    fields.text = QStringLiteral("Café ✓");  // the tick has no Windows-1252 code
    // 50 is the lowest delay taken.
    fields.delay = QStringLiteral("50");
    fields.animationLabel = QStringLiteral("Shift from top");
    fields.applyToThisSlide = true;
    ASSERT_TRUE(logic.Accept(fields));  // the author hears of the tick first
    ASSERT_FALSE(logic.Accept(fields));

    // Font, colour and effect are not among the fields, so they keep SampleText's values; outline
    // true keeps effect 1.
    TextRecord expected = SampleText();
    expected.x = 5000;
    expected.y = -5;
    expected.text = "Caf\xE9 _";
    expected.delay = 50;
    expected.animation.Set(TextAnimation::ShiftFromTop);
    EXPECT_EQ(logic.Text(), expected);
    EXPECT_TRUE(logic.ApplyToThisSlide());
    EXPECT_FALSE(logic.ApplyToAllSlides());

    // Both boxes checked are both results; what they do together is the caller's.
    fields.text = QStringLiteral(" ");  // a single blank is a text
    fields.delay = QStringLiteral("10000");
    fields.applyToAllSlides = true;
    ASSERT_FALSE(logic.Accept(fields));
    EXPECT_EQ(logic.Text().text, " ");
    EXPECT_EQ(logic.Text().delay, 10000);
    EXPECT_TRUE(logic.ApplyToAllSlides());
    EXPECT_TRUE(logic.ApplyToThisSlide());

    // A pasted text keeps its first line; one that starts with a line break is empty.
    fields.text = QStringLiteral("First\r\nSecond");
    // The CR LF and everything after it are dropped.
    ASSERT_FALSE(logic.Accept(fields));
    EXPECT_EQ(logic.Text().text, "First");
    fields.text = QStringLiteral("\nSecond");
    // The empty first line is refused by the empty-text check, and the text taken earlier, First,
    // stays in the record.
    const std::optional<FieldFailure<TextPropertiesControl>> refusal = logic.Accept(fields);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->control, TextPropertiesControl::kText);
    EXPECT_EQ(logic.Text().text, "First");
}

TEST(TextPropertiesLogicTest, XAndYAreTakenOnlyInsideTheShowArea)
{
    // A 400 x 300 player window shows 398 x 286 pixels.
    const struct {
        const char* x;
        const char* y;
        std::optional<TextPropertiesControl> refused;
        const char* message;
    } cases[] = {
        {"0", "0", std::nullopt, ""},
        {"397", "285", std::nullopt, ""},
        {"398", "10", TextPropertiesControl::kXPosition, "Bitte geben Sie eine ganze Zahl zwischen 0 und 397 ein."},
        {"-5", "10", TextPropertiesControl::kXPosition, "Bitte geben Sie eine ganze Zahl zwischen 0 und 397 ein."},
        {"10", "286", TextPropertiesControl::kYPosition, "Bitte geben Sie eine ganze Zahl zwischen 0 und 285 ein."},
        {"10", "-1", TextPropertiesControl::kYPosition, "Bitte geben Sie eine ganze Zahl zwischen 0 und 285 ein."},
        {"5000", "5000", TextPropertiesControl::kXPosition, "Bitte geben Sie eine ganze Zahl zwischen 0 und 397 ein."},
    };
    // SetShowArea gives the visible size, and positions must lie in 0 to width-1 and 0 to
    // height-1, so 397 and 285 are the largest taken. When both are out of range, only x is named
    // because it is checked first.
    for (const auto& c : cases) {
        TextPropertiesLogic logic(SampleText(), Edition::kGerman);
        logic.SetShowArea({398, 286});
        TextPropertiesFields fields = GoodFields();
        fields.xPosition = QString::fromLatin1(c.x);
        fields.yPosition = QString::fromLatin1(c.y);
        const std::optional<FieldFailure<TextPropertiesControl>> refusal = logic.Accept(fields);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.x << ' ' << c.y;
        if (refusal) {
            EXPECT_EQ(refusal->control, *c.refused) << c.x << ' ' << c.y;
            EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
            EXPECT_EQ(logic.Text(), SampleText());
        } else {
            // Taken positions are stored as the integers typed.
            EXPECT_EQ(logic.Text().x, QString::fromLatin1(c.x).toInt());
            EXPECT_EQ(logic.Text().y, QString::fromLatin1(c.y).toInt());
        }
    }
}

TEST(TextPropertiesLogicTest, TheOutlineBoxShowsAndSetsTheEffect)
{
    // The box opens checked for any nonzero stored effect, negative ones too. Checked keeps a
    // nonzero effect as stored, so 3 stays 3, and turns 0 into 1; unchecked stores 0.
    const struct {
        int stored;
        bool shown;
        bool checked;
        int effect;
    } cases[] = {
        {0, false, false, 0}, {0, false, true, 1}, {1, true, true, 1},
        {1, true, false, 0},  {3, true, true, 3},  {-2, true, false, 0},
    };
    for (const auto& c : cases) {
        TextRecord text = SampleText();
        text.effect = c.stored;
        TextPropertiesLogic logic(text, Edition::kEnglish);
        EXPECT_EQ(logic.OpeningFields().outline, c.shown) << c.stored;
        TextPropertiesFields fields = GoodFields();
        fields.outline = c.checked;
        ASSERT_FALSE(logic.Accept(fields));
        EXPECT_EQ(logic.Text().effect, c.effect) << c.stored << ' ' << c.checked;
    }
    // A refused OK changes no effect either.
    TextPropertiesLogic logic(SampleText(), Edition::kEnglish);
    TextPropertiesFields fields = GoodFields();
    fields.outline = false;
    // Delay 1 is refused, so the unchecked box's 0 is never stored and the effect stays 1.
    fields.delay = QStringLiteral("1");
    ASSERT_TRUE(logic.Accept(fields));
    EXPECT_EQ(logic.Text().effect, 1);
}

TEST(TextPropertiesLogicTest, TheAnimationIsTheFirstLabelBeginningWithTheTypedOneInItsCase)
{
    // Unlike ItemForLabel, Accept matches letter case exactly, and a label no item of the edition
    // begins with keeps the stored animation, here Typewriter. The empty label begins every item,
    // so it picks the first, None.
    const struct {
        Edition edition;
        const char* label;
        TextAnimation animation;
    } cases[] = {
        {Edition::kEnglish, "Shift from left", TextAnimation::ShiftFromLeft},
        {Edition::kEnglish, "Shift", TextAnimation::ShiftFromLeft},
        {Edition::kEnglish, "", TextAnimation::None},
        {Edition::kEnglish, "shift from top", TextAnimation::Typewriter},  // letter case counts: kept
        {Edition::kEnglish, "Von oben schieben", TextAnimation::Typewriter},  // the other edition's label
        {Edition::kEnglish, "Typewriter!", TextAnimation::Typewriter},
        {Edition::kEnglish, "None", TextAnimation::None},
        {Edition::kGerman, "Von oben", TextAnimation::ShiftFromTop},
        {Edition::kGerman, "Keine Animation", TextAnimation::None},
        {Edition::kGerman, "Shift from left", TextAnimation::Typewriter},
    };
    for (const auto& c : cases) {
        TextPropertiesLogic logic(SampleText(), c.edition);
        TextPropertiesFields fields = GoodFields();
        fields.animationLabel = QString::fromLatin1(c.label);
        ASSERT_FALSE(logic.Accept(fields));
        EXPECT_EQ(logic.Text().animation.Value(), c.animation) << EditionCharacter(c.edition) << ' ' << c.label;
    }
}

TEST(TextPropertiesLogicTest, TheFontDialogStartsAtTheTextsFontAndOnlyItsAnswerChangesIt)
{
    TextRecord text = SampleText();
    // The weight has a leading blank and lower case, which opening tidies to BOLD. Size 2 and the
    // nonzero italic and underline values test what the font function is given and what survives.
    text.fontWeight = " bold";
    text.fontSize = 2;
    text.italic = 3;
    text.underline = 2;
    TextPropertiesLogic logic(text, Edition::kEnglish);
    std::optional<QFont> seen;
    // SelectFont passes the current font to the function and returns whether it answered; an empty
    // optional counts as cancelled.
    EXPECT_FALSE(logic.SelectFont([&seen](const QFont& initial) {
        seen = initial;
        return std::optional<QFont>();
    }));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->bold());
    const QFontMetrics metrics = ShowFontMetrics(*seen);
    // Size 2 yields a font whose ascent plus descent comes to 6 pixels, give or take one.
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 6, 1);
    // Cancelled: only the weight text was tidied.
    text.fontWeight = "BOLD";
    EXPECT_EQ(logic.Text(), text);

    // DemiBold and italic are chosen: the weight is stored as BOLD, while italic is not taken into
    // the record.
    QFont chosen = MakeShowFont("Courier New", "NORMAL", 40);
    chosen.setWeight(QFont::DemiBold);
    chosen.setItalic(true);
    EXPECT_TRUE(logic.SelectFont([&chosen](const QFont&) { return chosen; }));
    EXPECT_EQ(logic.Text().fontName, "Courier New");
    EXPECT_EQ(logic.Text().fontWeight, "BOLD");
    // Sizes are compared as the pixel sizes of fonts built from the stored fields, so only the
    // resulting font size has to match.
    EXPECT_EQ(MakeShowFont(logic.Text().fontName, logic.Text().fontWeight, logic.Text().fontSize).pixelSize(),
              MakeShowFont("Courier New", "BOLD", 40).pixelSize());
    // Neither shows in the player: both stay as they were read.
    EXPECT_EQ(logic.Text().italic, 3);
    EXPECT_EQ(logic.Text().underline, 2);
    EXPECT_EQ(logic.Text().colour, text.colour);
    EXPECT_EQ(logic.Text().text, text.text);
}

TEST(TextPropertiesLogicTest, TheColourDialogStartsAtCOLORAndOnlyItsAnswerChangesIt)
{
    TextPropertiesLogic logic(SampleText(), Edition::kGerman);
    // Seeded with 0, so the check below proves that the function received the record's colour.
    Colour seen = 0;
    EXPECT_FALSE(logic.SelectColour([&seen](Colour initial) {
        seen = initial;
        return std::optional<Colour>();
    }));
    EXPECT_EQ(seen, MakeColour(255, 0, 0));
    EXPECT_EQ(logic.Text(), SampleText());
    EXPECT_TRUE(logic.SelectColour([](Colour) { return std::optional<Colour>(MakeColour(0, 128, 255)); }));
    EXPECT_EQ(logic.Text().colour, MakeColour(0, 128, 255));
    // A default-constructed ColourDialogFunction also makes SelectColour report no change.
    EXPECT_FALSE(logic.SelectColour(ColourDialogFunction()));
}

}  // namespace
}  // namespace zelba
