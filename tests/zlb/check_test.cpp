// zlb check: exit 0 for a whole archive with a versioned show description, otherwise one
// line on stderr naming the file and the fault.
#include <gmock/gmock.h>

#include <functional>

#include "player/engine/playback_engine.h"
#include "player/engine/show_loader.h"
#include "show/show_archive.h"
#include "zlb_test_support.h"

namespace zelba::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Tests zlb check with faulty archives. A fault must give exit 1 and one stderr line that names
// the file and the fault. An archive that is whole and carries a [SHOW] VERSION must give exit 0
// and an ok line. CheckAgreesWithThePlayer loads the same bytes with the player's LoadShowArchive
// and requires check to pass exactly when the player opens the show. The list test then requires
// list to read the same cut archives the player opens, with check's warning. RawArchive builds an
// archive from name and content pairs, with an optional declared entry count.
const std::string kDescription = ShowDescriptionText("VERSION=010007");

std::string GoodArchive()
{
    // The zeros pad the description to one 256-byte block, which the data-cut case confirms with
    // "needs 256 bytes".
    return RawArchive({{"a.jpg", std::string(512, 'a')},
                       {"ZELBA.INI", kDescription + std::string(256 - kDescription.size() % 256, '\0')}});
}

struct CheckCase {
    const char* label;
    // Makes the file to check (or not) at the given path.
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
};

// Googletest uses this overload to print a parameter, so failure output shows the label instead of
// the raw bytes of the function object.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.label;
}

