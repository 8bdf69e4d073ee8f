// Decimal numbers read the same way in an archive's 8-character fields and in a profile
// text's integer values.
#include "show/leading_number.h"

#include <gtest/gtest.h>

#include <climits>

#include "show/profile_text.h"
#include "show/show_archive.h"
#include "show_test_support.h"

namespace zelba {
namespace {

struct NumberCase {
    std::string text;
    int value;
};

// Each text is an 8-character field, so the same case reads as an archive's entry count.
const NumberCase kFieldCases[] = {
    {"00000002", 2},
    {"       2", 2},
    {"\t\n\v\f\r 03", 3},
    {"+0000004", 4},
    {"-0000005", -5},
    {"0000006x", 6},
    {"7 000000", 7},
    {"00000000", 0},
    {"        ", 0},
    {"abcdefgh", 0},
    {"+-000009", 0},
    {" - 00001", 0},
    {std::string("0000\0" "123", 8), 0},
    {"99999999", 99'999'999},
};

TEST(LeadingNumberTest, FieldsReadAlike)
{
    for (const NumberCase& c : kFieldCases) {
        ASSERT_EQ(c.text.size(), 8u);
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;

        ProfileText profile;
        const std::string body = "[S]\r\nK=" + c.text + "\r\n";
        profile.Begin("x", false, body.data(), body.size() + 1);
        // A value holding a line-break character ends there; the rest of the case holds.
        if (c.text.find_first_of("\r\n") == std::string::npos && c.text.find('\0') == std::string::npos) {
            EXPECT_EQ(profile.GetInt("S", "K", -1), c.value) << c.text;
        }

        std::string bytes = test::HeaderRecord() + "00000016" + c.text;
        for (int i = 0; i < 24; ++i) {
            bytes += test::DirectoryRecord("e" + std::to_string(i), 0);
        }
        ShowArchive archive;
        MemoryByteSource source(bytes.data(), bytes.size());
        const bool inRange = c.value >= 1 && c.value <= kMaxEntries;
        EXPECT_EQ(archive.ReadFrom(source), inRange) << c.text;
        EXPECT_EQ(archive.Count(), inRange ? c.value : 0) << c.text;
    }
}

TEST(LeadingNumberTest, LongTextsSaturate)
{
    const NumberCase cases[] = {
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"1" + std::string(300, '0'), INT_MAX},
        {"-" + std::string(300, '9'), INT_MIN},
        {"  123456789012x5", INT_MAX},
        {"", 0},
        {"-", 0},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
    }
}

// A field is read from its own 8 characters: digits of the next field do not join it.
TEST(LeadingNumberTest, ArchiveFieldEndsAtItsEighthCharacter)
{
    const std::string bytes = test::HeaderRecord() + "00000016" + "00000001" +
                              test::DirectoryRecord("a.jpg", 256) + std::string(256, 'a');
    ShowArchive archive;
    MemoryByteSource source(bytes.data(), bytes.size());
    ASSERT_TRUE(archive.ReadFrom(source));
    EXPECT_EQ(archive.Count(), 1);
    EXPECT_EQ(archive.EntrySize(0), 256u);
}

}  // namespace
}  // namespace zelba
