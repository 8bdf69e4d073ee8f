// Entry names come from the archive: extract never writes outside its target folder.
#include <gmock/gmock.h>

#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::HasSubstr;

// The parameter is the unsafe entry name. It is stored second, after a harmless entry.
class ExtractSafetyTest : public ZlbTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExtractSafetyTest, RefusesNameAndWritesNothing)
{
    // The archive is laid out byte by byte so that each name is stored exactly as given.
    const std::string archive = MakeFile(
        "evil.zlb", RawArchive({{"good.txt", std::string(256, 'g')},
                                {GetParam(), std::string(256, 'e')}}));
    std::filesystem::create_directories(folder_ / "out" / "sub");
    // The absolute target is removed first, so a file found there at the end can only have come
    // from this run.
    std::filesystem::remove("/tmp/zlb_abs.txt");

    const ZlbRun run = RunZlbWith({"extract", archive, "-C", PathOf("out/sub")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("refusing to extract entry"));
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);  // control bytes are shown escaped
    // The folder stays empty even though the harmless "good.txt" comes first, so the whole archive
    // is refused before anything is written.
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "out" / "sub"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out" / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/zlb_abs.txt"));
}

// The names cover parent steps, an absolute path, a backslash step, the empty name, "." and "..",
// a terminal escape sequence, a line break, and C1 control bytes alone and in pairs.
INSTANTIATE_TEST_SUITE_P(UnsafeNames, ExtractSafetyTest,
                         ::testing::Values("../escape.txt", "/tmp/zlb_abs.txt", "sub/../x.txt",
                                           "..", ".", "..\\escape.txt", "", "\x1b]2;x\x07.txt",
                                           "line\nbreak.txt", "c1-\x81.txt", "c1-\x8D.txt",
                                           "c1-\x8F\x90.txt", "c1-\x9D.txt"));

TEST_F(ZlbTest, ExtractReplacesLinkInsteadOfWritingThroughIt)
{
    WriteBytes(folder_ / "outside.txt", "keep");
    std::filesystem::create_directories(folder_ / "out");
    // The link inside the target folder points at a file outside it, which must keep its content
    // "keep".
    std::filesystem::create_symlink(folder_ / "outside.txt", folder_ / "out" / "link.txt");
    const std::string archive = MakeArchive("show.zlb", {{"link.txt", "inside"}});

    const ZlbRun run = RunZlbWith({"extract", archive, "-C", PathOf("out")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder_ / "outside.txt"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "out" / "link.txt"));
    // Only the first six bytes are compared, since the stored block can be longer than the content
    // given.
    EXPECT_EQ(ReadBytes(folder_ / "out" / "link.txt").substr(0, 6), "inside");
}

}  // namespace
}  // namespace zelba::testing
