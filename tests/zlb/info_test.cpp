// zlb info: the show in words, with every show text converted to UTF-8.
#include <gmock/gmock.h>

#include <QBuffer>
#include <QImage>

#include <utility>
#include <vector>

#include "support/metafile_builder.h"
#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A show description in Windows-1252 bytes: umlauts, the euro sign (0x80, which Latin-1
// lacks) and an escape character in texts.
const std::string kDescription =
    "\r\n\r\n[SHOW]\r\nVERSION=010007\r\n"
    "\r\n[WINDOW]\r\nWIDTH=1000\r\nHEIGHT=300\r\n"
    "\r\n[BACKGROUND]\r\nCOLOR=#ff8000\r\n"
    "\r\n[SOUND]\r\nFILE=Musik f\xFCr K\xF6ln.mp3\r\n"
    "\r\n[TERMINATION]\r\nAUTOEXIT=1\r\nLOOP=1\r\n"
    "\r\n[CONTACT]\r\nENABLE=1\r\nLINE1=Gr\xFC\xDF" "e aus K\xF6ln\r\nEMAIL=a@b.example\r\n"
    "\r\n[SHEET00]\r\nIMAGE-FILE=Br\xFC" "cke.gif\r\nFADE_IN=OUTIN_ROTATE_BOTTOM\r\n"
    "FADE_OUT=MOVE\r\nDELAY=2500\r\nFADESPEED=2\r\n"
    "TEXT00_TEXT=Preis 5 \x80\r\nTEXT00_X=12\r\nTEXT00_Y=34\r\nTEXT00_ITALIC=1\r\n"
    "TEXT00_COLOR=#010203\r\nTEXT00_EFFECT=1\r\nTEXT00_ANIMATION=TYPEWRITER\r\n"
    "TEXT01_TEXT=\x1b[2Jclear\r\n"
    "TEXT03_TEXT=never shown\r\n"
    "\r\n[SHEET01]\r\nIMAGE-FILE=gone.jpg\r\n\r\n  ";

TEST_F(ZlbTest, InfoDescribesShowInUtf8)
{
    const std::string archive =
        MakeArchive("show.zlb", {{"Br\xFC" "cke.gif", "GIF89a"}, {"ZELBA.INI", kDescription}});
    const ZlbRun run = RunZlbWith({"info", archive});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& out = run.out;
    EXPECT_THAT(out, HasSubstr("Window:      640 x 300 pixels, show area 638 x 286\n"));
    EXPECT_THAT(out, HasSubstr("Background:  #ff8000\n"));
    EXPECT_THAT(out, HasSubstr("Sound:       \"Musik für Köln.mp3\""));
    EXPECT_THAT(out, HasSubstr("Loop:        yes"));
    EXPECT_THAT(out, HasSubstr("Ends:        when the sound is over\n"));
    EXPECT_THAT(out, HasSubstr("  Line 1:    Grüße aus Köln\n"));
    // A GIF by its signature, though too short to tell its size.
    EXPECT_THAT(out, HasSubstr("SHEET00:     picture \"Brücke.gif\" (256 bytes stored; GIF, size ?)\n"));
    EXPECT_THAT(out, HasSubstr("Fade in:   Rotate to bottom (OUTIN_ROTATE_BOTTOM)\n"));
    EXPECT_THAT(out, HasSubstr("Fade out:  Shift from left (MOVE-LEFTRIGHT)\n"));
    EXPECT_THAT(out, HasSubstr("Speed:     slow"));
    EXPECT_THAT(out, HasSubstr("TEXT00:    \"Preis 5 €\"\n"));
    EXPECT_THAT(out, HasSubstr("at 12, 34; ARIAL 20 px BOLD italic; colour #010203, raised; "
                               "after 1000 ms, Typewriter (TYPEWRITER)\n"));
    EXPECT_THAT(out, HasSubstr("TEXT01:    \"\\x1B[2Jclear\"\n"));
    EXPECT_THAT(out, Not(HasSubstr("\x1b")));
    EXPECT_THAT(out, HasSubstr("(1 text follows an empty one and is never shown)"));
    EXPECT_THAT(out, HasSubstr("SHEET01:     picture \"gone.jpg\" (missing from the archive)"));
}

