// The profile text: its written shape, its search rules with their quirks, and colours.
#include "show/profile_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "show_test_support.h"

namespace zelba {
namespace {

// A profile text read from `body` as an archive entry: the text, then zero padding.
ProfileText Reading(const std::string& body, std::size_t padding = 16)
{
    // The zero padding ends the text inside the buffer. Without a zero byte the reader drops the
    // buffer's last byte, as the test on exact buffers shows.
    std::string block = body + std::string(padding, '\0');
    ProfileText profile;
    // Passing false with a buffer opens the text for reading; the writing tests pass true and no
    // buffer.
    profile.Begin("ZELBA.INI", false, block.data(), block.size());
    return profile;
}

// Section and key names are written in upper case. A Put to the same section as the one before,
// whatever its letter case, adds no new header.
TEST(ProfileTextTest, WritesOneHeaderPerRunOfSameSection)
{
    ProfileText profile;
    profile.Begin("ZELBA.INI", true);
    profile.PutString("window", "width", "640");
    profile.PutString("WINDOW", "Height", "480");
    profile.PutInt("Other", "n", -5);
    profile.End();
    std::size_t length = 0;
    const char* text = profile.GetText(length);
    // The text opens with two line breaks, and every section is followed by an empty line. After
    // End, two blanks close the text.
    const std::string expected = "\r\n\r\n[WINDOW]\r\nWIDTH=640\r\nHEIGHT=480\r\n\r\n[OTHER]\r\nN=-5\r\n\r\n  ";
    EXPECT_EQ(std::string(text, length), expected);
    // The length from GetText stops right before a zero byte, so the text can also be used as a C
    // string.
    EXPECT_EQ(std::strlen(text), length);
    EXPECT_EQ(profile.GetInt("Window", "WIDTH", 0), 640);
    EXPECT_EQ(profile.GetInt("window", "height", 0), 480);
    EXPECT_EQ(profile.GetInt("OTHER", "N", 0), -5);
}

// Only a run of Puts to one section shares a header. A, B, A writes two [A] sections, and lookups
// stop in the first one, so K=3 is never read back.
TEST(ProfileTextTest, FirstOfRepeatedSectionsWins)
{
    ProfileText profile;
    profile.Begin("x", true);
    profile.PutString("A", "K", "1");
    profile.PutString("B", "K", "2");
    profile.PutString("A", "K", "3");
    EXPECT_EQ(profile.Text(), "\r\n\r\n[A]\r\nK=1\r\n\r\n[B]\r\nK=2\r\n\r\n[A]\r\nK=3\r\n");
    EXPECT_EQ(profile.GetInt("A", "K", 0), 1);
    EXPECT_EQ(profile.GetInt("B", "K", 0), 2);
}

// `what` is printed on failure. `expected` is the answer, where "default" means the lookup fell
// back to the default.
struct LookupCase {
    const char* what;
    const char* body;
    const char* section;
    const char* key;
    const char* expected;
};

class ProfileLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ProfileLookupTest, FindsValue)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(Reading(c.body).GetString(c.section, c.key, "default"), c.expected) << c.what;
}

// A reader that names its sections and keys beforehand gets the same answers.
TEST_P(ProfileLookupTest, FindsTheSameValueWhenPrepared)
{
    const LookupCase& c = GetParam();
    ProfileText profile = Reading(c.body);
    // Preparing also names sections and keys the case does not ask for, so the answer must not
    // depend on which names were prepared.
    profile.PrepareLookups({c.section, "T", "SHEET00"}, {c.key, "A", "DELAY"});
    EXPECT_EQ(profile.GetString(c.section, c.key, "default"), c.expected) << c.what;
}