class CheckTest : public ZlbTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, ReportsFaultInOneLine)
{
    const std::filesystem::path archive = folder_ / "show.zlb";
    GetParam().make(archive);
    const ZlbRun run = RunZlbWith({"check", archive.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, StartsWith("zlb: " + archive.string() + ": "));
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    // The line starts with the program name and the path, and exactly one newline proves it is a
    // single line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

std::function<void(const std::filesystem::path&)> Bytes(std::string bytes)
{
    // The lambda holds its own copy of the bytes, because it runs long after Bytes has returned.
    return [bytes](const std::filesystem::path& path) { WriteBytes(path, bytes); };
}

std::string Cut(std::string bytes, std::size_t length)
{
    bytes.resize(length);
    return bytes;
}

std::string Replaced(std::string bytes, std::size_t offset, const std::string& with)
{
    // This overwrites with.size() bytes at offset instead of inserting them, so the file keeps its
    // length.
    bytes.replace(offset, with.size(), with);
    return bytes;
}

// Worked sizes for these cases. The magic starts at offset 16, so the lower-case version is
// refused. A cut at 28 bytes falls short of the 32-byte header. The first 8 bytes give the header
// length, here changed to 40. A cut at 116 bytes keeps the first 48-byte directory entry and 20
// bytes of the second. Removing 100 bytes leaves ZELBA.INI 156 of its 256. The lower-case
// zelba.ini is still found, so the fault reported is the missing version.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckTest,
    ::testing::Values(
        CheckCase{"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
        CheckCase{"directory",
                  [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
                  "is a directory"},
        CheckCase{"empty", Bytes(""), "empty file"},
        CheckCase{"text", Bytes("This is a plain text file and no archive.\n"),
                  "not a show archive"},
        CheckCase{"magic in small letters", Bytes(Replaced(GoodArchive(), 16, "zelba___")),
                  "not a show archive"},
        CheckCase{"header cut", Bytes(Cut(GoodArchive(), 28)), "header is cut short"},
        CheckCase{"header length", Bytes(Replaced(GoodArchive(), 0, "00000040")),
                  "header says it is 40 bytes long"},
        CheckCase{"count missing", Bytes(Cut(GoodArchive(), 40)), "entry count is missing"},
        CheckCase{"count 0", Bytes(RawArchive({{"a.jpg", std::string(256, 'a')}}, 0)),
                  "declares 0 entries"},
        CheckCase{"count 25", Bytes(RawArchive({{"a.jpg", std::string(256, 'a')}}, 25)),
                  "declares 25 entries"},
        CheckCase{"directory cut", Bytes(Cut(GoodArchive(), 32 + 16 + 48 + 20)),
                  "directory ends after 1 of 2 entries"},
        CheckCase{"data cut", Bytes(Cut(GoodArchive(), GoodArchive().size() - 100)),
                  "truncated archive: entry \"ZELBA.INI\" needs 256 bytes, only 156 are left"},
        CheckCase{"no show description", Bytes(RawArchive({{"a.jpg", std::string(256, 'a')}})),
                  "no show description (ZELBA.INI)"},
        CheckCase{"no version", Bytes(RawArchive({{"zelba.ini", ShowDescriptionText("") + '\0'}})),
                  "no [SHOW] VERSION"},
        CheckCase{"empty version",
                  Bytes(RawArchive({{"ZELBA.INI", ShowDescriptionText("VERSION=") + '\0'}})),
                  "no [SHOW] VERSION"}));

TEST_F(ZlbTest, CheckAcceptsWholeArchiveWithVersion)
{
    const std::string archive = MakeFile("show.zlb", GoodArchive());
    const ZlbRun run = RunZlbWith({"check", archive});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The ok line gives the entry count and the VERSION value as written.
    EXPECT_EQ(run.out, archive + ": ok, 2 entries, show version 010007\n");
    EXPECT_EQ(run.err, "");
}

// The player opens an archive with bytes after its last block, so check passes it and
// warns of them.
TEST_F(ZlbTest, CheckWarnsOfBytesAfterTheLastEntry)
{
    // Three trailing bytes still pass: stdout keeps the ok line, and stderr gets a warning.
    const std::string archive = MakeFile("show.zlb", GoodArchive() + "xyz");
    const ZlbRun run = RunZlbWith({"check", archive});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, archive + ": ok, 2 entries, show version 010007\n");
    EXPECT_EQ(run.err, "zlb: " + archive + ": warning: 3 unexpected bytes after the last entry\n");
}

// check exits 0 exactly when the player's loader opens the show.
TEST_F(ZlbTest, CheckAgreesWithThePlayer)
{
    // The description here ends with a single zero and has no padding to a full block.
    const std::string description = kDescription + '\0';
    // The description comes before a 512-byte picture, so cutting the tail damages only the
    // picture.
    const std::string describedFirst =
        RawArchive({{"ZELBA.INI", description}, {"b.jpg", std::string(512, 'b')}});
    struct Case {
        const char* what;
        std::string bytes;
        const char* warning;  // expected on stderr when check passes
    };
    // Each case gives the warning expected if check passes, and an empty warning means stderr must
    // stay empty. Cases the player refuses only need exit 1.
    const Case cases[] = {
        {"whole", GoodArchive(), ""},
        {"bytes after the last entry", GoodArchive() + std::string(300, '\0'), "300 unexpected bytes"},
        {"a picture after the description cut short", Cut(describedFirst, describedFirst.size() - 10),
         "truncated archive: entry \"b.jpg\" needs 512 bytes, only 502 are left"},
        {"the directory cut short", Cut(RawArchive({{"ZELBA.INI", description}, {"b.jpg", "b"}}, 3), 48 + 2 * 48 + 4),
         ""},
        {"the description cut short", Cut(GoodArchive(), GoodArchive().size() - 1), ""},
        {"no version", RawArchive({{"ZELBA.INI", ShowDescriptionText("VERSION=") + '\0'}}), ""},
        {"an empty description", RawArchive({{"ZELBA.INI", ""}, {"a.jpg", "a"}}), ""},
        {"no description", RawArchive({{"a.jpg", "a"}}), ""},
        {"a header of 24 bytes", "00000024" "00      " "ZELBA___" "00000016" "00000001" +
                                     RawArchive({{"ZELBA.INI", description}}).substr(48),
         ""},
    };
    for (const Case& c : cases) {
        const std::string path = MakeFile("show.zlb", c.bytes);
        ShowArchive archive;
        PlaybackEngine engine;
        // The loader's result, not the case table, decides which exit code check must give.
        const bool playerOpens = LoadShowArchive(path, archive, engine) == ShowLoadResult::Loaded;
        const ZlbRun run = RunZlbWith({"check", path});
        EXPECT_EQ(run.exitCode, playerOpens ? 0 : 1) << c.what << ": " << run.err;
        if (playerOpens) {
            EXPECT_THAT(run.out, StartsWith(path + ": ok, ")) << c.what;
            // HasSubstr matches any text when the warning is empty, so this line carries the rule
            // that stderr is empty then.
            EXPECT_EQ(run.err.empty(), std::string(c.warning).empty()) << c.what << ": " << run.err;
            EXPECT_THAT(run.err, HasSubstr(c.warning)) << c.what;
        }
    }
}

}  // namespace
}  // namespace zelba::testing

