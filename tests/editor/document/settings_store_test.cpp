// The editor's settings store: sections of text and integer values with defaults, kept
// in an INI file across instances.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/document/settings_store.h"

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

// A settings file that is a named pipe nobody writes to must not stop the editor from
// starting: the store reads nothing from it, works for the run, and leaves the pipe alone.
// (QSettings finds the user's folder once per process, so the store is given the path.)
TEST(SettingsStoreTest, ANamedPipeInPlaceOfTheFileIsNeverRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ZelbaMaker.ini"));
    const QByteArray pipe = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);

    auto run = std::async(std::launch::async, [path] {
        SettingsStore store(path);
        const QString folder = store.GetText(QStringLiteral("PROJECT"), QStringLiteral("FOLDER"), QStringLiteral("-"));
        store.PutInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 12);
        const int grid = store.GetInt(QStringLiteral("SETTINGS"), QStringLiteral("GRID"), 10);
        store.Flush();
        return std::make_pair(grid, folder);
    });
    if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Blocked on the pipe: a writer that closes at once ends the read, so the test ends.
        const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
        FAIL() << "the settings store blocked on a named pipe";
    }
    const auto [grid, project] = run.get();
    EXPECT_EQ(grid, 12);
    EXPECT_EQ(project, QStringLiteral("-"));
    struct stat status {};
    ASSERT_EQ(::stat(pipe.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

}  // namespace
}  // namespace zelba
