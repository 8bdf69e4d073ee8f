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
        EXPECT_FALSE(misread) << c.what << ": " << misread->key;
    }
}

TEST(DescriptionReadBackTest, ImageFilesAreComparedAfterTheProjectFolderIsCut)
{
    ShowModel show = SampleShow();
    show.sheets[0].imageFile = "/home/anna/show/sky.jpg";
    EXPECT_FALSE(WriteAndCheck(show));
    EXPECT_EQ(show.sheets[0].imageFile, "sky.jpg");
}

}  // namespace
}  // namespace zelba
