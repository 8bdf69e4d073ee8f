// Hints for show descriptions written on Linux: LF line ends and UTF-8 text.
#include <gmock/gmock.h>

#include "tools/zlb/show_description_hint.h"
#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::HasSubstr;

TEST(ShowDescriptionHintTest, SpotsLineFeedsAndUtf8Only)
{
    struct Case {
        std::string text;
        std::string hint;  // a part of it; empty = no hint
    };
    // CR LF text in Windows-1252 gets no hint. Text with LF-only line ends, or with well-formed
    // UTF-8 sequences such as \xC3\xBC, gets one. A lead byte followed by a non-continuation byte,
    // as in \xC3\x28, is taken as Windows-1252 and gets no hint.
    const std::vector<Case> cases = {
        {"\r\n[SHOW]\r\nVERSION=1\r\nTEXT=Gr\xFC\xDF" "e\r\n", ""},
        {std::string("\r\n[SHOW]\r\nVERSION=1\r\n\0\n\xC3\xBC", 16), ""},  // padding is ignored
        {"\n[SHOW]\nVERSION=1\n", "needs CR LF"},
        {"\r\n[SHOW]\r\nTEXT=Gr\xC3\xBC\xC3\x9F" "e\r\n", "looks like UTF-8"},
        {"\r\n[SHOW]\r\nTEXT=\xC3\x28\r\n", ""},  // not well-formed UTF-8: Windows-1252
    };
    for (const Case& c : cases) {
        const std::optional<std::string> hint = ShowDescriptionHint(c.text);
        if (c.hint.empty()) {
            // The streamed message is evaluated only when the check fails, which is exactly when a
            // hint exists to print.
            EXPECT_FALSE(hint.has_value()) << *hint;
        } else {
            ASSERT_TRUE(hint.has_value()) << c.hint;
            EXPECT_THAT(*hint, HasSubstr(c.hint));
        }
    }
}

TEST_F(ZlbTest, AddAndCheckNameLineFeedDescription)
{
    const std::string archive = PathOf("show.zlb");
    // Adding an LF-only description still succeeds with exit code 0. The hint appears only as a
    // warning on the error stream.
    const ZlbRun add = RunZlbWith(
        {"add", archive, MakeFile("ZELBA.INI", "\n[SHOW]\nVERSION=010007\n")});
    ASSERT_EQ(add.exitCode, 0);
    EXPECT_THAT(add.err, HasSubstr("needs CR LF"));
    const ZlbRun check = RunZlbWith({"check", archive});
    // Check fails with exit code 1 because, without CR, the [SHOW] VERSION line is not found. Its
    // message names the line ends as the cause.
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_THAT(check.err, HasSubstr("no [SHOW] VERSION, so no player opens it (the show "
                                     "description has line ends without CR"));
}

}  // namespace
}  // namespace zelba::testing
