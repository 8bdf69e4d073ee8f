// Copying files into a project folder: the chunked copy, the import of a chosen file
// (inside the folder, elsewhere, a bare name), and where the player is copied from.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

#include "editor/document/project_files.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

namespace zelba {
namespace {

using test::ReadBytes;
using test::WriteBytes;

QByteArray Pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    }
    return bytes;
}

class ProjectFilesTest : public ::testing::Test {
protected:
    QString Path(const QString& relative) const { return root_.filePath(relative); }

    QTemporaryDir root_;
};

TEST_F(ProjectFilesTest, CopyTakesEveryChunkAndKeepsTheProgramExecutable)
{
    // 3 chunks of 4048 and a rest: every byte arrives in order.
    const QByteArray content = Pattern(3 * 4048 + 17);
    WriteBytes(Path(QStringLiteral("editor/zelba")), content);
    QFile::setPermissions(Path(QStringLiteral("editor/zelba")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(Path(QStringLiteral("show")));
    // An older, longer copy in the target is replaced, not overlaid.
    WriteBytes(Path(QStringLiteral("show/zelba")), Pattern(20000));

    ASSERT_TRUE(CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("editor")), Path(QStringLiteral("show"))));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("show/zelba"))), content);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("show/zelba"))).isExecutable());
}

TEST_F(ProjectFilesTest, CopyFailsWithoutHarm)
{
    WriteBytes(Path(QStringLiteral("editor/zelba")), "player");
    WriteBytes(Path(QStringLiteral("editor/empty.mp3")), QByteArray());
    QDir().mkpath(Path(QStringLiteral("show")));
    WriteBytes(Path(QStringLiteral("notafolder")), "x");

    // Missing source.
    EXPECT_FALSE(CopyFileInto(QStringLiteral("missing"), Path(QStringLiteral("editor")), Path(QStringLiteral("show"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("show/missing"))));
    // A project folder that is the editor's folder: the player is not copied onto itself.
    EXPECT_FALSE(CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("editor")), Path(QStringLiteral("editor"))));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("editor/zelba"))), QByteArray("player"));
    // The same folder reached another way is the same file too.
    EXPECT_FALSE(CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("editor")),
                              Path(QStringLiteral("show/../editor"))));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("editor/zelba"))), QByteArray("player"));
    // A target folder that cannot hold files: the system says why.
    const FileCopyOutcome notAFolder =
        CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("editor")), Path(QStringLiteral("notafolder")));
    EXPECT_EQ(notAFolder.result, FileCopyOutcome::Result::kFailed);
    EXPECT_EQ(notAFolder.reason, QString::fromStdString(std::generic_category().message(ENOTDIR)));
    // An empty file is copied as it is.
    EXPECT_TRUE(CopyFileInto(QStringLiteral("empty.mp3"), Path(QStringLiteral("editor")), Path(QStringLiteral("show"))));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("show/empty.mp3"))).isFile());
}

// A copy cut short by a full disk leaves the target as it was and no temporary file.
TEST_F(ProjectFilesTest, ACopyThatFailsLeavesNoPartialFile)
{
    const QByteArray player = Pattern(64 * 1024);
    WriteBytes(Path(QStringLiteral("editor/zelba")), player);
    QFile::setPermissions(Path(QStringLiteral("editor/zelba")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteBytes(Path(QStringLiteral("show/zelba")), "older player");
    FileCopyOutcome outcome;
    {
        test::FileSizeLimit fullDisk(16 * 1024);
        outcome = CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("editor")), Path(QStringLiteral("show")));
    }
    EXPECT_EQ(outcome.result, FileCopyOutcome::Result::kFailed);
    EXPECT_EQ(outcome.reason, QString::fromStdString(std::generic_category().message(EFBIG)));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("show/zelba"))), QByteArray("older player"));
    EXPECT_EQ(QDir(Path(QStringLiteral("show"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("zelba")});

    // With room, the same copy arrives whole and executable.
    ASSERT_TRUE(CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("editor")), Path(QStringLiteral("show"))));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("show/zelba"))), player);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("show/zelba"))).isExecutable());
}

