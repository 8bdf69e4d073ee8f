// list, extract, add and remove on small archives: the round trip, and the failures that
// must leave the archive file exactly as it was.
#include <gmock/gmock.h>

#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::HasSubstr;

// Round-trips entries through zlb add, list, extract and remove, and checks that each failing
// command exits 1 and leaves the archive byte for byte as before. Entries take whole 256-byte
// blocks. So list shows padded sizes, and extract writes the padding, except for the show
// description, which is cut at its first zero. Names are stored in Windows-1252 and matched
// without letter case. An archive holds at most 24 entries, and every command refuses a damaged
// archive.
class ArchiveCommandsTest : public ZlbTest {};

TEST_F(ArchiveCommandsTest, AddListExtractRemoveRoundTrip)
{
    // 300 bytes fill two 256-byte blocks, so list reports 512.
    const std::string picture(300, 'p');
    const std::string description = ShowDescriptionText("VERSION=010007");
    const std::string archive = PathOf("show.zlb");
    const ZlbRun add = RunZlbWith({"add", archive, MakeFile("a.jpg", picture),
                                   MakeFile("Köln.gif", "GIF89a"),
                                   MakeFile("ZELBA.INI", description)});
    ASSERT_EQ(add.exitCode, 0) << add.err;
    // Entry names are stored in Windows-1252.
    EXPECT_THAT(ReadBytes(archive), HasSubstr(std::string("K\xF6ln.gif\0", 9)));

    const ZlbRun list = RunZlbWith({"list", archive});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, "       512  a.jpg\n"
                        "       256  Köln.gif\n"
                        "       256  ZELBA.INI\n");

    const ZlbRun extract = RunZlbWith({"extract", archive, "-C", PathOf("out")});
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    const std::string extractedPicture = ReadBytes(folder_ / "out" / "a.jpg");
    // The 300 content bytes are followed by 212 bytes of padding.
    ASSERT_EQ(extractedPicture.size(), 512u);  // the content with its padding
    EXPECT_EQ(extractedPicture.substr(0, 300), picture);
    EXPECT_EQ(ReadBytes(folder_ / "out" / "Köln.gif").substr(0, 6), "GIF89a");
    EXPECT_EQ(ReadBytes(folder_ / "out" / "ZELBA.INI"), description);  // trimmed at the zero

    // Names compare without letter case, umlauts included.
    const ZlbRun remove = RunZlbWith({"remove", archive, "KÖLN.GIF"});
    ASSERT_EQ(remove.exitCode, 0) << remove.err;
    // Adding a name again replaces the entry and moves it to the end.
    ASSERT_EQ(RunZlbWith({"add", archive, MakeFile("a.jpg", "short")}).exitCode, 0);
    // The short content "short" still takes one 256-byte block, and the replaced entry now comes
    // after ZELBA.INI.
    EXPECT_EQ(RunZlbWith({"list", archive}).out, "       256  ZELBA.INI\n"
                                                 "       256  a.jpg\n");
}

TEST_F(ArchiveCommandsTest, ExtractNamedEntriesOnly)
{
    const std::string archive = MakeArchive("show.zlb", {{"one.jpg", "1"}, {"two.jpg", "2"}});
    // The -C option may come before the archive, and the entry name is matched without letter
    // case.
    const ZlbRun run = RunZlbWith({"extract", "-C", PathOf("out"), archive, "TWO.JPG"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder_ / "out" / "two.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out" / "one.jpg"));

    // One unknown name fails the whole extract before anything is written, so the target folder is
    // never made.
    const ZlbRun missing = RunZlbWith({"extract", archive, "one.jpg", "three.jpg", "-C",
                                       PathOf("none")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("no entry named \"three.jpg\""));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "none"));
}

