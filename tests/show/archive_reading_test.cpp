// Reading archives: well-formed ones, each kind of damaged one, and the limits that keep a
// hostile file from costing memory.
#include "show/show_archive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <filesystem>
#include <vector>

#include "show_test_support.h"

namespace zelba {
namespace {

using test::CountRecord;
using test::DirectoryRecord;
using test::HeaderRecord;
using test::UnsizedSource;

// Each block is size copies of one byte, so a cut or a mix-up between blocks shows in the bytes
// that come back.
std::string Block(char fill, std::size_t size)
{
    return std::string(size, fill);
}

// Two entries: a.jpg (256 bytes of 'a') and ZELBA.INI (512 bytes of 'i').
std::string TwoEntryArchive()
{
    // The archive is laid out as a 32-byte header record, a 16-byte count record and one 48-byte
    // directory record per entry, followed by the blocks in directory order. The blocks start at
    // 144 and the file is 144 + 256 + 512 = 912 bytes long. The substr offsets in the cases below
    // rely on this layout.
    return HeaderRecord() + CountRecord(2) + DirectoryRecord("a.jpg", 256) +
           DirectoryRecord("ZELBA.INI", 512) + Block('a', 256) + Block('i', 512);
}

// Each case gives the expected return of ReadFrom and the number of entries kept afterwards. A
// failed read can still keep the entries before the fault. The text in what also names the
// generated test through NameFromWhat.
struct ReadCase {
    const char* what;
    std::string bytes;
    bool result;
    int count;
};

class ArchiveReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ArchiveReadTest, ReadsOrRejects)
{
    const ReadCase& c = GetParam();
    // Every case runs twice over the same bytes: once through MemoryByteSource and once through
    // the support's UnsizedSource. The results must not depend on which kind of source is read.
    for (const bool sized : {true, false}) {
        ShowArchive archive;
        ASSERT_TRUE(archive.AddMemory("stale.jpg", "x", 1));  // replaced by reading
        MemoryByteSource memory(c.bytes.data(), c.bytes.size());
        UnsizedSource stream(c.bytes);
        // The cast is needed because the two branches of the conditional have unrelated types.
        // Casting one to ByteSource& lets the other convert to the same base reference.
        ByteSource& source = sized ? static_cast<ByteSource&>(memory) : stream;
        EXPECT_EQ(archive.ReadFrom(source), c.result) << c.what;
        EXPECT_EQ(archive.Count(), c.count) << c.what;
        EXPECT_EQ(archive.Find("stale.jpg"), -1) << c.what;
    }
}

// kGood is defined ahead of the cases and the later tests, which cut and splice it at the offsets
// given for the layout above.
const std::string kGood = TwoEntryArchive();

// "directory cut off" stops at 78, inside the first directory record. "first block cut short"
// stops at 244, which is 100 of a.jpg's 256 bytes. "second block cut short" loses only the last
// byte of ZELBA.INI, so a.jpg is kept (count 1). Counts of 0 and 25 are refused, while leading
// blanks in the count field are accepted. The magic is compared with letter case. Bytes after the
// last block are ignored.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveReadTest,
    ::testing::Values(
        ReadCase{"well formed", kGood, true, 2},
        ReadCase{"empty file", "", false, 0},
        ReadCase{"shorter than a length field", "0000", false, 0},
        ReadCase{"cut inside the header", kGood.substr(0, 20), false, 0},
        ReadCase{"magic in other letter case", HeaderRecord("Zelba___") + kGood.substr(32), false, 0},
        ReadCase{"magic differs", HeaderRecord("ZELBA__X") + kGood.substr(32), false, 0},
        ReadCase{"no count record", kGood.substr(0, 32), false, 0},
        ReadCase{"count 0", HeaderRecord() + CountRecord(0) + kGood.substr(48), false, 0},
        ReadCase{"count 25", HeaderRecord() + CountRecord(25) + kGood.substr(48), false, 0},
        ReadCase{"count negative", HeaderRecord() + "00000016-0000001" + kGood.substr(48), false, 0},
        ReadCase{"count without digits", HeaderRecord() + "00000016        " + kGood.substr(48), false, 0},
        ReadCase{"count with leading blanks", HeaderRecord() + "00000016       2" + kGood.substr(48), true, 2},
        ReadCase{"directory cut off", kGood.substr(0, 48 + 30), false, 0},
        ReadCase{"second block cut short", kGood.substr(0, kGood.size() - 1), false, 1},
        ReadCase{"first block cut short", kGood.substr(0, 144 + 100), false, 0},
        ReadCase{"blocks missing", kGood.substr(0, 144), false, 0},
        ReadCase{"header length below 8", HeaderRecord("ZELBA___", "00000007") + kGood.substr(32), false, 0},
        ReadCase{"header length above its size", HeaderRecord("ZELBA___", "00000033") + kGood.substr(32), false, 0},
        ReadCase{"header length huge", HeaderRecord("ZELBA___", "99999999") + kGood.substr(32), false, 0},
        ReadCase{"count length above its size", HeaderRecord() + "0000009900000002" + kGood.substr(48), false, 0},
        ReadCase{"directory length above its size",
                 HeaderRecord() + CountRecord(2) + DirectoryRecord("a.jpg", 256) +
                     DirectoryRecord("ZELBA.INI", 512, "00004000") + kGood.substr(144),
                 false, 0},
        ReadCase{"directory length negative",
                 HeaderRecord() + CountRecord(1) + DirectoryRecord("a.jpg", 256, "-0000048") + Block('a', 256),
                 false, 0},
        ReadCase{"negative stored size",
                 HeaderRecord() + CountRecord(1) + DirectoryRecord("a.jpg", -256) + Block('a', 256), false, 0},
        ReadCase{"trailing bytes after the blocks", kGood + "junk", true, 2}),
    test::NameFromWhat{});

