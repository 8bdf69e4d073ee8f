// What a portable player takes from its own folder: Qt's plugins and the sound font.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <set>
#include <string>

#include "player/portable_folder.h"

namespace zelba {
namespace {

// The user's font wins when it is a non-empty path, even if it is not among the existing files.
// Empty and null both mean no user font. Next comes "zelba-lib/gm.sf2" in the program's folder,
// then TimGM6mb.sf2 before default-GM.sf2. With no program folder the bundled font is skipped, and
// with no file at all the result is empty.
TEST(PortableFolderTest, TheSoundFontIsTheUsersThenTheBundledThenTheSystems)
{
    const std::string bundled = "/show/zelba-lib/gm.sf2";
    const std::string system = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    const std::string other = "/usr/share/sounds/sf2/default-GM.sf2";
    struct Case {
        const char* user;
        std::string programFolder;
        std::set<std::string> files;
        std::string expected;
    };
    const Case cases[] = {
        {"/home/ana/piano.sf2", "/show", {bundled, system}, "/home/ana/piano.sf2"},
        {"", "/show", {bundled, system}, bundled},
        {nullptr, "/show", {bundled, system}, bundled},
        {nullptr, "/show", {system, other}, system},
        {nullptr, "/show", {other}, other},
        {nullptr, "", {bundled, system}, system},
        {nullptr, "/show", {}, ""},
    };
    for (const Case& c : cases) {
        // Stands in for the file test: a path counts only when the case lists it.
        const auto isFile = [&c](const std::string& path) { return c.files.count(path) > 0; };
        EXPECT_EQ(SoundFontToUse(c.user, c.programFolder, isFile), c.expected) << c.expected;
    }
}

// Without a zelba-lib/plugins/platforms folder, or with an empty folder name, no plugin folder is
// given.
TEST(PortableFolderTest, PluginsAreTakenOnlyFromAPortablePlayersFolder)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    EXPECT_EQ(BundledPluginFolder(path), "");
    EXPECT_EQ(BundledPluginFolder(""), "");
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("zelba-lib/plugins/platforms"))));
    EXPECT_EQ(BundledPluginFolder(path), path + "/zelba-lib/plugins");
}

// The test program is named player_tests, so the folder found must hold it.
TEST(PortableFolderTest, TheRunningProgramsFolderHoldsThisTest)
{
    const std::string folder = RunningProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(QDir(QString::fromStdString(folder)).exists(QStringLiteral("player_tests")));
}

}  // namespace
}  // namespace zelba
