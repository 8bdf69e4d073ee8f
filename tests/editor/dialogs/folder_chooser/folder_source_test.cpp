// The real disk behind the folder tree: which entries count as folders, what creating a
// folder reports, the desktop folder and the working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/dialogs/folder_chooser/folder_source.h"
#include "editor/shared/file_name_bytes.h"

namespace zelba {
namespace {

void MakeFile(const QString& path)
{
    QFile file(path);
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // after a failure here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(DiskFolderSourceTest, FoldersHiddenOnesAndLinksToFoldersAreListedFilesNever)
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("Shows/Demo")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".hidden")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("With Space")));
    MakeFile(dir.filePath(QStringLiteral("notes.txt")));
    MakeFile(dir.filePath(QStringLiteral(".profile")));
    // Three links: one to a folder, one to nothing, one to a file; only the one to a folder is
    // listed.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Shows")), dir.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("notes.txt")), dir.filePath(QStringLiteral("filelink"))));

    DiskFolderSource disk({temp.path()}, temp.path());
    // The folder is given with a final slash, and the listing must still work; the names are
    // sorted so the check does not depend on listing order.
    QStringList names = disk.SubfolderNames(temp.path() + u'/');
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral(".hidden"), QStringLiteral("Shows"), QStringLiteral("With Space"),
                                  QStringLiteral("link")}));
    EXPECT_EQ(disk.SubfolderNames(dir.filePath(QStringLiteral("Shows"))), QStringList{QStringLiteral("Demo")});
    // A folder of files only, a file, and a folder that is not there hold no folders.
    EXPECT_TRUE(disk.SubfolderNames(dir.filePath(QStringLiteral("Shows/Demo"))).isEmpty());
    // A file and a path that does not exist give an empty list rather than an error.
    EXPECT_TRUE(disk.SubfolderNames(dir.filePath(QStringLiteral("notes.txt"))).isEmpty());
    EXPECT_TRUE(disk.SubfolderNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// A name in another encoding (here Latin-1) is listed beside a UTF-8 name of the same
// letters, and keeps its bytes: the folder can be opened and a folder made in it.
TEST(DiskFolderSourceTest, AFolderWhoseNameIsNotUtf8IsListedOpenedAndWrittenIn)
{
    QTemporaryDir temp;
    const QByteArray base = QFile::encodeName(temp.path());
    // Two folders with the same letters: one name in Latin-1 bytes, one in UTF-8.
    ASSERT_EQ(::mkdir((base + "/caf\xe9").constData(), 0700), 0);
    ASSERT_EQ(::mkdir((base + "/caf\xc3\xa9").constData(), 0700), 0);
    ASSERT_EQ(::mkdir((base + "/caf\xe9/inside").constData(), 0700), 0);

    DiskFolderSource disk({temp.path()}, temp.path());
    QStringList names = disk.SubfolderNames(temp.path());
    names.sort();
    const QString latin1 = DecodeFileName("caf\xe9");
    // The UTF-8 name decodes to the letters themselves; the Latin-1 one decodes to different text,
    // so both appear as separate entries.
    EXPECT_EQ(names, (QStringList{QStringLiteral("caf\u00e9"), latin1}));
    const QString folder = temp.path() + u'/' + latin1;
    EXPECT_EQ(disk.SubfolderNames(folder), QStringList{QStringLiteral("inside")});
    // Making a folder through the decoded name reaches the folder with the original bytes.
    EXPECT_EQ(disk.CreateFolder(folder + QStringLiteral("/New")), FolderCreation::Created);
    // Removing by raw bytes succeeds only if New was made inside the Latin-1 folder.
    EXPECT_EQ(::rmdir((base + "/caf\xe9/New").constData()), 0);
    // QTemporaryDir cannot see such a name to remove it.
    EXPECT_EQ(::rmdir((base + "/caf\xe9/inside").constData()), 0);
    EXPECT_EQ(::rmdir((base + "/caf\xe9").constData()), 0);
}

TEST(DiskFolderSourceTest, CreatingAFolderSaysWhyItFailed)
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    MakeFile(dir.filePath(QStringLiteral("file")));
    DiskFolderSource disk({temp.path()}, temp.path());
    const struct {
        QString path;
        FolderCreation outcome;
    } cases[] = {
        {dir.filePath(QStringLiteral("New")), FolderCreation::Created},
        {dir.filePath(QStringLiteral("New")), FolderCreation::AlreadyExists},
        {dir.filePath(QStringLiteral("file")), FolderCreation::AlreadyExists},
        {dir.filePath(QStringLiteral("missing/New")), FolderCreation::ParentMissing},
        {dir.filePath(QStringLiteral("file/New")), FolderCreation::ParentMissing},
        {dir.filePath(QString(300, u'n')), FolderCreation::NameTooLong},
    };
    // The cases run in order: the first makes New and the second finds it; a file of that name
    // also counts as existing; a missing parent or a file as parent gives ParentMissing; 300
    // characters is too long.
    for (const auto& c : cases) {
        EXPECT_EQ(disk.CreateFolder(c.path), c.outcome) << c.path.toStdString();
    }
    // New is still a folder after the second attempt found it.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("New"))).isDir());
}

