// What the archive reader reports beside its result: which record or entry stopped it and
// what was wrong, for each kind of damage.
#include "show/show_archive.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "show_test_support.h"

namespace zelba {
namespace {

using test::CountRecord;
using test::DirectoryRecord;
using test::HeaderRecord;
using test::UnsizedSource;

// a.jpg (256 bytes) and ZELBA.INI (512 bytes): 32 + 16 + 96 header bytes, then 768.
const std::string kGood = HeaderRecord() + CountRecord(2) + DirectoryRecord("a.jpg", 256) +
                          DirectoryRecord("ZELBA.INI", 512) + std::string(256, 'a') + std::string(512, 'i');

// One damaged input: a label, the bytes, what ReadFrom returns and the fault it leaves, with entry
// -1 meaning no entry, declared the number the record claimed and available the bytes left to
// read.
struct FaultCase {
    const char* what;
    std::string bytes;
    bool result;
    ArchiveFaultKind kind;
    int entry = -1;
    const char* entryName = "";
    int declared = 0;
    std::uint64_t available = 0;
    // An unsized stream is not read on after a bad header length, so it cannot tell an
    // archive with a damaged header from other input.
    ArchiveFaultKind unsizedKind = ArchiveFaultKind::kNone;
};

// Lets gtest print a case by its label instead of its bytes.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.what;
}

class ArchiveFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ArchiveFaultTest, NamesWhatStoppedTheReading)
{
    const FaultCase& c = GetParam();
    // Each case is read twice, from a sized memory source and from an unsized stream, with the
    // expectations adjusted for the stream.
    for (const bool sized : {true, false}) {
        SCOPED_TRACE(sized ? "sized" : "unsized");
        ShowArchive archive;
        MemoryByteSource memory(c.bytes.data(), c.bytes.size());
        UnsizedSource stream(c.bytes);
        ByteSource& source = sized ? static_cast<ByteSource&>(memory) : stream;
        ArchiveFault fault;
        // Every field the reading reports must be overwritten, so no value left from an earlier
        // reading survives.
        fault.kind = ArchiveFaultKind::kAllocation;  // stale: every reading starts afresh
        fault.entryName = "stale";
        EXPECT_EQ(archive.ReadFrom(source, fault), c.result);
        ArchiveFaultKind kind = c.kind;
        std::uint64_t available = c.available;
        if (!sized && c.unsizedKind != ArchiveFaultKind::kNone) {
            kind = c.unsizedKind;
        }
        if (!sized && kind == ArchiveFaultKind::kTrailingBytes) {
            kind = ArchiveFaultKind::kNone;  // a stream does not tell what is left
            available = 0;
        }
        EXPECT_EQ(fault.kind, kind);
        EXPECT_EQ(fault.entry, c.entry);
        EXPECT_EQ(fault.entryName, c.entryName);
        EXPECT_EQ(fault.declared, c.declared);
        EXPECT_EQ(fault.available, available);
        // EveryEntryRead holds only when nothing went wrong or when only bytes after the last
        // block were left.
        EXPECT_EQ(fault.EveryEntryRead(), kind == ArchiveFaultKind::kNone || kind == ArchiveFaultKind::kTrailingBytes);
    }
}

using K = ArchiveFaultKind;