// A symbolic link where the copy goes is replaced by the copy; the file it points to is
// never written.
TEST_F(ProjectFilesTest, ALinkAtTheTargetIsReplacedNotWrittenThrough)
{
    WriteBytes(Path(QStringLiteral("editor/zelba")), "player");
    WriteBytes(Path(QStringLiteral("elsewhere/precious")), "keep me");
    QDir().mkpath(Path(QStringLiteral("show")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("elsewhere/precious")), Path(QStringLiteral("show/zelba"))));

    ASSERT_TRUE(CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("editor")), Path(QStringLiteral("show"))));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("elsewhere/precious"))), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(Path(QStringLiteral("show/zelba"))).isSymLink());
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("show/zelba"))), QByteArray("player"));
}

// The progress is told after every chunk, up to the whole size; a cancel leaves the
// target as it was (a link there too) and no temporary file, and an import gives false.
TEST_F(ProjectFilesTest, ACopyTellsItsProgressAndACancelLeavesNothing)
{
    const QByteArray sound = Pattern(5 * 4048 + 100);
    WriteBytes(Path(QStringLiteral("music/song.mp3")), sound);
    QDir().mkpath(Path(QStringLiteral("show")));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    const CopyProgress record = [&told](std::uint64_t copied, std::uint64_t total) {
        told.emplace_back(copied, total);
        return true;
    };
    ASSERT_TRUE(CopyFileInto(QStringLiteral("song.mp3"), Path(QStringLiteral("music")), Path(QStringLiteral("show")),
                             record));
    const std::uint64_t size = static_cast<std::uint64_t>(sound.size());
    ASSERT_EQ(told.size(), 7u);  // before the first chunk, then after each of the six
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i], std::make_pair(std::min<std::uint64_t>(i * 4048, size), size)) << i;
    }
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("show/song.mp3"))), sound);

    WriteBytes(Path(QStringLiteral("elsewhere/older.mp3")), "older sound");
    struct Case {
        const char* what;
        int stopAt;  // the call that answers false
        bool link;   // the target is a link to elsewhere/older.mp3, else a file "older sound"
    };
    for (const Case c : {Case{"at once", 0, false}, Case{"midway", 3, false}, Case{"at the last chunk", 6, true}}) {
        const QString target = Path(QStringLiteral("show/song.mp3"));
        QFile::remove(target);
        if (c.link) {
            ASSERT_TRUE(QFile::link(Path(QStringLiteral("elsewhere/older.mp3")), target));
        } else {
            WriteBytes(target, "older sound");
        }
        int calls = 0;
        const CopyProgress stop = [&calls, c](std::uint64_t, std::uint64_t) { return calls++ < c.stopAt; };
        const FileCopyOutcome outcome =
            CopyFileInto(QStringLiteral("song.mp3"), Path(QStringLiteral("music")), Path(QStringLiteral("show")), stop);
        EXPECT_EQ(outcome.result, FileCopyOutcome::Result::kCancelled) << c.what;
        EXPECT_EQ(calls, c.stopAt + 1) << c.what;
        EXPECT_EQ(QFileInfo(target).isSymLink(), c.link) << c.what;
        EXPECT_EQ(ReadBytes(target), QByteArray("older sound")) << c.what;
        EXPECT_EQ(QDir(Path(QStringLiteral("show"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("song.mp3")})
            << c.what;
    }
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("elsewhere/older.mp3"))), QByteArray("older sound"));

    QString relative = QStringLiteral("before");
    FileCopyOutcome copy;
    EXPECT_FALSE(ImportIntoProjectFolder(Path(QStringLiteral("music/song.mp3")), Path(QStringLiteral("show")),
                                         QString(), relative, &copy,
                                         [](std::uint64_t, std::uint64_t) { return false; }));
    EXPECT_EQ(copy.result, FileCopyOutcome::Result::kCancelled);
    EXPECT_EQ(relative, QString());
}

