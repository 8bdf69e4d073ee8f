// Writing an archive replaces the file whole or not at all, and says which happened.
#include "show/show_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "show/atomic_file_writer.h"
#include "show_test_support.h"

namespace zelba {
namespace {

using test::ReadWholeFile;
using test::TempFolder;

class AtomicWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target_ = folder_.Path("ZELBA.ZLB");
        const std::string content(5000, 'p');
        ASSERT_TRUE(archive_.AddMemory("pic.bmp", content.data(), content.size()));
        ASSERT_TRUE(archive_.OpenForWrite(target_, "010007"));
        archive_.WriteAll();
        ASSERT_TRUE(archive_.Close());
        previous_ = ReadWholeFile(target_);
        ASSERT_EQ(previous_.size(), 96u + 5120u);
        ASSERT_TRUE(archive_.AddMemory("ZELBA.INI", "[SHOW]", 6));
    }

    TempFolder folder_;
    std::string target_;
    std::string previous_;
    ShowArchive archive_;
};

TEST_F(AtomicWriteTest, TargetIsUntouchedUntilClose)
{
    ASSERT_TRUE(archive_.OpenForWrite(target_, "010008"));
    archive_.WriteAll();
    EXPECT_EQ(ReadWholeFile(target_), previous_);
    ASSERT_TRUE(archive_.Close());
    EXPECT_EQ(ReadWholeFile(target_).size(), previous_.size() + 48 + 256);
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("ZELBA.ZLB"));
}

TEST_F(AtomicWriteTest, AbandonedWriteKeepsPreviousArchiveAndLeavesNoTemporaryFile)
{
    // Abandoned by Reset, by a second OpenForWrite, or by destroying the archive.
    ASSERT_TRUE(archive_.OpenForWrite(target_, "010008"));
    archive_.WriteAll();
    archive_.Reset();
    EXPECT_EQ(ReadWholeFile(target_), previous_);
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("ZELBA.ZLB"));

    {
        ShowArchive other;
        ASSERT_TRUE(other.AddMemory("x.bmp", "x", 1));
        ASSERT_TRUE(other.OpenForWrite(target_, "010008"));
        other.WriteAll();
        ASSERT_TRUE(other.OpenForWrite(folder_.Path("other.zlb"), "010008"));
    }
    EXPECT_EQ(ReadWholeFile(target_), previous_);
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("ZELBA.ZLB"));
}

TEST_F(AtomicWriteTest, CloseWithoutWriteAllFailsAndKeepsPreviousArchive)
{
    ASSERT_TRUE(archive_.OpenForWrite(target_, "010008"));
    EXPECT_FALSE(archive_.Close());
    EXPECT_TRUE(archive_.WriteFailed());
    EXPECT_EQ(ReadWholeFile(target_), previous_);
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("ZELBA.ZLB"));
}

TEST_F(AtomicWriteTest, FolderThatCannotBeWrittenFailsOpen)
{
    const std::string path = folder_.Path("no-such-folder/ZELBA.ZLB");
    EXPECT_FALSE(archive_.OpenForWrite(path, "010008"));
    EXPECT_TRUE(archive_.WriteFailed());
    archive_.WriteAll();  // does nothing
    EXPECT_FALSE(archive_.Close());
    // The version tag is recorded even so.
    EXPECT_EQ(archive_.VersionTag(), "010008  ");
}

TEST_F(AtomicWriteTest, KeepsPermissionsOfReplacedFile)
{
    ASSERT_EQ(::chmod(target_.c_str(), 0640), 0);
    ASSERT_TRUE(archive_.OpenForWrite(target_, "010008"));
    archive_.WriteAll();
    ASSERT_TRUE(archive_.Close());
    struct stat info {};
    ASSERT_EQ(::stat(target_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A write that fails half-way (here: the file size limit is hit) is reported by Close and
// leaves the previous archive byte for byte. Runs in a child so the limit stays there.
TEST_F(AtomicWriteTest, FailedWriteIsReportedAndKeepsPreviousArchive)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool opened = archive_.OpenForWrite(target_, "010008");
        archive_.WriteAll();
        const bool closed = archive_.Close();
        ::_exit(opened && !closed && archive_.WriteFailed() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
    EXPECT_EQ(ReadWholeFile(target_), previous_);
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("ZELBA.ZLB"));
}

// A program killed before Close leaves the previous archive whole.
TEST_F(AtomicWriteTest, KillBeforeCloseKeepsPreviousArchive)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        archive_.OpenForWrite(target_, "010008");
        archive_.WriteAll();
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadWholeFile(target_), previous_);
    // Its temporary file goes at the next write into the folder.
    ASSERT_EQ(folder_.Names().size(), 2u);
    ASSERT_TRUE(archive_.OpenForWrite(target_, "010008"));
    archive_.WriteAll();
    ASSERT_TRUE(archive_.Close());
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("ZELBA.ZLB"));
}