// The sound is named as lying beside the archive only when it does, by the rule the
// editor uses when it takes a sound into the project folder.
TEST_F(ZlbTest, InfoTellsASoundOutsideTheProjectFolder)
{
    const std::pair<std::string, bool> cases[] = {
        {"music/song.mp3", true},
        {"../song.mp3", false},
        {"music/../../song.mp3", false},
        {"/home/ana/song.mp3", false},
    };
    for (const auto& [sound, beside] : cases) {
        const std::string description =
            "[SHOW]\r\nVERSION=010007\r\n[SOUND]\r\nFILE=" + sound + "\r\n";
        const std::string archive = MakeArchive("show.zlb", {{"ZELBA.INI", description}});
        const ZlbRun run = RunZlbWith({"info", archive});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr(beside ? "(a file beside the archive" : "(a file outside the project folder"))
            << sound;
    }
}

std::string Encoded(const char* format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes.toStdString();
}

TEST_F(ZlbTest, InfoNamesEachPictureKindByContentWithItsSize)
{
    const auto asText = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    // A placeable WMF of 100 x 50 units at 96 a inch, and an EMF whose frame is 2540 x 1270
    // hundredths of a millimetre: 100 x 50 and 96 x 48 pixels.
    const std::string wmf = asText(testing::WmfBuilder().Build(8, 96, 0, 0, 100, 50));
    const std::string emf = asText(testing::EmfBuilder().Build(0, 0, 2540, 1270, 8, 1000, 254));
    // Names that lie about the kind: the content decides.
    const std::pair<std::string, std::string> pictures[] = {
        {"p0.jpg", Encoded("png", 31, 17)},
        {"p1.gif", Encoded("jpeg", 40, 30)},
        {"p2.png", Encoded("bmp", 12, 5)},
        // Qt writes no GIF: a 1 x 1 one laid out by hand.
        {"p3.bmp", std::string("GIF89a\x01\0\x01\0\x80\0\0\xFF\0\0\0\0\0"
                               "\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3B", 35)},
        {"p4.bmp", Encoded("webp", 20, 10)},
        {"p5.emf", wmf},
        {"p6.wmf", emf},
        {"p7.jpg", "no picture at all"},
        // The placeable key and nothing that follows it makes no metafile.
        {"p8.wmf", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0')},
    };
    const char* expected[] = {
        "SHEET00:     picture \"p0.jpg\" (256 bytes stored; PNG, 31 x 17 pixels)\n",
        "SHEET01:     picture \"p1.gif\" (",  // size of a JPEG file varies; kind below
        "SHEET02:     picture \"p2.png\" (",
        "SHEET03:     picture \"p3.bmp\" (256 bytes stored; GIF, 1 x 1 pixels)\n",
        "SHEET04:     picture \"p4.bmp\" (256 bytes stored; WebP, 20 x 10 pixels)\n",
        "SHEET05:     picture \"p5.emf\" (256 bytes stored; WMF, 100 x 50 pixels)\n",
        "SHEET06:     picture \"p6.wmf\" (256 bytes stored; EMF, 96 x 48 pixels)\n",
        "SHEET07:     picture \"p7.jpg\" (256 bytes stored; unknown format)\n",
        "SHEET08:     picture \"p8.wmf\" (256 bytes stored; unknown format)\n",
    };
    std::string description = "[SHOW]\r\nVERSION=010007\r\n";
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        description += "[SHEET0" + std::to_string(i) + "]\r\nIMAGE-FILE=" + pictures[i].first + "\r\n";
        entries.push_back(pictures[i]);
    }
    entries.emplace_back("ZELBA.INI", description);
    const ZlbRun run = RunZlbWith({"info", MakeArchive("kinds.zlb", entries)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : expected) {
        EXPECT_THAT(run.out, HasSubstr(line));
    }
    EXPECT_THAT(run.out, HasSubstr("bytes stored; JPEG, 40 x 30 pixels)\n"));
    EXPECT_THAT(run.out, HasSubstr("bytes stored; BMP, 12 x 5 pixels)\n"));
}

TEST_F(ZlbTest, InfoNeedsShowDescription)
{
    const std::string archive = MakeArchive("show.zlb", {{"a.jpg", "a"}});
    const ZlbRun run = RunZlbWith({"info", archive});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "zlb: " + archive + ": no show description (ZELBA.INI) in the archive\n");
}

}  // namespace
}  // namespace zelba::testing