namespace zelba::testing {
namespace {

// An archive cut short after its show description still plays, so list shows the entries
// that arrived, with check's warning; an archive the player does not open is refused.
TEST_F(ZlbTest, ListShowsWhatArrivedOfAnArchiveThePlayerOpens)
{
    // The padding makes the description exactly 256 bytes, so cuts inside the pictures leave it
    // whole.
    const std::string description = kDescription + std::string(256 - kDescription.size() % 256, '\0');
    const std::string two = RawArchive({{"ZELBA.INI", description}, {"b.jpg", std::string(512, 'b')}});
    const std::string three = RawArchive(
        {{"ZELBA.INI", description}, {"a.jpg", std::string(512, 'a')}, {"b.jpg", std::string(512, 'b')}});
    struct Case {
        const char* what;
        std::string bytes;
        const char* listed;
        const char* warning;
    };
    // Cutting 10 bytes leaves b.jpg 502 of its 512. Cutting 512 leaves it none. In three, cutting
    // the last 512 loses b.jpg but leaves ZELBA.INI and a.jpg whole, so both are listed.
    const Case cases[] = {
        {"the last picture cut short", Cut(two, two.size() - 10), "       256  ZELBA.INI\n",
         "truncated archive: entry \"b.jpg\" needs 512 bytes, only 502 are left; only the first entry is read"},
        {"the last picture missing", Cut(two, two.size() - 512), "       256  ZELBA.INI\n",
         "truncated archive: entry \"b.jpg\" needs 512 bytes, only 0 are left; only the first entry is read"},
        {"two of three entries arrived", Cut(three, three.size() - 512), "       256  ZELBA.INI\n       512  a.jpg\n",
         "; only the first 2 entries are read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = MakeFile("show.zlb", c.bytes);
        const ZlbRun check = RunZlbWith({"check", path});
        ASSERT_EQ(check.exitCode, 0) << check.err;
        const ZlbRun list = RunZlbWith({"list", path});
        EXPECT_EQ(list.exitCode, 0) << list.err;
        EXPECT_EQ(list.out, c.listed);
        // list must print the very warning that check prints.
        EXPECT_EQ(list.err, check.err);
        EXPECT_THAT(list.err, StartsWith("zlb: " + path + ": warning: "));
        EXPECT_THAT(list.err, HasSubstr(c.warning));
    }
    // Cut inside the show description: no player opens it, and list refuses it as before.
    const std::string path = MakeFile("show.zlb", Cut(GoodArchive(), GoodArchive().size() - 100));
    const ZlbRun list = RunZlbWith({"list", path});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.out, "");
    EXPECT_THAT(list.err, HasSubstr("truncated archive: entry \"ZELBA.INI\""));
}

}  // namespace
}  // namespace zelba::testing
