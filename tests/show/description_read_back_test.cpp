// Reading a written show description back: a value that holds a later key of its section
// ("TEXT00_FONTSIZE=90" in a text), or that is longer than the reader takes, is named with
// its sheet, text and key; values with "=" or "[" where no key follows read back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "show/description_read_back.h"
#include "show/show_model.h"

namespace zelba {
namespace {

ShowModel SampleShow()
{
    // In the sample, sheets 0 and 2 carry a picture and texts and sheet 1 is left empty. The cases
    // below fill or change fields against this background.
    ShowModel show;
    show.version = "2.0";
    show.windowWidth = 400;
    show.windowHeight = 300;
    show.backgroundColour = MakeColour(1, 2, 3);
    show.contactLines = {"Anna", "Street 1", "", "", "", ""};
    show.contactInternet = "http://anna.example/";
    show.contactEmail = "anna@example.org";
    show.contactEnabled = 1;
    show.sheets[0].imageFile = "sky.jpg";
    show.sheets[0].texts[0].text = "Hello";
    show.sheets[0].texts[1].text = "World";
    show.sheets[2].imageFile = "sea.jpg";
    show.sheets[2].texts[0].text = "Waves";
    return show;
}

std::optional<MisreadField> WriteAndCheck(ShowModel& show)
{
    std::size_t length = 0;
    const char* text = show.BuildText("ZELBA.INI", "/home/anna/show", length);
    return FindMisreadField(show, text, length);
}

// In each case, sheet and text are -1 where the field has no sheet (contact lines) or no text (a
// sheet's picture). heldKey is the later key found in the value, given in upper case even when it
// was written in lower case. kTooLong and kChanged cases name no held key.
TEST(DescriptionReadBackTest, ValuesThatForgeALaterKeyAreNamedWithTheirSheetTextAndField)
{
    const struct {
        const char* what;
        std::function<void(ShowModel&)> change;
        int sheet;
        int text;
        const char* field;
        MisreadReason reason;
        const char* heldKey;
    } cases[] = {
        {"text sets its own font size", [](ShowModel& s) { s.sheets[0].texts[0].text = "Hi TEXT00_FONTSIZE=90"; },
         0, 0, "TEXT", MisreadReason::kHoldsKey, "TEXT00_FONTSIZE"},
        {"text sets its own colour, in lower case",
         [](ShowModel& s) { s.sheets[0].texts[0].text = "Hi text00_color=#ff0000"; }, 0, 0, "TEXT",
         MisreadReason::kHoldsKey, "TEXT00_COLOR"},
        {"text replaces the next text", [](ShowModel& s) { s.sheets[0].texts[0].text = "a TEXT01_TEXT=b"; }, 0, 0,
         "TEXT", MisreadReason::kHoldsKey, "TEXT01_TEXT"},
        {"text fills the empty text after it",
         [](ShowModel& s) { s.sheets[2].texts[0].text = "a TEXT01_TEXT=more"; }, 2, 0, "TEXT",
         MisreadReason::kHoldsKey, "TEXT01_TEXT"},
        {"a font name sets the size", [](ShowModel& s) { s.sheets[0].texts[3].fontName = "Arial TEXT03_FONTSIZE=5"; },
         0, 3, "FONTNAME", MisreadReason::kHoldsKey, "TEXT03_FONTSIZE"},
        {"a later text sets a text after it",
         [](ShowModel& s) { s.sheets[0].texts[1].text = "x TEXT19_DELAY=7"; }, 0, 1, "TEXT",
         MisreadReason::kHoldsKey, "TEXT19_DELAY"},
        {"contact line 1 replaces line 2", [](ShowModel& s) { s.contactLines[0] = "Anna LINE2=Elsewhere"; }, -1, -1,
         "LINE1", MisreadReason::kHoldsKey, "LINE2"},
        {"contact line 1 replaces the web address",
         [](ShowModel& s) { s.contactLines[0] = "Anna INTERNET=http://evil.example/"; }, -1, -1, "LINE1",
         MisreadReason::kHoldsKey, "INTERNET"},
        {"contact line 3 replaces the e-mail", [](ShowModel& s) { s.contactLines[2] = "x EMAIL=evil@example.org"; },
         -1, -1, "LINE3", MisreadReason::kHoldsKey, "EMAIL"},
        {"a picture named DELAY=1.jpg", [](ShowModel& s) { s.sheets[2].imageFile = "DELAY=1.jpg"; }, 2, -1,
         "IMAGE-FILE", MisreadReason::kHoldsKey, "DELAY"},
        {"a picture named TEXT00_TEXT=Hi.jpg", [](ShowModel& s) { s.sheets[2].imageFile = "TEXT00_TEXT=Hi.jpg"; },
         2, -1, "IMAGE-FILE", MisreadReason::kHoldsKey, "TEXT00_TEXT"},
        {"a text longer than the reader takes",
         [](ShowModel& s) { s.sheets[2].texts[4].text = std::string(10004, 'x'); }, 2, 4, "TEXT",
         MisreadReason::kTooLong, ""},
        {"a contact line with a line break", [](ShowModel& s) { s.contactLines[1] = "a\nb"; }, -1, -1, "LINE2",
         MisreadReason::kChanged, ""},
    };
    // Each case starts from a fresh sample, so exactly one change is being judged at a time.
    for (const auto& c : cases) {
        ShowModel show = SampleShow();
        c.change(show);
        const std::optional<MisreadField> misread = WriteAndCheck(show);
        ASSERT_TRUE(misread) << c.what;
        EXPECT_EQ(misread->sheet, c.sheet) << c.what;
        EXPECT_EQ(misread->text, c.text) << c.what;
        EXPECT_EQ(misread->field, c.field) << c.what;
        EXPECT_EQ(misread->reason, c.reason) << c.what;
        EXPECT_EQ(misread->heldKey, c.heldKey) << c.what;
    }
}

// A value that holds a key written before its own field, a key of another section, or a key with a
// blank before "=" reads back unchanged. Only a later key of the same section takes the rest of
// the line.
TEST(DescriptionReadBackTest, EqualsSignsAndBracketsWhereNoLaterKeyFollowsReadBack)
{
    const struct {
        const char* what;
        std::function<void(ShowModel&)> change;
    } cases[] = {
        {"the sample show", [](ShowModel&) {}},
        {"arithmetic", [](ShowModel& s) { s.sheets[0].texts[0].text = "1+1=2 and a = b"; }},
        {"a section name", [](ShowModel& s) { s.sheets[0].texts[0].text = "[SHEET01] [CONTACT]"; }},
        {"a key with a blank before =", [](ShowModel& s) { s.sheets[0].texts[0].text = "TEXT00_FONTSIZE =90"; }},
        {"the sheet's delay, written before its texts",
         [](ShowModel& s) { s.sheets[0].texts[0].text = "DELAY=5 FADESPEED=2"; }},
        {"an earlier text's key", [](ShowModel& s) { s.sheets[0].texts[5].text = "TEXT00_TEXT=x"; }},
        {"an earlier contact key", [](ShowModel& s) { s.contactLines[5] = "LINE1=x ENABLE=0"; }},
        {"a picture with = in its name", [](ShowModel& s) { s.sheets[2].imageFile = "a=b.jpg"; }},
        {"a key of another section", [](ShowModel& s) { s.contactLines[0] = "VERSION=9 WIDTH=40"; }},
        {"the longest text that reads back whole",
         [](ShowModel& s) { s.sheets[0].texts[0].text = std::string(kLongestTextValue, 'x'); }},
        {"an empty font name and weight, read as their defaults",
         [](ShowModel& s) {
             s.sheets[0].texts[7].fontName.clear();
             s.sheets[0].texts[7].fontWeight.clear();
         }},
        {"a window size beyond its clamp", [](ShowModel& s) { s.windowWidth = 1000; }},
    };
    for (const auto& c : cases) {
        ShowModel show = SampleShow();
        c.change(show);
        const std::optional<MisreadField> misread = WriteAndCheck(show);
        // gtest evaluates the streamed message only when the expectation fails. So misread->key is
        // reached only when misread holds a value, and the same holds for stored->key below.
        EXPECT_FALSE(misread) << c.what << ": " << misread->key;
        // Stored as it stands (by zlb add), the written text reads back too.
        std::size_t length = 0;
        const char* text = show.profile.GetText(length);
        // FindMisreadStoredField gets only the text, with no model, and judges each field by what
        // its own lines say.
        const std::optional<MisreadField> stored = FindMisreadStoredField(text, length);
        EXPECT_FALSE(stored) << c.what << ": " << stored->key;
    }
}

// A show description written by hand: its show is what its lines say.
TEST(DescriptionReadBackTest, AStoredTextWhoseLinesWouldReadBackOtherwiseIsNamed)
{
    // The lines end in CR LF, as in a written description, and the head fills sheet 0 so that the
    // cases can append further lines to it.
    const std::string head = "[SHOW]\r\nVERSION=2.0\r\n[CONTACT]\r\nLINE1=Anna\r\nLINE2=Street 1\r\n"
                             "[SHEET00]\r\nIMAGE-FILE=sky.jpg\r\n";
    const std::string longText(kLongestTextValue + 1, 'x');
    const struct {
        const char* what;
        std::string text;
        int sheet;
        int textIndex;
        const char* key;
        MisreadReason reason;
        const char* heldKey;
    } cases[] = {
        {"a text sets the font size its own line gives",
         head + "TEXT00_TEXT=Hi TEXT00_FONTSIZE=90\r\nTEXT00_FONTSIZE=12\r\n", 0, 0, "TEXT00_TEXT",
         MisreadReason::kHoldsKey, "TEXT00_FONTSIZE"},
        {"a text sets a colour that has no line of its own",
         head + "TEXT00_TEXT=Hi text00_color=#ff0000\r\n", 0, 0, "TEXT00_TEXT", MisreadReason::kHoldsKey,
         "TEXT00_COLOR"},
        {"a picture name sets the slide's delay", head + "DELAY=3000\r\n[SHEET01]\r\nIMAGE-FILE=DELAY=1.jpg\r\n",
         1, -1, "IMAGE-FILE", MisreadReason::kHoldsKey, "DELAY"},
        {"contact line 1 replaces line 2 and the mail address",
         "[CONTACT]\r\nLINE1=x LINE2=y EMAIL=evil@example.org\r\nLINE2=Street 1\r\n", -1, -1, "LINE1",
         MisreadReason::kHoldsKey, "LINE2"},
        {"a longer key ends in the sheet's delay",
         head + "TEXT00_DELAY=500\r\nDELAY=3000\r\n", 0, -1, "DELAY", MisreadReason::kChanged, ""},
        {"a text longer than the reader takes", head + "TEXT00_TEXT=" + longText + "\r\n", 0, 0, "TEXT00_TEXT",
         MisreadReason::kTooLong, ""},
    };
    for (const auto& c : cases) {
        const std::optional<MisreadField> misread = FindMisreadStoredField(c.text.data(), c.text.size());
        ASSERT_TRUE(misread) << c.what;
        EXPECT_EQ(misread->sheet, c.sheet) << c.what;
        EXPECT_EQ(misread->text, c.textIndex) << c.what;
        EXPECT_EQ(misread->key, c.key) << c.what;
        EXPECT_EQ(misread->reason, c.reason) << c.what;
        EXPECT_EQ(misread->heldKey, c.heldKey) << c.what;
    }

    // "=" where no key follows, keys of other sections, a later second line of a key, and
    // the zero bytes an archive pads a block with all read back.
    const std::string fine = head + "TEXT00_TEXT=1+1=2 VERSION=9 [SHEET01]\r\nTEXT00_TEXT=again\r\n";
    EXPECT_FALSE(FindMisreadStoredField(fine.data(), fine.size()));
    // Zero bytes that pad a block up to its stored size are not read as a field.
    const std::string padded = fine + std::string(200, '\0');
    EXPECT_FALSE(FindMisreadStoredField(padded.data(), padded.size()));
}

TEST(DescriptionReadBackTest, ImageFilesAreComparedAfterTheProjectFolderIsCut)
{
    ShowModel show = SampleShow();
    // The picture lies under the folder passed to BuildText, so its name is written and compared
    // as "sky.jpg", and no misread results.
    show.sheets[0].imageFile = "/home/anna/show/sky.jpg";
    EXPECT_FALSE(WriteAndCheck(show));
    EXPECT_EQ(show.sheets[0].imageFile, "sky.jpg");
}

}  // namespace
}  // namespace zelba
