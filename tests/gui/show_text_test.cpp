// The bridge between show texts (Windows-1252 bytes) and QString.
#include <gtest/gtest.h>

#include "show/gui/show_text.h"

namespace zelba {
namespace {

TEST(ShowTextTest, ConvertsWindows1252BothWays)
{
    // The round trip must give back these exact bytes, so every byte in the string must have a
    // Windows-1252 character.
    const std::string bytes = "Gr\xFC\xDF" "e \x80 \x84Sch\xF6n!\x93";
    const QString text = ShowTextToQString(bytes);
    EXPECT_EQ(text, QString::fromUtf8("Grüße € „Schön!“"));
    EXPECT_EQ(QStringToShowText(text), bytes);
}

TEST(ShowTextTest, CharactersWindows1252LacksBecomeUnderscores)
{
    // Each character outside Windows-1252 becomes one underscore, and the spaces survive
    // unchanged.
    EXPECT_EQ(QStringToShowText(QString::fromUtf8("Ω ≠ 漢")), "_ _ _");
    EXPECT_EQ(QStringToShowText(QString()), "");
    EXPECT_TRUE(ShowTextToQString(std::string()).isEmpty());
}

}  // namespace
}  // namespace zelba