// Reading only the layout (the player, zlb list and check) accepts, refuses and keeps
// exactly what reading the whole file does, and each entry's bytes fetched later are the
// bytes the whole reading holds.
TEST_P(ArchiveReadTest, LayoutReadingAgreesWithWholeReading)
{
    const ReadCase& c = GetParam();
    test::TempFolder folder;
    const std::string path = folder.Path("show.zlb");
    test::WriteWholeFile(path, c.bytes);
    ShowArchive whole;
    ShowArchive layout;
    ArchiveFault wholeFault;
    ArchiveFault layoutFault;
    // Load and LoadLayout both return true for every case, even a damaged file: their result only
    // tells whether the file opened. The damage itself shows in the ArchiveFault fields and the
    // entries kept.
    ASSERT_TRUE(whole.Load(path, wholeFault)) << c.what;
    ASSERT_TRUE(layout.LoadLayout(path, layoutFault)) << c.what;
    EXPECT_EQ(layoutFault.kind, wholeFault.kind) << c.what;
    EXPECT_EQ(layoutFault.entry, wholeFault.entry) << c.what;
    EXPECT_EQ(layoutFault.declared, wholeFault.declared) << c.what;
    EXPECT_EQ(layoutFault.available, wholeFault.available) << c.what;
    ASSERT_EQ(layout.Count(), whole.Count()) << c.what;
    for (int i = 0; i < whole.Count(); ++i) {
        EXPECT_EQ(layout.EntryName(i), whole.EntryName(i)) << c.what;
        ASSERT_EQ(layout.EntrySize(i), whole.EntrySize(i)) << c.what;
        // A layout-only archive holds names and sizes but no bytes, so EntryData stays null until
        // an entry is loaded.
        EXPECT_EQ(layout.EntryData(i), nullptr) << c.what << ": no bytes are read with the layout";
        const std::vector<std::uint8_t> expected(whole.EntryData(i), whole.EntryData(i) + whole.EntrySize(i));
        // ReadEntry fetches an entry's bytes from the file without storing them. LoadEntry, in the
        // next step, does store them, so only after it does EntryData point at the bytes.
        EXPECT_EQ(layout.ReadEntry(i), expected) << c.what << " entry " << i;
        ASSERT_TRUE(layout.LoadEntry(i)) << c.what;
        ASSERT_NE(layout.EntryData(i), nullptr);
        EXPECT_EQ(std::memcmp(layout.EntryData(i), expected.data(), expected.size()), 0) << c.what;
    }
    // An index equal to Count lies past the last entry, and ReadEntry answers it with an empty
    // optional rather than failing.
    EXPECT_FALSE(layout.ReadEntry(whole.Count()).has_value());
}

