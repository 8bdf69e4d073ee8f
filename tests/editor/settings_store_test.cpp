// The editor's settings store: sections of text and integer values with defaults, kept
// in an INI file across instances.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "editor/settings_store.h"

namespace zelba {
namespace {

TEST(SettingsStoreTest, ValuesReadBackAcrossInstancesAndMissingOnesGiveTheDefault)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ZelbaMaker.ini"));
    {
        SettingsStore store(path);
        store.PutText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER"), QStringLiteral("/home/ana/Shows/Zürich"));
        store.PutInt(QStringLiteral("SETTINGS"), QStringLiteral("DI_SHOWIMAGEINFO"), 1);
        store.PutText(QStringLiteral("Recent File List"), QStringLiteral("File1"), QStringLiteral("/a/ZELBA.ZLB"));
        store.PutText(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), QStringLiteral("wide"));
    }
    SettingsStore store(path);
    EXPECT_EQ(store.GetText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER")), QStringLiteral("/home/ana/Shows/Zürich"));
    EXPECT_EQ(store.GetInt(QStringLiteral("SETTINGS"), QStringLiteral("DI_SHOWIMAGEINFO"), 0), 1);
    EXPECT_EQ(store.GetText(QStringLiteral("Recent File List"), QStringLiteral("File1")), QStringLiteral("/a/ZELBA.ZLB"));
    // Missing values, and an integer that holds none, read as the default.
    EXPECT_EQ(store.GetText(QStringLiteral("CONTACTINFO"), QStringLiteral("LINE1"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(store.GetInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 10), 10);
    EXPECT_EQ(store.GetInt(QStringLiteral("SETTINGS"), QStringLiteral("NONE"), 7), 7);
    // Sections and keys stay apart: the same key in another section is another value.
    EXPECT_EQ(store.GetInt(QStringLiteral("PROJECT"), QStringLiteral("DI_SHOWIMAGEINFO"), 0), 0);
}

TEST(SettingsStoreTest, TheUserStoreLivesUnderTheConfigFolder)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    {
        SettingsStore store;
        EXPECT_EQ(store.FilePath(), folder.filePath(QStringLiteral("Halvorsoft/ZelbaMaker.ini")));
        store.PutText(QStringLiteral("SETTINGS"), QStringLiteral("APP_PATH"), QStringLiteral("/opt/zelba"));
    }
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Halvorsoft/ZelbaMaker.ini"))));
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zelba
