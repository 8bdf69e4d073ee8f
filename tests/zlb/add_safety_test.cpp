// zlb add stores exactly what it reads, never lets two files of one command replace
// each other, and refuses names that extract would refuse.
#include <gmock/gmock.h>

#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::HasSubstr;

// Runs the zlb command line on files in the fixture's folder and checks what add refuses. It
// refuses a read that fails, two inputs that would land on one entry name, names holding control
// characters, and a show description whose values would read back as other keys. Each refusal
// exits 1 and leaves the archive bytes equal to a snapshot taken beforehand, even when valid files
// come first on the same command line. So add checks all its inputs before it writes anything.
// RunZlbWith returns the exit code and captured output, and MakeFile and MakeArchive build the
// inputs.
class AddSafetyTest : public ZlbTest {};

TEST_F(AddSafetyTest, StoresWhatReadingGivesAndFailsOnAReadError)
{
    // /proc files report size 0 but have content.
    const std::string archive = PathOf("show.zlb");
    // The content is read until end of file, not sized up front from the reported size of 0.
    const ZlbRun add = RunZlbWith({"add", archive, "/proc/self/status"});
    ASSERT_EQ(add.exitCode, 0) << add.err;
    ASSERT_EQ(RunZlbWith({"extract", archive, "-C", PathOf("out")}).exitCode, 0);
    const std::string stored = ReadBytes(folder_ / "out" / "status");
    EXPECT_EQ(stored.substr(0, 5), "Name:");
    // find gives npos, or the index of the first zero byte of padding. Either way, more than 100
    // bytes of real content were stored.
    EXPECT_GT(stored.find('\0'), 100u);

    // Reading this process's memory from address 0 fails: nothing is added.
    const std::string before = ReadBytes(archive);
    // b.jpg is readable and comes first, yet it is not added either.
    const ZlbRun failed = RunZlbWith({"add", archive, MakeFile("b.jpg", "b"), "/proc/self/mem"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.err, HasSubstr("/proc/self/mem: could not be read"));
    EXPECT_EQ(ReadBytes(archive), before);
}

TEST_F(AddSafetyTest, TwoFilesBecomingTheSameEntryAreRefused)
{
    std::filesystem::create_directories(folder_ / "one");
    std::filesystem::create_directories(folder_ / "two");
    const std::string archive = MakeArchive("show.zlb", {{"a.jpg", "a"}});
    const std::string before = ReadBytes(archive);
    struct Case {
        std::string first;
        std::string second;
        std::string entry;
    };
    // Each pair maps to one entry name. Non-Latin letters become underscores, names compare
    // without letter case, and folders are dropped. A long name is cut:
    // a_very_long_picture_name_2004.jpeg keeps its first 20 characters and a three-letter
    // extension, giving a_very_long_picture_.jpg.
    const Case cases[] = {
        {"\xe5\x9b\xbe.bmp", "\xe7\x94\xbb.bmp", "\"_.bmp\""},  // "图.bmp" and "画.bmp"
        {"Photo.JPG", "photo.jpg", "\"photo.jpg\""},
        {"one/x.gif", "two/x.gif", "\"x.gif\""},
        {"a_very_long_picture_name_2004.jpeg", "a_very_long_picture_name_2005.jpg",
         "\"a_very_long_picture_.jpg\""},
    };
    for (const Case& c : cases) {
        const std::string first = MakeFile(c.first, "first");
        const std::string second = MakeFile(c.second, "second");
        // ok.jpg is valid on its own, so its absence afterwards shows that the clash stops the
        // whole command.
        const ZlbRun run = RunZlbWith({"add", archive, MakeFile("ok.jpg", "ok"), first, second});
        EXPECT_EQ(run.exitCode, 1) << c.entry;
        // The message names both paths as given on the command line, then the quoted entry name.
        EXPECT_THAT(run.err, HasSubstr(first + " and " + second + " would both be stored as " +
                                       c.entry));
        EXPECT_THAT(run.err, HasSubstr("nothing was added"));
        EXPECT_EQ(ReadBytes(archive), before) << c.entry;
    }

    // The same file named twice is no clash, and re-adding a file replaces its entry.
    const std::string file = MakeFile("x.gif", "GIF");
    // The path through "." names the same file, so it is not reported as a clash.
    const ZlbRun twice = RunZlbWith({"add", archive, file, (folder_ / "." / "x.gif").string()});
    EXPECT_EQ(twice.exitCode, 0) << twice.err;
    EXPECT_EQ(RunZlbWith({"add", archive, file}).exitCode, 0);
    // After re-adding, x.gif is listed only once.
    EXPECT_EQ(RunZlbWith({"list", archive}).out, "       256  a.jpg\n"
                                                 "       256  x.gif\n");
}

TEST_F(AddSafetyTest, ReplacingAnEntryUnderAChangedNameIsNoted)
{
    const std::string archive = PathOf("show.zlb");
    ASSERT_EQ(RunZlbWith({"add", archive, MakeFile("\xe5\x9b\xbe.bmp", "first")}).exitCode, 0);
    // A clash with an entry already in the archive is allowed and only noted, unlike a clash
    // between two inputs of one command.
    const ZlbRun run = RunZlbWith({"add", archive, MakeFile("\xe7\x94\xbb.bmp", "second")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("is stored as \"_.bmp\", replacing the entry of that name"));
}

TEST_F(AddSafetyTest, NamesThatExtractWouldRefuseAreRefused)
{
    const std::string archive = MakeArchive("show.zlb", {{"a.jpg", "a"}});
    const std::string before = ReadBytes(archive);
    // Each name holds a byte or byte pair that add must class as a control character.
    for (const std::string name : {"tab\there.bmp", "bell\x07.bmp", "del\x7f.bmp",
                                   "c1-\xc2\x81.bmp", "c1-\xc2\x9d.bmp"}) {
        const ZlbRun run = RunZlbWith({"add", archive, MakeFile(name, "x")});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_THAT(run.err, HasSubstr("the entry name holds a control character"));
        EXPECT_EQ(ReadBytes(archive), before) << name;
    }
}

// A show description whose values would set other keys for the player is refused with the
// slide and field named, and the archive stays as it was; one that reads back is stored.
TEST_F(AddSafetyTest, AShowDescriptionThatWouldReadBackOtherwiseIsRefused)
{
    const std::string archive = MakeArchive("show.zlb", {{"a.jpg", "a"}});
    const std::string before = ReadBytes(archive);
    const std::string show = ShowDescriptionText("VERSION=2.0") + "\r\n";
    struct Case {
        std::string text;
        const char* message;
    };
    // The message counts from one, while the numbers in section and key names count from zero. So
    // [SHEET01] is reported as slide 2, and TEXT00 as text 1.
    for (const Case& c : {Case{show + "[SHEET01]\r\nIMAGE-FILE=b.jpg\r\nTEXT00_TEXT=Hi TEXT00_FONTSIZE=90\r\n",
                               "ZELBA.INI: slide 2, text 1 (TEXT00_TEXT in [SHEET01]) holds \"TEXT00_FONTSIZE=\", "
                               "which the player would read as a setting of its own; nothing was added to "},
                          Case{show + "[CONTACT]\r\nLINE1=x EMAIL=evil@example.org\r\n",
                               "ZELBA.INI: LINE1 in [CONTACT] holds \"EMAIL=\""},
                          Case{show + "[SHEET01]\r\nIMAGE-FILE=b.jpg\r\nTEXT00_TEXT=" + std::string(1100, 'x') + "\r\n",
                               "slide 2, text 1 (TEXT00_TEXT in [SHEET01]) is longer than the player reads back "
                               "(at most 1023 characters)"}}) {
        // b.jpg is added along with the description, so each refusal also keeps a valid picture
        // out.
        const ZlbRun run = RunZlbWith({"add", archive, MakeFile("b.jpg", "b"), MakeFile("ZELBA.INI", c.text)});
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(ReadBytes(archive), before) << c.message;
    }

    // An equals sign that does not start another key passes, so LINE1=1+1=2 is stored.
    const ZlbRun fine = RunZlbWith({"add", archive, MakeFile("ZELBA.INI", show + "[CONTACT]\r\nLINE1=1+1=2\r\n")});
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    EXPECT_NE(ReadBytes(archive), before);
}

}  // namespace
}  // namespace zelba::testing
