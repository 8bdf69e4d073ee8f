// The sound file dialog's filters: the list of the dialog, name by name, in the form the
// file dialog takes.
#include <gtest/gtest.h>

#include "editor/project_settings_choosers.h"

namespace zelba {
namespace {

TEST(ProjectSettingsChoosersTest, TheSoundFiltersAreFiveWithAllSoundsFirst)
{
    EXPECT_EQ(SoundFileNameFilters(),
              (QStringList{QStringLiteral("Sound Files (.wav;.mid;.mp2;.mp3) (*.wav *.mid *.mp2 *.mp3)"),
                           QStringLiteral("wav Files (.wav) (*.wav)"), QStringLiteral("mid Files (.mid) (*.mid)"),
                           QStringLiteral("mp2 Files (.mp2) (*.mp2)"), QStringLiteral("mp3 Files (.mp3) (*.mp3)")}));
}

TEST(ProjectSettingsChoosersTest, AFilterListEndsAtItsFirstEmptyName)
{
    EXPECT_EQ(NameFiltersFromList(QStringLiteral("A|*.a||B|*.b||")), QStringList{QStringLiteral("A (*.a)")});
    EXPECT_EQ(NameFiltersFromList(QStringLiteral("A|*.a;*.b")), QStringList{QStringLiteral("A (*.a *.b)")});
    EXPECT_TRUE(NameFiltersFromList(QStringLiteral("A")).isEmpty());
    EXPECT_TRUE(NameFiltersFromList(QString()).isEmpty());
}

}  // namespace
}  // namespace zelba