TEST(DiskFolderSourceTest, SystemErrorsBecomeOutcomes)
{
    const struct {
        int error;
        FolderCreation outcome;
    } cases[] = {
        {0, FolderCreation::Created},          {EEXIST, FolderCreation::AlreadyExists},
        {EACCES, FolderCreation::AccessDenied}, {EPERM, FolderCreation::AccessDenied},
        {EROFS, FolderCreation::ReadOnlyFileSystem}, {ENAMETOOLONG, FolderCreation::NameTooLong},
        {ENOENT, FolderCreation::ParentMissing}, {ENOTDIR, FolderCreation::ParentMissing},
        {ENOSPC, FolderCreation::Failed},       {EDQUOT, FolderCreation::Failed},
    };
    for (const auto& c : cases) {
        // EACCES and EPERM both mean access denied, ENOENT and ENOTDIR a missing parent; errors
        // with no outcome of their own, such as ENOSPC and EDQUOT, become Failed, and 0 is
        // Created.
        EXPECT_EQ(FolderCreationFromErrno(c.error), c.outcome) << c.error;
    }
}

TEST(DiskFolderSourceTest, TheDesktopFolderOrTheHomeFolderWhenThereIsNone)
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("home/Desktop")));
    MakeFile(dir.filePath(QStringLiteral("home/File")));
    const QString home = dir.filePath(QStringLiteral("home"));
    // An existing desktop folder is returned without its final slash.
    EXPECT_EQ(DesktopOrHome(home + QStringLiteral("/Desktop/"), home), home + QStringLiteral("/Desktop"));
    // A desktop that does not exist, that is a file, or that is empty falls back to home.
    EXPECT_EQ(DesktopOrHome(home + QStringLiteral("/Schreibtisch"), home), home);
    EXPECT_EQ(DesktopOrHome(home + QStringLiteral("/File"), home), home);
    EXPECT_EQ(DesktopOrHome(QString(), home), home);
}

TEST(DiskFolderSourceTest, TheUsersMachineListsTheRootFirstAndOnlyFolders)
{
    // The default source reads the machine the tests run on.
    const DiskFolderSource disk;
    QStringList roots = disk.DriveRoots();
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.first(), QStringLiteral("/"));
    // removeDuplicates returns how many it removed, so 0 means each root is listed once.
    EXPECT_EQ(roots.removeDuplicates(), 0);
    for (const QString& root : roots) {
        EXPECT_TRUE(QFileInfo(root).isDir()) << root.toStdString();
        // Roots under /proc or /sys must not be offered as drives.
        EXPECT_FALSE(root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")))
            << root.toStdString();
    }
    EXPECT_TRUE(QFileInfo(disk.DesktopPath()).isDir());
}

}  // namespace
}  // namespace zelba