TEST_F(ArchiveCommandsTest, AddToFullArchiveFailsAndLeavesFileUnchanged)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // These 24 entries fill the archive, so one more is refused.
    for (int i = 0; i < 24; ++i) {
        entries.emplace_back("pic" + std::to_string(i) + ".jpg", std::string(10, 'x'));
    }
    const std::string archive = MakeArchive("full.zlb", entries);
    const std::string before = ReadBytes(archive);

    const ZlbRun run = RunZlbWith({"add", archive, MakeFile("extra.jpg", "new")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("full (24 entries)"));
    EXPECT_EQ(ReadBytes(archive), before);

    // Replacing an entry of a full archive needs no free place.
    EXPECT_EQ(RunZlbWith({"add", archive, MakeFile("pic3.jpg", "replaced")}).exitCode, 0);
}

TEST_F(ArchiveCommandsTest, FailedAddOrRemoveLeavesArchiveUnchanged)
{
    const std::string archive = MakeArchive("show.zlb", {{"a.jpg", "a"}});
    const std::string before = ReadBytes(archive);
    const std::string good = MakeFile("b.jpg", "b");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each add case pairs a good input with a bad one. The remove cases name an absent entry, or
    // ask to take every entry, which is refused as well.
    const std::vector<Case> cases = {
        {{"add", archive, good, PathOf("missing.jpg")}, "No such file or directory"},
        {{"add", archive, good, folder_.string()}, "is a directory"},
        {{"remove", archive, "a.jpg", "b.jpg"}, "no entry named \"b.jpg\""},
        {{"remove", archive, "a.jpg"}, "removing every entry"},
    };
    for (const Case& c : cases) {
        const ZlbRun run = RunZlbWith(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(ReadBytes(archive), before) << c.message;
    }
}

TEST_F(ArchiveCommandsTest, AddMissingFileCreatesNoArchive)
{
    const std::string archive = PathOf("new.zlb");
    // a.jpg is valid, but the missing second file stops add before the new archive file is
    // created.
    const ZlbRun run = RunZlbWith({"add", archive, MakeFile("a.jpg", "a"), PathOf("gone.jpg")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(ArchiveCommandsTest, CommandsRefuseDamagedArchive)
{
    std::string bytes = ReadBytes(MakeArchive("show.zlb", {{"a.jpg", "a"}, {"b.jpg", "b"}}));
    // Cutting 100 bytes leaves the last entry's data short, so every command fails while reading
    // the archive.
    bytes.resize(bytes.size() - 100);
    const std::string archive = MakeFile("cut.zlb", bytes);
    // add, remove and extract get the extra arguments they need, so the failure comes from reading
    // the archive and not from the command line.
    for (const std::string command : {"list", "extract", "info", "add", "remove"}) {
        std::vector<std::string> arguments{command, archive};
        if (command == "add") {
            arguments.push_back(MakeFile("c.jpg", "c"));
        } else if (command == "remove") {
            arguments.emplace_back("a.jpg");
        } else if (command == "extract") {
            arguments.insert(arguments.end(), {"-C", PathOf("out")});
        }
        const ZlbRun run = RunZlbWith(arguments);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_THAT(run.err, HasSubstr("truncated archive")) << command;
        EXPECT_EQ(ReadBytes(archive), bytes) << command;
    }
    // extract fails before it makes its output folder.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out"));
}

TEST_F(ArchiveCommandsTest, BytesAfterLastEntryAreReadButNotKept)
{
    // The players read such an archive, so zlb does too (check warns of the bytes).
    const std::string archive =
        MakeFile("tail.zlb", ReadBytes(MakeArchive("show.zlb", {{"a.jpg", "a"}})) + "tail");
    EXPECT_EQ(RunZlbWith({"list", archive}).out, "       256  a.jpg\n");
    ASSERT_EQ(RunZlbWith({"add", archive, MakeFile("b.jpg", "b")}).exitCode, 0);
    // The rewrite drops the 4 trailing bytes. The sum is 32 + 16 bytes before the directory, 48
    // per directory entry and one 256-byte block per entry: 32 + 16 + 96 + 512 = 656.
    EXPECT_EQ(ReadBytes(archive).size(), 32u + 16 + 2 * 48 + 2 * 256);
}

}  // namespace
}  // namespace zelba::testing