TEST_F(ProjectFilesTest, ImportNamesTheFileBelowTheProjectFolder)
{
    const QString show = Path(QStringLiteral("show"));
    const QString editor = Path(QStringLiteral("editor"));
    WriteBytes(Path(QStringLiteral("show/music/intro.mp3")), "in");
    WriteBytes(Path(QStringLiteral("music/song.mp3")), "song");
    WriteBytes(Path(QStringLiteral("showx/other.mp3")), "other");
    WriteBytes(Path(QStringLiteral("editor/bare.mp3")), "bare");
    WriteBytes(Path(QStringLiteral("beside.mp3")), "beside");

    struct Case {
        QString file;
        bool result;
        QString relative;
        QString copiedTo;  // empty: nothing copied
    };
    const Case cases[] = {
        // Inside the folder: named below it, not copied.
        {show + QStringLiteral("/music/intro.mp3"), true, QStringLiteral("music/intro.mp3"), QString()},
        // Elsewhere: copied into the folder.
        {Path(QStringLiteral("music/song.mp3")), true, QStringLiteral("song.mp3"), QStringLiteral("show/song.mp3")},
        // A folder whose name only begins like the project folder's is elsewhere.
        {Path(QStringLiteral("showx/other.mp3")), true, QStringLiteral("other.mp3"), QStringLiteral("show/other.mp3")},
        // A way out of the folder through ".." is elsewhere too.
        {show + QStringLiteral("/../beside.mp3"), true, QStringLiteral("beside.mp3"), QStringLiteral("show/beside.mp3")},
        // A bare name comes from the editor's folder.
        {QStringLiteral("bare.mp3"), true, QStringLiteral("bare.mp3"), QStringLiteral("show/bare.mp3")},
        // A file that is nowhere: its name, but false.
        {Path(QStringLiteral("music/gone.mp3")), false, QStringLiteral("gone.mp3"), QString()},
        {QString(), false, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString relative = QStringLiteral("stale");
        EXPECT_EQ(ImportIntoProjectFolder(c.file, show, editor, relative), c.result);
        EXPECT_EQ(relative, c.relative);
        if (!c.copiedTo.isEmpty()) {
            EXPECT_EQ(ReadBytes(Path(c.copiedTo)), ReadBytes(c.file.contains(QLatin1Char('/')) ? c.file : editor + QLatin1Char('/') + c.file));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("show/intro.mp3"))));
}

TEST_F(ProjectFilesTest, ThePlayerComesFromTheEditorsFolderOrTheBuildTree)
{
    const QString editor = Path(QStringLiteral("build/src/editor"));
    QDir().mkpath(editor);
    // Neither place holds it: the editor's folder all the same (the copy then fails).
    EXPECT_EQ(PlayerSourceFolder(editor), editor);
    // The build tree: src/player beside src/editor.
    WriteBytes(Path(QStringLiteral("build/src/player/zelba")), "player");
    EXPECT_EQ(PlayerSourceFolder(editor), Path(QStringLiteral("build/src/player")));
    // An editor with the player beside it: that one wins over the plain build-tree player.
    WriteBytes(Path(QStringLiteral("build/src/editor/zelba")), "beside");
    EXPECT_EQ(PlayerSourceFolder(editor), editor);
    // The build tree's portable player wins over both.
    WriteBytes(Path(QStringLiteral("build/src/player/portable/zelba")), "portable");
    EXPECT_EQ(PlayerSourceFolder(editor), Path(QStringLiteral("build/src/player/portable")));
}

TEST_F(ProjectFilesTest, AnInstalledEditorCopiesTheInstalledPortablePlayer)
{
    // <prefix>/bin holds the system's player too; the portable one is the one to hand on.
    const QString bin = Path(QStringLiteral("usr/bin"));
    WriteBytes(bin + QStringLiteral("/zelba"), "system player");
    EXPECT_EQ(PlayerSourceFolder(bin), bin);
    WriteBytes(Path(QStringLiteral("usr/lib/zelba/portable/zelba")), "portable");
    EXPECT_EQ(PlayerSourceFolder(bin), Path(QStringLiteral("usr/lib/zelba/portable")));
}