// A key matches when its text and "=" stand in a line of the section, so a longer key ending in
// the asked one answers first. Blanks belong to names and values, an empty value counts as
// missing, and only CR LF ends a line.
INSTANTIATE_TEST_SUITE_P(
    Quirks, ProfileLookupTest,
    ::testing::Values(
        LookupCase{"plain", "[S]\r\nK=v\r\n", "S", "K", "v"},
        LookupCase{"keeps letter case of value", "[s]\r\nk=Value X\r\n", "S", "K", "Value X"},
        LookupCase{"empty value gives default", "[S]\r\nK=\r\nL=1\r\n", "S", "K", "default"},
        LookupCase{"missing key", "[S]\r\nK=1\r\n", "S", "L", "default"},
        LookupCase{"missing section", "[S]\r\nK=1\r\n", "T", "K", "default"},
        LookupCase{"key inside longer key wins when first", "[S]\r\nTEXT00_DELAY=5\r\nDELAY=7\r\n", "S", "DELAY", "5"},
        LookupCase{"blanks around equals do not match", "[S]\r\nKEY = 5\r\n", "S", "KEY", "default"},
        LookupCase{"blanks in value kept", "[S]\r\nKEY= 5 \r\n", "S", "KEY", " 5 "},
        LookupCase{"key of next section not found", "[S]\r\nA=1\r\n[T]\r\nK=2\r\n", "S", "K", "default"},
        LookupCase{"section name is whole", "[SHEET001]\r\nK=1\r\n[SHEET00]\r\nK=2\r\n", "SHEET00", "K", "2"},
        LookupCase{"last section ends at added marker", "[S]\r\nA=1\r\nK=last", "S", "K", "last"},
        LookupCase{"lone LF stays in value", "[S]\r\nK=a\nb\r\n", "S", "K", "a\nb"},
        LookupCase{"text without sections", "K=1\r\n", "S", "K", "default"},
        LookupCase{"first section of the text", "\r\n[S]\r\nK=x", "s", "k", "x"}),
    test::NameFromWhat{});

TEST(ProfileTextTest, StopsAtFirstZeroAndNeverUsesLastByte)
{
    // Without a zero byte the buffer's last byte is dropped as if it were the terminator.
    const std::string exact = "[S]\r\nK=abc";
    ProfileText profile;
    profile.Begin("x", false, exact.data(), exact.size());
    // The ten-byte buffer's last byte, "c", is taken as the terminator, which leaves "ab".
    EXPECT_EQ(profile.GetString("S", "K", "d"), "ab");

    const std::string withZero = std::string("[S]\r\nK=1\r\n") + '\0' + "L=2\r\n";
    ProfileText zero;
    zero.Begin("x", false, withZero.data(), withZero.size());
    // The zero byte ends the text, so the L after it is never seen and the default comes back.
    EXPECT_EQ(zero.GetString("S", "L", "d"), "d");
}

// A key present without digits reads 0. Leading blanks and a sign are taken and trailing junk is
// ignored; a missing key gives the default.
TEST(ProfileTextTest, IntegersReadLikeAtoi)
{
    const ProfileText profile = Reading("[S]\r\nA=abc\r\nB= -12x\r\nC=+7\r\nE=99999999999\r\n");
    EXPECT_EQ(profile.GetInt("S", "A", 5), 0);   // present without digits: 0, not the default
    EXPECT_EQ(profile.GetInt("S", "B", 5), -12);
    EXPECT_EQ(profile.GetInt("S", "C", 5), 7);
    EXPECT_EQ(profile.GetInt("S", "D", 5), 5);
    EXPECT_EQ(profile.GetInt("S", "D", -3), -3);
    // Eleven nines exceed the int range, and the result is clamped to 2147483647.
    EXPECT_EQ(profile.GetInt("S", "E", 0), 2147483647);
}

TEST(ProfileTextTest, LongValuesAreCutToTheReadBuffer)
{
    const std::string longText(2000, 't');
    const std::string longNumber = "1" + std::string(300, '0');
    const ProfileText profile = Reading("[S]\r\nT=" + longText + "\r\nN=" + longNumber + "\r\n");
    // The 2000-character value comes back cut to 1023 characters. The 301-digit number is shorter
    // than that but overflows, and it clamps like the eleven nines.
    EXPECT_EQ(profile.GetString("S", "T", ""), longText.substr(0, 1023));
    EXPECT_EQ(profile.GetInt("S", "N", 0), 2147483647);
}

// A text that was never begun and one begun with an empty name both answer with the default, even
// when the unnamed one holds a matching body.
TEST(ProfileTextTest, UnnamedTextGivesDefaults)
{
    ProfileText never;
    EXPECT_EQ(never.GetString("S", "K", "d"), "d");
    EXPECT_EQ(never.GetInt("S", "K", 9), 9);

    const std::string body = "[S]\r\nK=1\r\n";
    ProfileText unnamed;
    // The extra byte takes in the string's terminating zero, so no content byte is dropped as the
    // terminator.
    unnamed.Begin("", false, body.data(), body.size() + 1);
    EXPECT_EQ(unnamed.GetString("S", "K", "d"), "d");
}