pid_t FinishedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

void WriteFileAged(const std::string& path, std::time_t ageSeconds)
{
    test::WriteWholeFile(path, "left over");
    const std::time_t when = std::time(nullptr) - ageSeconds;
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Only temporary files of the writer's own naming that no writer holds any more go.
TEST_F(AtomicWriteTest, StaleTemporaryFilesGoOthersStay)
{
    const std::string gone = std::to_string(FinishedProcess());
    const std::string alive = std::to_string(::getpid());
    struct Case {
        std::string name;
        std::time_t age;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".ZELBA.ZLB.tmp-" + gone + "-0", 0, true},        // its writer was killed
        {".song.mp3.tmp-" + gone + "-3", 0, true},         // another file's copy in the folder
        {".ZELBA.ZLB.tmp-" + alive + "-7", 2 * 3600, true},  // untouched for hours, unlocked
        {".ZELBA.ZLB.tmp-" + alive + "-8", 0, false},      // a running writer's number, fresh
        {"ZELBA.ZLB.tmp-" + gone + "-0", 0, false},        // not hidden: the author's
        {".ZELBA.ZLB.tmp-" + gone + "-x", 0, false},
        {".ZELBA.ZLB.tmp-" + gone, 0, false},
        {".tmp-" + gone + "-0", 0, false},
        {".ZELBA.ZLB.tmp-" + gone + "-0.bak", 0, false},
    };
    for (const Case& c : cases) {
        WriteFileAged(folder_.Path(c.name), c.age);
    }
    // A link of that naming, and a file another writer holds locked, stay too.
    const std::string link = folder_.Path(".link.tmp-" + gone + "-0");
    ASSERT_EQ(::symlink(target_.c_str(), link.c_str()), 0);
    const std::string held = folder_.Path(".held.tmp-" + gone + "-0");
    test::WriteWholeFile(held, "being written");
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ASSERT_TRUE(archive_.OpenForWrite(target_, "010008"));
    archive_.WriteAll();
    ASSERT_TRUE(archive_.Close());
    ::close(holder);

    for (const Case& c : cases) {
        struct stat info {};
        EXPECT_EQ(::lstat(folder_.Path(c.name).c_str(), &info) != 0, c.removed) << c.name;
    }
    struct stat info {};
    EXPECT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_EQ(::lstat(target_.c_str(), &info), 0);  // the link's target too
    EXPECT_EQ(::lstat(held.c_str(), &info), 0);
}

// Two writers into one folder never take each other's temporary files.
TEST_F(AtomicWriteTest, AWriterInProgressKeepsItsTemporaryFile)
{
    AtomicFileWriter first;
    ASSERT_TRUE(first.Open(folder_.Path("a.bin")));
    first.Write("first", 5);
    AtomicFileWriter second;
    ASSERT_TRUE(second.Open(folder_.Path("b.bin")));
    second.Write("second", 6);
    EXPECT_TRUE(first.Commit());
    EXPECT_TRUE(second.Commit());
    EXPECT_EQ(ReadWholeFile(folder_.Path("a.bin")), "first");
    EXPECT_EQ(ReadWholeFile(folder_.Path("b.bin")), "second");
}

TEST_F(AtomicWriteTest, WritesThroughSymbolicLink)
{
    const std::string link = folder_.Path("link.zlb");
    ASSERT_EQ(::symlink(target_.c_str(), link.c_str()), 0);
    ASSERT_TRUE(archive_.OpenForWrite(link, "010008"));
    archive_.WriteAll();
    ASSERT_TRUE(archive_.Close());
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadWholeFile(target_).size(), previous_.size() + 48 + 256);
}

}  // namespace
}  // namespace zelba
