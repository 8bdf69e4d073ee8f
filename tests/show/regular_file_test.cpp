// Opening only regular files: pipes, devices and folders are refused without waiting.
#include "show/regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "show_test_support.h"

namespace zelba {
namespace {

// Symbolic links are followed and their target decides: a link to the file opens, and a link to
// the pipe is refused like the pipe.
TEST(RegularFileTest, OpensOnlyRegularFilesAndSaysWhyNot)
{
    test::TempFolder folder;
    test::WriteWholeFile(folder.Path("show.zlb"), "bytes");
    ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.Path("pipe"), folder.Path("link-to-pipe"));
    std::filesystem::create_symlink(folder.Path("show.zlb"), folder.Path("link-to-file"));
    // A writer that holds the pipe open and writes nothing.
    const int writer = ::open(folder.Path("pipe").c_str(), O_RDWR | O_CLOEXEC);
    // With a writer holding the pipe, opening it for reading returns at once but a read would wait
    // forever. The pipe must therefore be refused before anything is read.
    ASSERT_GE(writer, 0);

    struct Case {
        std::string path;
        RegularFileFault fault;
    };
    const Case cases[] = {
        {folder.Path("show.zlb"), RegularFileFault::kNone},
        {folder.Path("link-to-file"), RegularFileFault::kNone},
        {folder.Path("pipe"), RegularFileFault::kNotRegular},
        {folder.Path("link-to-pipe"), RegularFileFault::kNotRegular},
        {"/dev/null", RegularFileFault::kNotRegular},
        {folder.Root().string(), RegularFileFault::kDirectory},
        {folder.Path("missing.zlb"), RegularFileFault::kCannotOpen},
    };
    for (const Case& c : cases) {
        RegularFile file(c.path);
        EXPECT_EQ(file.Fault(), c.fault) << c.path;
        // IsOpen holds exactly when there is no fault.
        EXPECT_EQ(file.IsOpen(), c.fault == RegularFileFault::kNone) << c.path;
    }
    ::close(writer);

    RegularFile missing(folder.Path("missing.zlb"));
    // A failed open keeps its errno in Error(), here ENOENT for the missing file.
    EXPECT_EQ(missing.Error(), ENOENT);
    RegularFile file(folder.Path("show.zlb"));
    char bytes[8] = {};
    EXPECT_EQ(::read(file.Fd(), bytes, sizeof bytes), 5);
    EXPECT_EQ(::fcntl(file.Fd(), F_GETFL) & O_NONBLOCK, 0);  // reads block as usual
}

}  // namespace
}  // namespace zelba