// Worked sizes: "junk" leaves 4 bytes after the blocks. kGood is 144 + 768 = 912 bytes, so cutting
// 100 leaves 812; the second block starts at 144 + 256 = 400 and 412 of its 512 bytes remain.
// Cutting at 144 leaves 0 of a.jpg's 256. A cut at 40 leaves 8 bytes after the count record's
// length field of 16.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveFaultTest,
    ::testing::Values(
        FaultCase{"whole", kGood, true, K::kNone},
        FaultCase{"bytes after the last block", kGood + "junk", true, K::kTrailingBytes, -1, "", 0, 4},
        FaultCase{"empty", "", false, K::kEmpty},
        FaultCase{"text", "This is a plain text file and no archive.\n", false, K::kNotAnArchive, -1, "", 0, 0,
                  K::kHeaderLength},
        FaultCase{"a few bytes", "0000", false, K::kNotAnArchive, -1, "", 0, 4},
        FaultCase{"cut before the magic", kGood.substr(0, 20), false, K::kNotAnArchive, -1, "", 0, 20},
        FaultCase{"cut after the magic", kGood.substr(0, 28), false, K::kHeaderCut, -1, "", 0, 28},
        FaultCase{"magic in small letters", HeaderRecord("zelba___") + kGood.substr(32), false, K::kNotAnArchive},
        FaultCase{"header length 40", HeaderRecord("ZELBA___", "00000040") + kGood.substr(32), false,
                  K::kHeaderLength, -1, "", 40},
        FaultCase{"header length 7 without magic", HeaderRecord("ZELBA_X_", "00000007") + kGood.substr(32), false,
                  K::kNotAnArchive, -1, "", 7, 0, K::kHeaderLength},
        FaultCase{"header length 16 hides the magic", HeaderRecord("ZELBA___", "00000016") + kGood.substr(32),
                  false, K::kNotAnArchive},
        FaultCase{"count cut after its length field", kGood.substr(0, 40), false, K::kCountCut, -1, "", 16, 8},
        FaultCase{"count missing", kGood.substr(0, 32), false, K::kCountCut},
        FaultCase{"count length 99", HeaderRecord() + "0000009900000002" + kGood.substr(48), false,
                  K::kCountLength, -1, "", 99, 8},
        FaultCase{"count 0", HeaderRecord() + CountRecord(0) + kGood.substr(48), false, K::kCountOutOfRange},
        FaultCase{"count 25", HeaderRecord() + CountRecord(25) + kGood.substr(48), false, K::kCountOutOfRange, -1,
                  "", 25},
        FaultCase{"count -1", HeaderRecord() + "00000016-0000001" + kGood.substr(48), false, K::kCountOutOfRange,
                  -1, "", -1},
        FaultCase{"directory cut", kGood.substr(0, 48 + 48 + 20), false, K::kDirectoryCut, 1, "", 2, 20},
        FaultCase{"directory length 4000",
                  HeaderRecord() + CountRecord(2) + DirectoryRecord("a.jpg", 256) +
                      DirectoryRecord("ZELBA.INI", 512, "00004000") + kGood.substr(144),
                  false, K::kDirectoryLength, 1, "", 4000},
        FaultCase{"negative size",
                  HeaderRecord() + CountRecord(1) + DirectoryRecord("a.jpg", -256) + std::string(256, 'a'), false,
                  K::kSizeDigits, 0, "a.jpg", -256},
        FaultCase{"second block cut", kGood.substr(0, kGood.size() - 100), false, K::kBlockPastEnd, 1, "ZELBA.INI",
                  512, 412},
        FaultCase{"blocks missing", kGood.substr(0, 144), false, K::kBlockPastEnd, 0, "a.jpg", 256, 0},
        // The directory ends early, yet its only record holds 0 bytes: read "whole".
        FaultCase{"directory cut after an empty entry",
                  HeaderRecord() + CountRecord(2) + DirectoryRecord("e.txt", 0) + "0000", true, K::kDirectoryCut,
                  1, "", 2, 4}),
    test::NameFromWhat{});

TEST(ArchiveFaultTest, AllocationFailureNamesTheEntry)
{
    ShowArchive archive;
    // a.jpg's 256 bytes stay within the 300-byte limit but ZELBA.INI's 512 do not, so the second
    // entry (index 1) is named.
    archive.SetAllocationLimit(300);
    MemoryByteSource source(kGood.data(), kGood.size());
    ArchiveFault fault;
    EXPECT_FALSE(archive.ReadFrom(source, fault));
    EXPECT_EQ(fault.kind, ArchiveFaultKind::kAllocation);
    EXPECT_EQ(fault.entry, 1);
    EXPECT_EQ(fault.entryName, "ZELBA.INI");
    EXPECT_EQ(fault.declared, 512);
}

TEST(ArchiveFaultTest, LoadTellsWhyTheFileDidNotOpen)
{
    test::TempFolder folder;
    ShowArchive archive;
    ArchiveFault fault;
    EXPECT_FALSE(archive.Load(folder.Path("missing.zlb"), fault));
    EXPECT_EQ(fault.kind, ArchiveFaultKind::kCannotOpen);
    // The failing call's errno is kept: ENOENT for a missing file, EISDIR for a folder.
    EXPECT_EQ(fault.systemError, ENOENT);
    EXPECT_FALSE(archive.Load(folder.Root().string(), fault));
    EXPECT_EQ(fault.kind, ArchiveFaultKind::kCannotOpen);
    EXPECT_EQ(fault.systemError, EISDIR);

    test::WriteWholeFile(folder.Path("show.zlb"), kGood + "xyz");
    // Three extra bytes still load both entries; the fault reports them and clears the earlier
    // system error to 0.
    EXPECT_TRUE(archive.Load(folder.Path("show.zlb"), fault));
    EXPECT_EQ(archive.Count(), 2);
    EXPECT_EQ(fault.kind, ArchiveFaultKind::kTrailingBytes);
    EXPECT_EQ(fault.available, 3u);
    EXPECT_EQ(fault.systemError, 0);

    test::WriteWholeFile(folder.Path("show.zlb"), kGood);
    // Loading the intact file again leaves kNone, so the trailing-bytes report is not carried
    // over.
    EXPECT_TRUE(archive.Load(folder.Path("show.zlb"), fault));
    EXPECT_EQ(fault.kind, ArchiveFaultKind::kNone);
}

}  // namespace
}  // namespace zelba
