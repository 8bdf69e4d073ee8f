// File names held as text whatever their bytes: UTF-8 is decoded, every other byte is
// kept so that the name goes back to exactly its bytes.
#include "editor/shared/file_name_bytes.h"

#include <gtest/gtest.h>

namespace zelba {
namespace {

// One parameter row holds the raw name bytes, whether they hold bytes that are not UTF-8, and the
// text expected for display. `what` labels each failure message and also becomes the test's name.
struct NameCase {
    const char* what;
    QByteArray bytes;
    bool undecoded;  // holds bytes that are not UTF-8
    QString shown;
};

class FileNameBytesTest : public ::testing::TestWithParam<NameCase> {};

// Each case decodes the bytes once and checks three things of the result. Encoding it must give
// back exactly the original bytes, the undecoded flag must match, and the shown form must keep
// valid UTF-8 as decoded while putting one replacement character for each byte that is not.
TEST_P(FileNameBytesTest, GoesBackToItsBytesAndShowsAsThePlatformDecodes)
{
    const NameCase& c = GetParam();
    const QString name = DecodeFileName(c.bytes);
    EXPECT_EQ(EncodeFileName(name), c.bytes) << c.what;
    EXPECT_EQ(HasUndecodedBytes(name), c.undecoded) << c.what;
    EXPECT_EQ(ShownFileName(name), c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameBytesTest,
    ::testing::Values(NameCase{"plain", "Show 1", false, QStringLiteral("Show 1")},
                      NameCase{"UTF-8", "caf\xc3\xa9", false, QStringLiteral("caf\u00e9")},
                      NameCase{"four-byte UTF-8", "\xf0\x9f\x98\x80!", false, QString::fromUtf8("\xf0\x9f\x98\x80!")},
                      NameCase{"Latin-1", "caf\xe9", true, QStringLiteral("caf\ufffd")},
                      NameCase{"Latin-1 before UTF-8", "\xe9t\xc3\xa9", true, QStringLiteral("\ufffdt\u00e9")},
                      NameCase{"cut short", "ab\xc3", true, QStringLiteral("ab\ufffd")},
                      NameCase{"stray continuation", "\x80" "abc", true, QStringLiteral("\ufffdabc")},
                      NameCase{"overlong slash", "\xc0\xaf", true, QStringLiteral("\ufffd\ufffd")},
                      NameCase{"encoded surrogate", "\xed\xa0\x80", true, QStringLiteral("\ufffd\ufffd\ufffd")},
                      NameCase{"past U+10FFFF", "\xf4\x90\x80\x80", true,
                               QStringLiteral("\ufffd\ufffd\ufffd\ufffd")}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
        // Test names may hold only letters, digits and underscores, so each other character of the
        // label becomes an underscore. For example, "four-byte UTF-8" becomes "four_byte_UTF_8".
        // The cast to unsigned char keeps isalnum defined for bytes above 127.
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace zelba
