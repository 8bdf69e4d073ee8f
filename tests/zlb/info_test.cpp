// zlb info: the show in words, with every show text converted to UTF-8.
#include <gmock/gmock.h>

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
    EXPECT_THAT(out, HasSubstr("SHEET00:     picture \"Brücke.gif\" (256 bytes stored)\n"));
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

TEST_F(ZlbTest, InfoNeedsShowDescription)
{
    const std::string archive = MakeArchive("show.zlb", {{"a.jpg", "a"}});
    const ZlbRun run = RunZlbWith({"info", archive});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "zlb: " + archive + ": no show description (ZELBA.INI) in the archive\n");
}

}  // namespace
}  // namespace zelba::testing
