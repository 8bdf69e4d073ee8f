// The show description: what Write puts into the text, what Read takes from it, and the
// editing operations on sheets and texts.
#include "show/show_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "show/show_archive.h"
#include "show_test_support.h"

namespace zelba {
namespace {

// A model in which every field of every sheet and text holds its own value.
ShowModel FullModel()
{
    // Each value depends on the sheet number n and the text number m, so a field swapped with
    // another or dropped on reading shows up in ExpectSameShow.
    ShowModel model;
    model.version = "010007";
    model.termination = 2;
    model.loop = 1;
    model.backgroundColour = MakeColour(0x12, 0xab, 0xfe);
    model.windowWidth = 600;
    model.windowHeight = 400;
    // The sound file name holds a backslash and bytes above 0x7F, checking that such bytes pass
    // through writing and reading unchanged.
    model.soundFile = "sub\\M\xfcsik \x80.mp3";
    for (std::size_t i = 0; i < model.contactLines.size(); ++i) {
        model.contactLines[i] = "Line " + std::to_string(i) + " Stra\xdf" "e";
    }
    model.contactEmail = "ann@example.org";
    model.contactInternet = "https://example.org/";
    model.contactEnabled = 1;
    for (int n = 0; n < kSheetCount; ++n) {
        SheetRecord& sheet = model.sheets[n];
        sheet.imageFile = "pic" + std::to_string(n) + ".jpg";
        sheet.fadeIn.SetIndex(n % 15);
        // Since 7 is not a multiple of 15, n and n + 7 never agree modulo 15, so fadeIn and
        // fadeOut differ on every sheet.
        sheet.fadeOut.SetIndex((n + 7) % 15);
        sheet.delay = 1000 + n;
        sheet.fadeSpeed = n % 3;
        for (int m = 0; m < kTextsPerSheet; ++m) {
            TextRecord& text = sheet.texts[m];
            text.x = n * 100 + m;
            text.y = -(n + m);
            text.text = "Sheet " + std::to_string(n) + " text " + std::to_string(m) + " \xe4\xf6\xfc";
            text.fontSize = 10 + m;
            text.fontWeight = m % 2 ? "NORMAL" : "BOLD";
            text.fontName = m % 2 ? "Times New Roman" : "Courier New";
            text.underline = m % 2;
            text.italic = (m + 1) % 2;
            text.effect = m % 3;
            text.colour = MakeColour(n * 10, m * 12, n + m + 200);
            text.delay = 100 * m + n;
            text.animation.SetIndex(m % 4);
        }
    }
    return model;
}

// Sheets are compared whole through their equality operator, and the sheet number is streamed into
// the failure message to tell which one differs.
void ExpectSameShow(const ShowModel& read, const ShowModel& written)
{
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.termination, written.termination);
    EXPECT_EQ(read.loop, written.loop);
    EXPECT_EQ(read.backgroundColour, written.backgroundColour);
    EXPECT_EQ(read.windowWidth, written.windowWidth);
    EXPECT_EQ(read.windowHeight, written.windowHeight);
    EXPECT_EQ(read.soundFile, written.soundFile);
    EXPECT_EQ(read.contactLines, written.contactLines);
    EXPECT_EQ(read.contactEmail, written.contactEmail);
    EXPECT_EQ(read.contactInternet, written.contactInternet);
    EXPECT_EQ(read.contactEnabled, written.contactEnabled);
    for (int n = 0; n < kSheetCount; ++n) {
        EXPECT_EQ(read.sheets[n], written.sheets[n]) << "sheet " << n;
    }
}

// The text as the archive would hand it back: written, then padded to its block.
ShowModel ReadBack(ShowModel& model, std::string_view folder = "/home/ann/show")
{
    std::size_t length = 0;
    // BuildText returns the text and passes its length back through the out parameter; the text is
    // handed to the archive straight away.
    const char* text = model.BuildText("ZELBA.INI", folder, length);
    ShowArchive archive;
    EXPECT_TRUE(archive.AddMemory("ZELBA.INI", text, length));
    std::uint32_t size = 0;
    // The lowercase name still finds the entry; size is the stored size, which can exceed the
    // length BuildText gave, so Read must find the end of the text itself.
    const std::uint8_t* data = archive.GetData("zelba.ini", size);
    ShowModel read;
    // The name "ZELBA.INI" matters: ReadingWithoutVersionOrNameLeavesVersionEmpty shows that an
    // empty name leaves the version unread.
    read.Read("ZELBA.INI", data, size);
    return read;
}

std::vector<std::string> KeysOfSection(const std::string& text, const std::string& section)
{
    std::vector<std::string> keys;
    // A section is found by its bracketed name between CRLFs; when it is absent, an empty list is
    // returned.
    const std::size_t start = text.find("\r\n[" + section + "]\r\n");
    if (start == std::string::npos) {
        return keys;
    }
    // The skip covers "\r\n[" and "]\r\n", three characters each, plus the name; for "SHEET07"
    // that is 7 + 6 = 13 characters, landing on the first key line.
    std::istringstream lines(text.substr(start + section.size() + 6));
    // getline splits at LF and leaves each line's CR in place, so the blank line before the next
    // section reads as "\r" of size 1 and ends the loop.
    for (std::string line; std::getline(lines, line) && line.size() > 1;) {
        // The key is the text before '='; a line without '=' yields npos and so the whole line.
        keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

TEST(ShowModelTest, WriteThenReadThroughArchiveRestoresEveryField)
{
    test::TempFolder folder;
    ShowModel model = FullModel();
    std::size_t length = 0;
    const char* text = model.BuildText("ZELBA.INI", "/home/ann/show", length);
    ShowArchive written;
    ASSERT_TRUE(written.AddMemory("ZELBA.INI", text, length));
    // The archive is opened for writing, all entries are written, and Close is checked, which is
    // the order that produces a file that Load can read back.
    ASSERT_TRUE(written.OpenForWrite(folder.Path("ZELBA.ZLB"), "010007"));
    written.WriteAll();
    ASSERT_TRUE(written.Close());

    ShowArchive archive;
    ASSERT_TRUE(archive.Load(folder.Path("ZELBA.ZLB")));
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData("ZELBA.INI", size);
    ASSERT_NE(data, nullptr);
    ShowModel read;
    // The name passed here is the archive path rather than the entry name, and every field,
    // version included, still matches.
    read.Read(folder.Path("ZELBA.ZLB"), data, size);
    // The comparison is against a freshly built FullModel, not against model, because model has
    // been through writing in BuildText.
    ExpectSameShow(read, FullModel());
}

// Crafted descriptions pad every section with a long run of one letter or of bare CRs: on
// a line of its own, the run changes nothing that is read.
TEST(ShowModelTest, LongRunsInsideSectionsChangeNothingRead)
{
    ShowModel model = FullModel();
    std::size_t length = 0;
    const char* written = model.BuildText("ZELBA.INI", "", length);
    const std::string text(written, length);
    for (const char filler : {'T', '\r'}) {
        std::string padded = text;
        // The run ends in CRLF, so after the insert it stands on a line of its own directly below
        // each section header.
        const std::string run = std::string(100000, filler) + "\r\n";
        // The run contains no ']', so searching again from at + 1 finds the next original header
        // and never a spot inside an inserted run.
        for (std::size_t at = padded.find("]\r\n"); at != std::string::npos; at = padded.find("]\r\n", at + 1)) {
            padded.insert(at + 3, run);
        }
        // With 100001 bytes or more per insert, this size shows runs went in below more than
        // twenty headers.
        ASSERT_GT(padded.size(), 2'000'000u);
        ShowModel read;
        // The length passed includes the NUL that c_str places after the text, matching the
        // NUL-terminated bodies the other tests pass.
        read.Read("ZELBA.INI", padded.c_str(), padded.size() + 1);
        ExpectSameShow(read, FullModel());
    }
}

TEST(ShowModelTest, WritesKeysInOrder)
{
    ShowModel model = FullModel();
    model.Write("ZELBA.INI", "/p");
    const std::string& text = model.profile.Text();
    // The SHOW section's INTERNET-1, INTERNET-2 and EMAIL carry fixed values rather than the
    // model's contact fields, and the colour is written as '#' followed by lowercase hex of red,
    // green and blue.
    EXPECT_TRUE(text.starts_with("\r\n\r\n[SHOW]\r\nVERSION=010007\r\nINTERNET-1=http://www.zelba.example/\r\n"
                                 "INTERNET-2=http://www.halvorsoft.example/\r\nEMAIL=info@zelba.example\r\n"
                                 "\r\n[WINDOW]\r\nWIDTH=600\r\nHEIGHT=400\r\n\r\n[BACKGROUND]\r\nCOLOR=#12abfe\r\n"));
    // After the last key of the last sheet, the text ends with a blank line and two spaces.
    EXPECT_TRUE(text.ends_with("TEXT19_ANIMATION=TYPEWRITER\r\n\r\n  "));
    EXPECT_EQ(KeysOfSection(text, "TERMINATION"), (std::vector<std::string>{"AUTOEXIT", "LOOP"}));
    EXPECT_EQ(KeysOfSection(text, "CONTACT"),
              (std::vector<std::string>{"ENABLE", "LINE1", "LINE2", "LINE3", "LINE4", "LINE5", "LINE6",
                                        "INTERNET", "EMAIL"}));

    // A written sheet has 5 keys of its own plus 12 for each text, numbered with two digits: 5 +
    // 20 × 12 = 245.
    std::vector<std::string> expected = {"IMAGE-FILE", "FADE_IN", "FADE_OUT", "DELAY", "FADESPEED"};
    for (int m = 0; m < kTextsPerSheet; ++m) {
        for (const char* key : {"X", "Y", "TEXT", "FONTNAME", "FONTSIZE", "FONTWEIGHT", "ITALIC", "UNDERLINE",
                                "COLOR", "EFFECT", "DELAY", "ANIMATION"}) {
            char name[32];
            std::snprintf(name, sizeof name, "TEXT%02d_%s", m, key);
            expected.push_back(name);
        }
    }
    ASSERT_EQ(expected.size(), 245u);
    EXPECT_EQ(KeysOfSection(text, "SHEET07"), expected);
    // Sheet 7 alone has fadeIn index 7 and fadeOut index 14 in FullModel, so this ties those
    // indices to the keywords Write puts out.
    EXPECT_NE(text.find("\r\nFADE_IN=HORZ-STRIPES\r\nFADE_OUT=OUTIN_ROTATE_BOTTOM\r\n"), std::string::npos);
}

TEST(ShowModelTest, WritesOnlySheetsWithPicturesUnderTheirOwnNumbers)
{
    ShowModel model;
    model.version = "010007";
    model.sheets[0].imageFile = "a.jpg";
    model.sheets[3].imageFile = "b.jpg";
    model.sheets[3].texts[0].text = "only text";
    model.Write("ZELBA.INI", "/p");
    const std::string& text = model.profile.Text();
    std::size_t sections = 0;
    for (std::size_t at = text.find("[SHEET"); at != std::string::npos; at = text.find("[SHEET", at + 1)) {
        ++sections;
    }
    // Only sheets with an image file get a section, and sheet 3 keeps the name SHEET03 instead of
    // being renumbered to SHEET01.
    EXPECT_EQ(sections, 2u);
    EXPECT_EQ(KeysOfSection(text, "SHEET00").size(), 245u);  // empty texts are written too
    EXPECT_EQ(KeysOfSection(text, "SHEET03").size(), 245u);

    // Sheets 1, 2, 4 and 19 had no section in the text, so each value checked below comes from
    // Read's own defaults.
    const ShowModel read = ReadBack(model);
    EXPECT_EQ(read.sheets[3].imageFile, "b.jpg");
    EXPECT_EQ(read.sheets[3].texts[0].text, "only text");
    for (int n : {1, 2, 4, 19}) {
        const SheetRecord& sheet = read.sheets[n];
        EXPECT_TRUE(sheet.imageFile.empty());
        EXPECT_EQ(sheet.delay, 3000);
        EXPECT_EQ(sheet.fadeSpeed, 1);
        EXPECT_EQ(sheet.texts[5].x, 0);         // read default, not the reset 10
        EXPECT_EQ(sheet.texts[5].fontSize, 20);  // read default, not the reset 22
        EXPECT_EQ(sheet.texts[5].fontName, "ARIAL");
        EXPECT_EQ(sheet.texts[5].fontWeight, "BOLD");
        EXPECT_EQ(sheet.texts[5].delay, 1000);
    }
}

TEST(ShowModelTest, ClampsWindowSizeOnReading)
{
    struct Case {
        const char* body;
        int width;
        int height;
    };
    // Taken together, the cases show width kept within 40 to 640 and height within 30 to 480; with
    // no WINDOW section at all, the lower bounds are used.
    const Case cases[] = {
        {"[SHOW]\r\nVERSION=1\r\n", 40, 30},
        {"[WINDOW]\r\nWIDTH=1000\r\nHEIGHT=10\r\n", 640, 30},
        {"[WINDOW]\r\nWIDTH=-5\r\nHEIGHT=9999\r\n", 40, 480},
        {"[WINDOW]\r\nWIDTH=320\r\nHEIGHT=240\r\n", 320, 240},
    };
    for (const Case& c : cases) {
        // Each body is passed with a trailing NUL counted in its size.
        const std::string body = std::string(c.body) + '\0';
        ShowModel model;
        model.Read("ZELBA.INI", body.data(), body.size());
        EXPECT_EQ(model.windowWidth, c.width) << c.body;
        EXPECT_EQ(model.windowHeight, c.height) << c.body;
    }
}

TEST(ShowModelTest, ReadingWithoutVersionOrNameLeavesVersionEmpty)
{
    const std::string body = std::string("[SHOW]\r\nVERSION=010007\r\n") + '\0';
    ShowModel unnamed;
    // The text holds a version, but an empty name leaves it unread; a null pointer with size 0 is
    // accepted and also leaves the version empty.
    unnamed.Read("", body.data(), body.size());
    EXPECT_TRUE(unnamed.version.empty());
    ShowModel named;
    named.Read("ZELBA.INI", body.data(), body.size());
    EXPECT_EQ(named.version, "010007");
    ShowModel noData;
    noData.Read("ZELBA.INI", nullptr, 0);
    EXPECT_TRUE(noData.version.empty());
}

TEST(ShowModelTest, UnknownKeywordKeepsChoice)
{
    // SPIRAL, lowercase none and BOUNCE are not keywords that Read knows.
    const std::string body =
        std::string("[SHEET00]\r\nIMAGE-FILE=a.jpg\r\nFADE_IN=SPIRAL\r\nFADE_OUT=none\r\nTEXT00_ANIMATION=BOUNCE\r\n") + '\0';
    ShowModel fresh;
    fresh.Read("ZELBA.INI", body.data(), body.size());
    EXPECT_EQ(fresh.sheets[0].fadeIn.Index(), 0);
    EXPECT_EQ(fresh.sheets[0].fadeOut.Index(), 0);

    // Choices set before reading keep their index when the text gives an unknown keyword (5 and
    // 2), while text 1, which has no ANIMATION key at all, is set to index 0.
    ShowModel used;
    used.sheets[0].fadeIn.SetIndex(5);
    used.sheets[0].texts[0].animation.SetIndex(2);
    used.sheets[0].texts[1].animation.SetIndex(2);
    used.Read("ZELBA.INI", body.data(), body.size());
    EXPECT_EQ(used.sheets[0].fadeIn.Index(), 5);
    EXPECT_EQ(used.sheets[0].texts[0].animation.Index(), 2);
    EXPECT_EQ(used.sheets[0].texts[1].animation.Index(), 0);  // missing: "NONE"
}

TEST(ShowModelTest, WriteStripsProjectFolderFromImageFiles)
{
    struct Case {
        const char* folder;
        const char* image;
        const char* written;
    };
    // Both backslash and slash folders are stripped, as is a folder with a trailing separator; a
    // bare name stays; demo2 shares the prefix but is another folder and is kept whole; an image
    // equal to the folder itself is kept.
    const Case cases[] = {
        {"C:\\shows\\demo", "C:\\shows\\demo\\sky.jpg", "sky.jpg"},
        {"/home/ann/demo", "/home/ann/demo/sky.jpg", "sky.jpg"},
        {"/home/ann/demo/", "/home/ann/demo/sky.jpg", "sky.jpg"},
        {"/home/ann/demo", "sky.jpg", "sky.jpg"},
        {"/home/ann/demo", "/home/ann/demo2/sky.jpg", "/home/ann/demo2/sky.jpg"},  // another folder
        {"/home/ann/demo", "/home/ann/demo", "/home/ann/demo"},
    };
    for (const Case& c : cases) {
        ShowModel model;
        model.sheets[2].imageFile = c.image;
        model.Write("ZELBA.INI", c.folder);
        // Write changes imageFile in the model itself, not only in the text it writes.
        EXPECT_EQ(model.sheets[2].imageFile, c.written) << c.image;
        EXPECT_NE(model.profile.Text().find(std::string("IMAGE-FILE=") + c.written + "\r\n"), std::string::npos);
    }
}

TEST(ShowModelTest, ResetValues)
{
    ShowModel model = FullModel();
    // Reset empties the strings and sets the defaults checked below, while the choices keep the
    // indices FullModel gave sheet 4 and text 3.
    model.Reset();
    EXPECT_TRUE(model.version.empty());
    EXPECT_TRUE(model.soundFile.empty());
    const SheetRecord& sheet = model.sheets[4];
    EXPECT_TRUE(sheet.imageFile.empty());
    EXPECT_EQ(sheet.delay, 3000);
    EXPECT_EQ(sheet.fadeSpeed, 1);
    EXPECT_EQ(sheet.fadeIn.Index(), 4);  // choices keep their values
    const TextRecord& text = sheet.texts[3];
    EXPECT_EQ(text.x, 10);
    EXPECT_EQ(text.y, 10);
    EXPECT_TRUE(text.text.empty());
    EXPECT_EQ(text.fontSize, 22);
    EXPECT_EQ(text.fontWeight, "BOLD");
    EXPECT_EQ(text.fontName, "ARIAL");
    EXPECT_EQ(text.underline + text.italic + text.effect, 0);
    EXPECT_EQ(text.colour, 0u);
    EXPECT_EQ(text.delay, 1000);
    EXPECT_EQ(text.animation.Index(), 3);
}

TEST(ShowModelTest, DeleteSheetMovesLaterSheetsDown)
{
    ShowModel model;
    for (int n = 0; n < 3; ++n) {
        model.sheets[n].imageFile = "p" + std::to_string(n) + ".jpg";
        model.sheets[n].delay = 100 + n;
    }
    model.sheets[19].imageFile = "last.jpg";
    model.sheets[19].delay = 1919;
    // Deleting sheet 0 moves sheets 1 to 19 down by one place.
    model.DeleteSheet(0);
    EXPECT_EQ(model.sheets[0].imageFile, "p1.jpg");
    EXPECT_EQ(model.sheets[0].delay, 101);
    EXPECT_EQ(model.sheets[1].imageFile, "p2.jpg");
    // Sheet 2 now holds what was sheet 3, which had no image.
    EXPECT_TRUE(model.sheets[2].imageFile.empty());
    EXPECT_EQ(model.sheets[18].imageFile, "last.jpg");
    EXPECT_TRUE(model.sheets[19].imageFile.empty());
    EXPECT_EQ(model.sheets[19].delay, 1919);  // only the image file of the last is emptied
    const ShowModel before = model;
    // The indices 20 and -1 lie outside 0 to 19 and leave every sheet as it was.
    model.DeleteSheet(20);
    model.DeleteSheet(-1);
    EXPECT_EQ(model.sheets, before.sheets);
}

TEST(ShowModelTest, ApplyTransitionAndTextStyleToAll)
{
    ShowModel model = FullModel();
    // Sheet 4's fadeIn 4, fadeOut (4 + 7) % 15 = 11, delay 1004 and fadeSpeed 4 % 3 = 1 go to
    // every sheet, while the image files stay.
    model.ApplyTransitionToAllSheets(4);
    for (const SheetRecord& sheet : model.sheets) {
        EXPECT_EQ(sheet.fadeIn.Index(), 4);
        EXPECT_EQ(sheet.fadeOut.Index(), 11);
        EXPECT_EQ(sheet.delay, 1004);
        EXPECT_EQ(sheet.fadeSpeed, 1);
    }
    EXPECT_EQ(model.sheets[9].imageFile, "pic9.jpg");

    // The style is copied out before the call, because the call writes over texts of sheet 2 as
    // well.
    const TextRecord style = model.sheets[2].texts[5];
    // Every text on every sheet takes all fields of sheet 2's text 5 except x, y and the text
    // itself, which keep their own values.
    model.ApplyTextStyleToAllSheets(2, 5);
    for (int n = 0; n < kSheetCount; ++n) {
        for (int m = 0; m < kTextsPerSheet; ++m) {
            const TextRecord& text = model.sheets[n].texts[m];
            TextRecord expected = style;
            expected.x = n * 100 + m;
            expected.y = -(n + m);
            expected.text = FullModel().sheets[n].texts[m].text;
            EXPECT_EQ(text, expected) << n << "/" << m;
        }
    }
}

}  // namespace
}  // namespace zelba
