// Show texts are Windows-1252; the conversion to and from UTF-8, and the path rules.
#include "show/windows1252.h"

#include <gtest/gtest.h>

#include "show/path_rules.h"

namespace zelba {
namespace {

TEST(Windows1252Test, ConvertsBothWays)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Au\xDF" "en", "Au\xC3\x9F" "en"},
        {"\x80", "\xE2\x82\xAC"},
        {"\xFC", "\xC3\xBC"},
        {"plain ASCII", "plain ASCII"},
        {"\x9F\x8A\x99", "\xC5\xB8\xC5\xA0\xE2\x84\xA2"},  // Y diaeresis, S caron, trade mark
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: C1 codes
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [cp1252, utf8] : cases) {
        EXPECT_EQ(Windows1252ToUtf8(cp1252), utf8);
        EXPECT_EQ(Utf8ToWindows1252(utf8), cp1252);
    }
    // Every byte survives the round trip.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Windows1252Test, ReplacesWhatItCannotHold)
{
    EXPECT_EQ(Utf8ToWindows1252("\xE6\x97\xA5 \xF0\x9F\x98\x80."), "_ _.");   // CJK, emoji
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x80"), "_");                           // C1 with a 1252 glyph
    EXPECT_EQ(Utf8ToWindows1252("a\xFF" "b\xC3", '?'), "a?b?");              // malformed
    EXPECT_EQ(Utf8ToWindows1252("\xC0\xAF"), "__");                          // overlong "/"
    EXPECT_EQ(Utf8ToWindows1252("\xED\xA0\x80"), "_");                       // surrogate
}

TEST(Windows1252Test, UpperCaseKeepsLength)
{
    EXPECT_EQ(UpperCase1252("abc \xe4\xf6\xfc\xdf\xff\x9a\xf7"), "ABC \xc4\xd6\xdc\xdf\x9f\x8a\xf7");
}

TEST(PathRulesTest, CutsAtEitherSeparator)
{
    EXPECT_EQ(AfterLastSeparator("C:\\shows\\sky.jpg"), "sky.jpg");
    EXPECT_EQ(AfterLastSeparator("/home/ann/sky.jpg"), "sky.jpg");
    EXPECT_EQ(AfterLastSeparator("a/b\\c"), "c");
    EXPECT_EQ(AfterLastSeparator("sky.jpg"), "sky.jpg");
    EXPECT_EQ(AfterLastSeparator("folder/"), "");
    EXPECT_EQ(ToNativeSeparators("sub\\music.mp3"), "sub/music.mp3");
}

// Control characters are the C0 codes, DEL and the five bytes that convert to C1 codes.
TEST(Windows1252Test, ControlCharacters)
{
    for (int byte = 0; byte < 256; ++byte) {
        const bool control = byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D ||
                             byte == 0x8F || byte == 0x90 || byte == 0x9D;
        EXPECT_EQ(IsControlCharacter1252(static_cast<char>(byte)), control) << byte;
    }
}

TEST(PathRulesTest, AbsolutePaths)
{
    EXPECT_TRUE(IsAbsoluteShowPath("/home/ann"));
    EXPECT_TRUE(IsAbsoluteShowPath("C:\\Show"));
    EXPECT_TRUE(IsAbsoluteShowPath("d:/Show"));
    EXPECT_FALSE(IsAbsoluteShowPath("sub\\music.mp3"));
    EXPECT_FALSE(IsAbsoluteShowPath("C:music.mp3"));
    EXPECT_FALSE(IsAbsoluteShowPath(""));
}

// One rule for what lies in the project folder, for the editor and for zlb.
TEST(PathRulesTest, WhatLiesInTheProjectFolder)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"song.mp3", true},
        {"music/song.mp3", true},
        {"music\\song.mp3", true},
        {"./song.mp3", true},
        {"..song.mp3", true},  // a name that only begins with dots
        {"music/..x/song.mp3", true},
        {"../song.mp3", false},
        {"..\\song.mp3", false},
        {"music/../../song.mp3", false},
        {"music/..", false},
        {"..", false},
        {"/home/ana/song.mp3", false},
        {"\\server\\song.mp3", false},
        {"C:\\Music\\song.mp3", false},
        {"C:song.mp3", false},
        {"", false},
    };
    for (const auto& [name, inside] : cases) {
        EXPECT_EQ(IsInProjectFolder(name), inside) << name;
    }
}

}  // namespace
}  // namespace zelba
