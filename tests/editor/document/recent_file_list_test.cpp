// The recently-used archives: eight at most, newest first, kept as "File1".."File8".
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "editor/document/recent_file_list.h"
#include "editor/document/settings_store.h"

namespace zelba {
namespace {

QString Archive(int n)
{
    return QStringLiteral("/shows/%1/ZELBA.ZLB").arg(n);
}

TEST(RecentFileListTest, KeepsTheEightNewestFirstAndStoresThem)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("ZelbaMaker.ini"));
    {
        SettingsStore store(ini);
        RecentFileList list(store);
        for (int n = 1; n <= 10; ++n) {
            list.Add(Archive(n));
        }
        // Opening an older one again moves it to the top without a duplicate.
        list.Add(Archive(5));
        const QStringList expected{Archive(5), Archive(10), Archive(9), Archive(8),
                                   Archive(7), Archive(6),  Archive(4), Archive(3)};
        EXPECT_EQ(list.Entries(), expected);
    }
    SettingsStore store(ini);
    EXPECT_EQ(store.GetText(QStringLiteral("Recent File List"), QStringLiteral("File1")), Archive(5));
    EXPECT_EQ(store.GetText(QStringLiteral("Recent File List"), QStringLiteral("File8")), Archive(3));
    RecentFileList list(store);
    ASSERT_EQ(list.Entries().size(), 8);
    list.Remove(0);
    list.Remove(0);
    EXPECT_EQ(list.Entries().first(), Archive(9));
    // The dropped places are emptied in the store, so a restart does not bring them back.
    EXPECT_EQ(RecentFileList(store).Entries().size(), 6);
    EXPECT_EQ(store.GetText(QStringLiteral("Recent File List"), QStringLiteral("File7")), QString());
}

}  // namespace
}  // namespace zelba