TEST(ArchiveReadingTest, LayoutReadingLeavesThePicturesInTheFileUntilAsked)
{
    test::TempFolder folder;
    const std::string path = folder.Path("show.zlb");
    test::WriteWholeFile(path, kGood);
    ShowArchive archive;
    ArchiveFault fault;
    ASSERT_TRUE(archive.LoadLayout(path, fault));
    std::uint32_t size = 0;
    // GetData hands out only bytes already held, so it returns null for an entry whose layout
    // alone was read.
    EXPECT_EQ(archive.GetData("a.jpg", size), nullptr);
    // The archive keeps the file it read open: a file put in its place later (as the
    // editor saves, by renaming) does not change what the show reads.
    test::WriteWholeFile(path + ".new", std::string(kGood.size(), 'z'));
    std::filesystem::rename(path + ".new", path);
    EXPECT_EQ(archive.ReadEntry(0), std::vector<std::uint8_t>(256, 'a'));
    // Reset lets the kept file go, so the same entry can no longer be read.
    archive.Reset();
    EXPECT_FALSE(archive.ReadEntry(0).has_value());
}

TEST(ArchiveReadingTest, KeepsEntriesWhoseBlocksArrivedWhole)
{
    // Cutting 10 bytes off the end leaves ZELBA.INI's 512-byte block incomplete while a.jpg's
    // block is whole.
    const std::string bytes = kGood.substr(0, kGood.size() - 10);
    ShowArchive archive;
    MemoryByteSource source(bytes.data(), bytes.size());
    EXPECT_FALSE(archive.ReadFrom(source));
    ASSERT_EQ(archive.Count(), 1);
    std::uint32_t size = 0;
    // The lookup is made as "A.JPG" and finds the entry stored as "a.jpg", so names are matched
    // without regard to letter case.
    const std::uint8_t* data = archive.GetData("A.JPG", size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 256), Block('a', 256));
    EXPECT_EQ(archive.Find("ZELBA.INI"), -1);
}

// An entry of 0 bytes after a cut-short one must not keep the cut-short one.
TEST(ArchiveReadingTest, EntriesAfterAnIncompleteOneAreDropped)
{
    // c.jpg declares 0 bytes and would count as complete at any position. Yet b.jpg received only
    // 100 of its 256 bytes, so reading ends there and c.jpg is not kept either.
    const std::string bytes = HeaderRecord() + CountRecord(3) + DirectoryRecord("a.jpg", 256) +
                              DirectoryRecord("b.jpg", 256) + DirectoryRecord("c.jpg", 0) + Block('a', 256) +
                              Block('b', 100);
    ShowArchive archive;
    MemoryByteSource source(bytes.data(), bytes.size());
    EXPECT_FALSE(archive.ReadFrom(source));
    EXPECT_EQ(archive.Count(), 1);
    EXPECT_EQ(archive.Find("b.jpg"), -1);
}

// 24 entries declaring 99,999,999 bytes each in a file of a few hundred bytes: refused
// without allocating. The allocation limit turns any larger allocation into a report.
TEST(ArchiveReadingTest, HugeDeclaredSizesInSmallInputAllocateNothing)
{
    // The input is 32 + 16 + 24 × 48 + 300 = 1500 bytes, while each of the 24 records claims
    // 99,999,999 bytes.
    std::string bytes = HeaderRecord() + CountRecord(24);
    for (int i = 0; i < 24; ++i) {
        bytes += DirectoryRecord("p" + std::to_string(i) + ".jpg", 99'999'999);
    }
    bytes += Block('z', 300);
    for (const bool sized : {true, false}) {
        ShowArchive archive;
        int reports = 0;
        archive.SetOutOfMemoryReporter([&](const std::string&) { ++reports; });
        // Any allocation above the limit of 1 MiB would be reported. Reports staying at 0 for both
        // sources shows that no block of the declared size was allocated.
        archive.SetAllocationLimit(1024 * 1024);
        MemoryByteSource memory(bytes.data(), bytes.size());
        UnsizedSource stream(bytes);
        ByteSource& source = sized ? static_cast<ByteSource&>(memory) : stream;
        EXPECT_FALSE(archive.ReadFrom(source));
        EXPECT_EQ(archive.Count(), 0);
        EXPECT_EQ(reports, 0) << "a block larger than the input was allocated";
    }
}

