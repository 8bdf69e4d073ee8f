// The profile text: its written shape, its search rules with their quirks, and colours.
#include "show/profile_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace zelba {
namespace {

// A profile text read from `body` as an archive entry: the text, then zero padding.
ProfileText Reading(const std::string& body, std::size_t padding = 16)
{
    std::string block = body + std::string(padding, '\0');
    ProfileText profile;
    profile.Begin("ZELBA.INI", false, block.data(), block.size());
    return profile;
}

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
    const std::string expected = "\r\n\r\n[WINDOW]\r\nWIDTH=640\r\nHEIGHT=480\r\n\r\n[OTHER]\r\nN=-5\r\n\r\n  ";
    EXPECT_EQ(std::string(text, length), expected);
    EXPECT_EQ(std::strlen(text), length);
    EXPECT_EQ(profile.GetInt("Window", "WIDTH", 0), 640);
    EXPECT_EQ(profile.GetInt("window", "height", 0), 480);
    EXPECT_EQ(profile.GetInt("OTHER", "N", 0), -5);
}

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
    [](const ::testing::TestParamInfo<LookupCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(ProfileTextTest, StopsAtFirstZeroAndNeverUsesLastByte)
{
    // Without a zero byte the buffer's last byte is dropped as if it were the terminator.
    const std::string exact = "[S]\r\nK=abc";
    ProfileText profile;
    profile.Begin("x", false, exact.data(), exact.size());
    EXPECT_EQ(profile.GetString("S", "K", "d"), "ab");

    const std::string withZero = std::string("[S]\r\nK=1\r\n") + '\0' + "L=2\r\n";
    ProfileText zero;
    zero.Begin("x", false, withZero.data(), withZero.size());
    EXPECT_EQ(zero.GetString("S", "L", "d"), "d");
}

TEST(ProfileTextTest, IntegersReadLikeAtoi)
{
    const ProfileText profile = Reading("[S]\r\nA=abc\r\nB= -12x\r\nC=+7\r\nE=99999999999\r\n");
    EXPECT_EQ(profile.GetInt("S", "A", 5), 0);   // present without digits: 0, not the default
    EXPECT_EQ(profile.GetInt("S", "B", 5), -12);
    EXPECT_EQ(profile.GetInt("S", "C", 5), 7);
    EXPECT_EQ(profile.GetInt("S", "D", 5), 5);
    EXPECT_EQ(profile.GetInt("S", "D", -3), -3);
    EXPECT_EQ(profile.GetInt("S", "E", 0), 2147483647);
}

TEST(ProfileTextTest, LongValuesAreCutToTheReadBuffer)
{
    const std::string longText(2000, 't');
    const std::string longNumber = "1" + std::string(300, '0');
    const ProfileText profile = Reading("[S]\r\nT=" + longText + "\r\nN=" + longNumber + "\r\n");
    EXPECT_EQ(profile.GetString("S", "T", ""), longText.substr(0, 1023));
    EXPECT_EQ(profile.GetInt("S", "N", 0), 2147483647);
}

TEST(ProfileTextTest, UnnamedTextGivesDefaults)
{
    ProfileText never;
    EXPECT_EQ(never.GetString("S", "K", "d"), "d");
    EXPECT_EQ(never.GetInt("S", "K", 9), 9);

    const std::string body = "[S]\r\nK=1\r\n";
    ProfileText unnamed;
    unnamed.Begin("", false, body.data(), body.size() + 1);
    EXPECT_EQ(unnamed.GetString("S", "K", "d"), "d");
}

TEST(ProfileTextTest, ColoursReadAndWrite)
{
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
    EXPECT_NE(written.Text().find("K=#010203\r\n"), std::string::npos);
    EXPECT_NE(written.Text().find("L=#abcdef\r\n"), std::string::npos);
    EXPECT_EQ(written.GetColour("c", "l", 0), MakeColour(0xAB, 0xCD, 0xEF));
}

// A line break or zero byte in a value would cut the text short or open a forged section.
TEST(ProfileTextTest, LineBreaksInValuesCannotForgeSections)
{
    ProfileText profile;
    profile.Begin("x", true);
    profile.PutString("S", "T", std::string("a\r\n[Q]\r\nK=1") + '\0' + "z");
    profile.PutString("S", "U", "2");
    profile.End();
    EXPECT_EQ(profile.GetString("S", "T", ""), "a  [Q]  K=1 z");
    EXPECT_EQ(profile.GetString("Q", "K", "none"), "none");
    std::size_t length = 0;
    const char* text = profile.GetText(length);
    ProfileText read;
    read.Begin("x", false, text, length + 1);
    EXPECT_EQ(read.GetInt("S", "U", 0), 2);
}

TEST(ProfileTextTest, SectionsAndKeysCompareWithoutCaseOfAccentedLetters)
{
    const ProfileText profile = Reading("[GR\xd6SSE]\r\nH\xd6HE=1\r\n");
    EXPECT_EQ(profile.GetInt("Gr\xf6sse", "h\xf6he", 0), 1);
}

}  // namespace
}  // namespace zelba