TEST(ProfileTextTest, ColoursReadAndWrite)
{
    // Colours are read from "#rrggbb" in either letter case. The three-digit form falls back, junk
    // after six digits is ignored, and the leading character is not checked, so "x102030" still
    // reads.
    const ProfileText profile =
        Reading("[C]\r\nA=#ff8000\r\nB=#FF8000\r\nC=#fff\r\nD=#0a0B0cjunk\r\nE=x102030\r\n");
    const Colour fallback = MakeColour(9, 9, 9);
    EXPECT_EQ(profile.GetColour("C", "A", fallback), MakeColour(255, 128, 0));
    EXPECT_EQ(profile.GetColour("C", "B", fallback), MakeColour(255, 128, 0));
    EXPECT_EQ(profile.GetColour("C", "C", fallback), fallback);
    EXPECT_EQ(profile.GetColour("C", "D", fallback), MakeColour(10, 11, 12));
    EXPECT_EQ(profile.GetColour("C", "E", fallback), MakeColour(0x10, 0x20, 0x30));  // first not tested
    // A missing key reads "#000000": black, not the caller's default.
    EXPECT_EQ(profile.GetColour("C", "missing", fallback), 0u);

    ProfileText written;
    written.Begin("x", true);
    written.PutColour("C", "K", MakeColour(1, 2, 3));
    written.PutColour("C", "L", MakeColour(0xAB, 0xCD, 0xEF));
    // Written colours use lower-case hex after "#". They read back through lookups whose names
    // ignore letter case.
    EXPECT_NE(written.Text().find("K=#010203\r\n"), std::string::npos);
    EXPECT_NE(written.Text().find("L=#abcdef\r\n"), std::string::npos);
    EXPECT_EQ(written.GetColour("c", "l", 0), MakeColour(0xAB, 0xCD, 0xEF));
}

// A line break or zero byte in a value would cut the text short or open a forged section.
TEST(ProfileTextTest, LineBreaksInValuesCannotForgeSections)
{
    ProfileText profile;
    profile.Begin("x", true);
    // PutString turns CR, LF and the zero byte into blanks one for one. So the value reads back as
    // "a  [Q]  K=1 z" and no [Q] section exists.
    profile.PutString("S", "T", std::string("a\r\n[Q]\r\nK=1") + '\0' + "z");
    profile.PutString("S", "U", "2");
    profile.End();
    EXPECT_EQ(profile.GetString("S", "T", ""), "a  [Q]  K=1 z");
    EXPECT_EQ(profile.GetString("Q", "K", "none"), "none");
    std::size_t length = 0;
    const char* text = profile.GetText(length);
    ProfileText read;
    // The length + 1 takes in the terminator, so the reader sees the whole text and finds U after
    // the cleaned value.
    read.Begin("x", false, text, length + 1);
    EXPECT_EQ(read.GetInt("S", "U", 0), 2);
}

TEST(ProfileTextTest, SectionsAndKeysCompareWithoutCaseOfAccentedLetters)
{
    const ProfileText profile = Reading("[GR\xd6SSE]\r\nH\xd6HE=1\r\n");
    // The section and key are asked for with the other letter case of each accented letter, as
    // Windows-1252 pairs them.
    EXPECT_EQ(profile.GetInt("Gr\xf6sse", "h\xf6he", 0), 1);
}