TEST(ArchiveReadingTest, AllocationFailureIsReportedAndEndsReading)
{
    const std::string bytes = kGood;
    ShowArchive archive;
    std::vector<std::string> reports;
    archive.SetOutOfMemoryReporter([&](const std::string& text) { reports.push_back(text); });
    // With a limit of 300 bytes, a.jpg's 256 bytes fit but ZELBA.INI's 512 do not. That gives one
    // report with this exact text, after which reading stops with one entry kept.
    archive.SetAllocationLimit(300);
    MemoryByteSource source(bytes.data(), bytes.size());
    EXPECT_FALSE(archive.ReadFrom(source));
    EXPECT_EQ(archive.Count(), 1);
    EXPECT_EQ(reports, std::vector<std::string>{"Out of Memory"});
}

TEST(ArchiveReadingTest, WriteThenLoadRestoresEveryEntry)
{
    test::TempFolder folder;
    ShowArchive written;
    std::vector<std::string> contents;
    for (int i = 0; i < kMaxEntries; ++i) {
        // Entry i holds i × 97 copies of its own letter, so entry 0 is empty and every other entry
        // differs in both size and content.
        contents.push_back(std::string(static_cast<std::size_t>(i) * 97, static_cast<char>('A' + i)));
        ASSERT_TRUE(written.AddMemory("entry" + std::to_string(i), contents.back().data(), contents.back().size()));
    }
    ASSERT_TRUE(written.OpenForWrite(folder.Path("show.zlb"), "010007"));
    written.WriteAll();
    ASSERT_TRUE(written.Close());

    ShowArchive read;
    ASSERT_TRUE(read.Load(folder.Path("show.zlb")));
    ASSERT_EQ(read.Count(), kMaxEntries);
    // Load reads everything into memory and does not keep the file open afterwards.
    EXPECT_FALSE(read.IsOpen());
    // The six-character tag passed to OpenForWrite comes back padded with two blanks to eight
    // characters.
    EXPECT_EQ(read.VersionTag(), "010007  ");
    for (int i = 0; i < kMaxEntries; ++i) {
        EXPECT_EQ(read.EntryName(i), written.EntryName(i));
        ASSERT_EQ(read.EntrySize(i), StoredSizeFor(contents[i].size()));
        // Both sides compare the stored, padded length. This holds only because the written
        // archive's data also spans that length once it has been written.
        EXPECT_EQ(std::memcmp(read.EntryData(i), written.EntryData(i), read.EntrySize(i)), 0) << i;
    }
}

TEST(ArchiveReadingTest, LoadTellsOnlyWhetherTheFileOpened)
{
    test::TempFolder folder;
    ShowArchive archive;
    EXPECT_FALSE(archive.Load(folder.Path("missing.zlb")));
    test::WriteWholeFile(folder.Path("notes.txt"), "just some text, no archive at all");
    // Text that is no archive still opens, so Load returns true with no entries. Only a path that
    // cannot be opened as a regular file makes Load return false.
    EXPECT_TRUE(archive.Load(folder.Path("notes.txt")));
    EXPECT_EQ(archive.Count(), 0);
    EXPECT_FALSE(archive.Load(folder.Root().string()));  // a folder is no archive file
    // Only a regular file is an archive file: a named pipe or a device does not open.
    ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(archive.Load(folder.Path("pipe")));
    EXPECT_FALSE(archive.Load("/dev/zero"));
    EXPECT_EQ(archive.Count(), 0);
    std::string pipe = folder.Path("pipe");
    EXPECT_FALSE(archive.AddFile(pipe));
}

// A writer that holds a named pipe open and stays silent would block every read on it.
TEST(ArchiveReadingTest, NamedPipeWithASilentWriterIsRefusedAtOnce)
{
    test::TempFolder folder;
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening the FIFO for both reading and writing does not block, and it holds a writer that
    // never sends anything.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // The loading runs on its own thread, so a read that hangs on the pipe shows up as a timeout
    // here rather than hanging the test.
    auto loading = std::async(std::launch::async, [&pipe] {
        ShowArchive archive;
        std::string added = pipe;
        return std::make_pair(archive.Load(pipe), archive.AddFile(added));
    });
    const bool finished = loading.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    ::close(writer);  // ends a read that blocked, so the test ends either way
    EXPECT_TRUE(finished) << "reading blocked on the pipe";
    // get is called only after the writer has been closed, so it returns even if a read had
    // blocked.
    const auto [loaded, added] = loading.get();
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(added);
}

}  // namespace
}  // namespace zelba