TEST_F(ProjectFilesTest, APortablePlayerIsCopiedWithItsLibraryFolder)
{
    const QString portable = Path(QStringLiteral("portable"));
    const QByteArray player = Pattern(9000);
    WriteBytes(portable + QStringLiteral("/zelba"), player);
    QFile::setPermissions(portable + QStringLiteral("/zelba"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList libraryFiles = {QStringLiteral("zelba-lib/libQt6Core.so.6"), QStringLiteral("zelba-lib/gm.sf2"),
                                      QStringLiteral("zelba-lib/plugins/platforms/libqxcb.so"),
                                      QStringLiteral("zelba-lib/plugins/imageformats/libqjpeg.so")};
    for (const QString& file : libraryFiles) {
        WriteBytes(portable + u'/' + file, file.toUtf8());
    }
    // Left from an older copy: a shorter library and a link where a plugin goes.
    WriteBytes(Path(QStringLiteral("show/zelba-lib/libQt6Core.so.6")), "old");
    WriteBytes(Path(QStringLiteral("elsewhere/precious")), "keep me");
    QDir().mkpath(Path(QStringLiteral("show/zelba-lib/plugins/platforms")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("elsewhere/precious")),
                            Path(QStringLiteral("show/zelba-lib/plugins/platforms/libqxcb.so"))));

    const FileCopyOutcome copy = CopyPlayerInto(portable, Path(QStringLiteral("show")));
    ASSERT_EQ(copy.result, FileCopyOutcome::Result::kCopied) << copy.reason.toStdString();
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("show/zelba"))), player);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("show/zelba"))).isExecutable());
    for (const QString& file : libraryFiles) {
        EXPECT_EQ(ReadBytes(Path(QStringLiteral("show/") + file)), file.toUtf8()) << file.toStdString();
    }
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("elsewhere/precious"))), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(Path(QStringLiteral("show/zelba-lib/plugins/platforms/libqxcb.so"))).isSymLink());

    // Copied again onto itself (a project in the portable folder): nothing is touched.
    EXPECT_EQ(CopyPlayerInto(portable, portable).result, FileCopyOutcome::Result::kSameFile);
    // A plain player has no library folder: only the player is copied.
    WriteBytes(Path(QStringLiteral("plain/zelba")), "plain");
    EXPECT_EQ(CopyPlayerInto(Path(QStringLiteral("plain")), Path(QStringLiteral("other"))).result,
              FileCopyOutcome::Result::kFailed);  // the project folder must exist
    QDir().mkpath(Path(QStringLiteral("other")));
    ASSERT_TRUE(CopyPlayerInto(Path(QStringLiteral("plain")), Path(QStringLiteral("other"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("other/zelba-lib"))));
    // A library that cannot be written fails the whole copy.
    WriteBytes(Path(QStringLiteral("blocked/zelba-lib")), "a file where the folder goes");
    EXPECT_EQ(CopyPlayerInto(portable, Path(QStringLiteral("blocked"))).result, FileCopyOutcome::Result::kFailed);
}

// The device and inode of a file, not following a link; {0, 0} when it is missing.
std::pair<dev_t, ino_t> FileIdentity(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return {0, 0};
    }
    return {info.st_dev, info.st_ino};
}

// Every name in `folder` and below, relative to it, sorted.
QStringList NamesBelow(const QString& folder)
{
    QStringList names;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        names << QDir(folder).relativeFilePath(entries.next());
    }
    names.sort();
    return names;
}