// Random texts of the pieces the search rules turn on: prepared lookups answer as the
// plain searches do, also for names holding "=", "]", line breaks or accented letters.
TEST(ProfileTextTest, PreparedLookupsAnswerAsPlainSearchesOnRandomTexts)
{
    // The names hold "=", "]", "[" and line breaks, where the search rules draw their boundaries.
    // A wrong bound in the prepared path therefore shows as a mismatch.
    const std::vector<std::string> sections = {"", "A", "AB", "a\xe4", "B]", "A\r\n[B", "[", "]", "A=B"};
    const std::vector<std::string> keys = {"", "A", "B", "AB", "BA", "_A", "A=B", "=", "\xe4", "A\rB", "\n[A", "]"};
    const std::vector<std::string> pieces = {"\r\n[", "]", "\r\n", "\r", "=", "A", "B", "a",
                                             "_", "\xc4", "\xe4", "[A]", "[AB]", "[A=B]", "B]", "A=B", " "};
    // The fixed seed makes every run build the same 4000 bodies, so a printed failing body can be
    // repeated.
    std::mt19937 random(8);
    for (int round = 0; round < 4000; ++round) {
        std::string body;
        // Each body has 0 to 39 pieces, so the empty body is included.
        for (auto count = random() % 40; count > 0; --count) {
            body += pieces[random() % pieces.size()];
        }
        const ProfileText plain = Reading(body);
        ProfileText prepared = Reading(body);
        prepared.PrepareLookups(sections, keys);
        for (const std::string& section : sections) {
            for (const std::string& key : keys) {
                // ASSERT stops at the first mismatch, so only one failing body is printed.
                ASSERT_EQ(prepared.GetString(section, key, "d"), plain.GetString(section, key, "d"))
                    << "section [" << section << "] key " << key << " in:\n" << body;
            }
        }
    }
}

// Crafted show descriptions pad their sections with long runs: of one letter, or of bare
// CRs. A run on a line of its own changes no answer; keys parted by bare CRs run on as
// values up to the read buffer, through the run that follows them.
TEST(ProfileTextTest, LongRunsGiveTheAnswersOfTheTextWithout)
{
    // TEXT00_DELAY comes before DELAY, so both lookups give 5. E is empty and gives the default,
    // and K is only in S2.
    const std::string body = "[S]\r\nTEXT00_DELAY=5\r\nDELAY=7\r\nE=\r\nT=a b\r\n\r\n[S2]\r\nK=x\r\n";
    const std::vector<std::pair<std::string, std::string>> lookups = {
        {"S", "DELAY"}, {"S", "TEXT00_DELAY"}, {"S", "E"}, {"S", "T"}, {"S", "K"}, {"S2", "K"}, {"S3", "K"}};
    // Collects the answers to all lookups in order, with the names prepared first when asked.
    auto answers = [&](const std::string& text, bool prepare) {
        ProfileText profile = Reading(text);
        if (prepare) {
            profile.PrepareLookups({"S", "S2", "S3"}, {"DELAY", "TEXT00_DELAY", "E", "T", "K"});
        }
        std::vector<std::string> values;
        for (const auto& [section, key] : lookups) {
            values.push_back(profile.GetString(section, key, "default"));
        }
        return values;
    };
    const std::vector<std::string> expected = {"5", "5", "default", "a b", "default", "x", "default"};
    ASSERT_EQ(answers(body, false), expected);
    // Each filler is put as a 300000-character line after every section header. The fillers are a
    // letter, "=" and a bare CR.
    for (const char filler : {'T', '\r', '='}) {
        std::string padded = body;
        const std::string run(300000, filler);
        // Searching again from one past the header skips the inserted run, which holds no "]\r\n",
        // and finds the next header.
        for (std::size_t at = padded.find("]\r\n"); at != std::string::npos; at = padded.find("]\r\n", at + 1)) {
            padded.insert(at + 3, run + "\r\n");
        }
        EXPECT_EQ(answers(padded, false), expected) << int(filler);
        EXPECT_EQ(answers(padded, true), expected) << int(filler);
    }

    // A lone CR ends no line, so A's value runs on through "\rB=2" and the CRs. It is cut to 1023
    // characters: five plus 1018 CRs. B's value is "2" plus 1022 CRs.
    const std::string crParted = "[S]\r\nA=1\rB=2" + std::string(300000, '\r') + "\r\nC=3\r\n";
    for (const bool prepare : {false, true}) {
        ProfileText profile = Reading(crParted);
        if (prepare) {
            profile.PrepareLookups({"S"}, {"A", "B", "C"});
        }
        // GetInt stops at the first CR, so A still reads 1.
        EXPECT_EQ(profile.GetInt("S", "A", 0), 1);
        EXPECT_EQ(profile.GetString("S", "A", ""), "1\rB=2" + std::string(1018, '\r'));
        EXPECT_EQ(profile.GetString("S", "B", ""), "2" + std::string(1022, '\r'));
        // The CR LF after the run ends the line, so C is found.
        EXPECT_EQ(profile.GetInt("S", "C", 0), 3);
    }
}

}  // namespace
}  // namespace zelba