// A portable player in `folder`: the program and a library folder with a plugin.
QStringList MakePortablePlayer(const QString& folder)
{
    const QStringList files = {QStringLiteral("zelba"), QStringLiteral("zelba-lib/libQt6Core.so.6"),
                               QStringLiteral("zelba-lib/plugins/platforms/libqxcb.so")};
    for (const QString& file : files) {
        WriteBytes(folder + u'/' + file, file.toUtf8());
    }
    QFile::setPermissions(folder + QStringLiteral("/zelba"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return files;
}

TEST_F(ProjectFilesTest, APortablePlayerOnTheProjectsFileSystemIsLinkedNotCopied)
{
    const QString portable = Path(QStringLiteral("portable"));
    const QString show = Path(QStringLiteral("show"));
    const QStringList files = MakePortablePlayer(portable);
    // Left from before: an older player, and a link where a library goes.
    WriteBytes(show + QStringLiteral("/zelba"), "older player");
    WriteBytes(Path(QStringLiteral("elsewhere/precious")), "keep me");
    QDir().mkpath(show + QStringLiteral("/zelba-lib"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("elsewhere/precious")), show + QStringLiteral("/zelba-lib/libQt6Core.so.6")));

    ASSERT_EQ(CopyPlayerInto(portable, show).result, FileCopyOutcome::Result::kCopied);
    for (const QString& file : files) {
        EXPECT_EQ(FileIdentity(show + u'/' + file), FileIdentity(portable + u'/' + file)) << file.toStdString();
    }
    EXPECT_TRUE(QFileInfo(show + QStringLiteral("/zelba")).isExecutable());
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("elsewhere/precious"))), QByteArray("keep me"));
    // No temporary name is left behind, now or after linking onto the same links again.
    const QStringList expected = {QStringLiteral("zelba"), QStringLiteral("zelba-lib"),
                                  QStringLiteral("zelba-lib/libQt6Core.so.6"), QStringLiteral("zelba-lib/plugins"),
                                  QStringLiteral("zelba-lib/plugins/platforms"),
                                  QStringLiteral("zelba-lib/plugins/platforms/libqxcb.so")};
    EXPECT_EQ(NamesBelow(show), expected);
    EXPECT_EQ(CopyPlayerInto(portable, show).result, FileCopyOutcome::Result::kSameFile);
    EXPECT_EQ(NamesBelow(show), expected);

    // A later player put into the project replaces its link and leaves the source alone.
    WriteBytes(Path(QStringLiteral("newer/zelba")), "newer player");
    ASSERT_TRUE(CopyFileInto(QStringLiteral("zelba"), Path(QStringLiteral("newer")), show));
    EXPECT_EQ(ReadBytes(show + QStringLiteral("/zelba")), QByteArray("newer player"));
    EXPECT_EQ(ReadBytes(portable + QStringLiteral("/zelba")), QByteArray("zelba"));
}

TEST_F(ProjectFilesTest, APortablePlayerOnAnotherFileSystemIsCopied)
{
    QTemporaryDir memory(QStringLiteral("/dev/shm/zelba-project-XXXXXX"));
    if (!memory.isValid() || FileIdentity(memory.path()).first == FileIdentity(root_.path()).first) {
        GTEST_SKIP() << "no second file system in /dev/shm";
    }
    const QString portable = Path(QStringLiteral("portable"));
    const QStringList files = MakePortablePlayer(portable);

    ASSERT_EQ(CopyPlayerInto(portable, memory.path()).result, FileCopyOutcome::Result::kCopied);
    for (const QString& file : files) {
        const QString copy = memory.filePath(file);
        EXPECT_EQ(ReadBytes(copy), file.toUtf8()) << file.toStdString();
        EXPECT_NE(FileIdentity(copy), FileIdentity(portable + u'/' + file)) << file.toStdString();
    }
    EXPECT_TRUE(QFileInfo(memory.filePath(QStringLiteral("zelba"))).isExecutable());
}

TEST(ProjectPathTest, FolderAndNameCutAtTheLastSeparator)
{
    EXPECT_EQ(FolderOfPath(QStringLiteral("/home/ana/Show/ZELBA.ZLB")), QStringLiteral("/home/ana/Show"));
    EXPECT_EQ(NameOfPath(QStringLiteral("/home/ana/Show/ZELBA.ZLB")), QStringLiteral("ZELBA.ZLB"));
    EXPECT_EQ(FolderOfPath(QStringLiteral("C:\\Show\\ZELBA.ZLB")), QStringLiteral("C:\\Show"));
    EXPECT_EQ(NameOfPath(QStringLiteral("C:\\Show\\ZELBA.ZLB")), QStringLiteral("ZELBA.ZLB"));
    // A separator at the first place does not count.
    EXPECT_EQ(FolderOfPath(QStringLiteral("/ZELBA.ZLB")), QString());
    EXPECT_EQ(NameOfPath(QStringLiteral("/ZELBA.ZLB")), QStringLiteral("/ZELBA.ZLB"));
    EXPECT_EQ(FolderOfPath(QStringLiteral("ZELBA.ZLB")), QString());
    EXPECT_EQ(WithoutTrailingSeparator(QStringLiteral("/home/ana/Show//")), QStringLiteral("/home/ana/Show"));
    EXPECT_EQ(WithoutTrailingSeparator(QStringLiteral("/")), QStringLiteral("/"));
}

}  // namespace
}  // namespace zelba
