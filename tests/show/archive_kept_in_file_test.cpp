// Writing an archive whose entries stay in its file (as the editor keeps an open project):
// the kept blocks are copied into the new file, the archive then reads the new file, and
// a block that cannot be read back fails the write instead of writing a hole.
#include "show/show_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "show_test_support.h"

namespace zelba {
namespace {

using test::CountRecord;
using test::DirectoryRecord;
using test::HeaderRecord;

std::vector<std::uint8_t> Filled(char fill, std::size_t size) { return std::vector<std::uint8_t>(size, fill); }

// a.jpg (256 bytes of 'a'), c.jpg (512 of 'c') and ZELBA.INI (256 of 'i').
std::string ThreeEntryArchive()
{
    return HeaderRecord() + CountRecord(3) + DirectoryRecord("a.jpg", 256) + DirectoryRecord("c.jpg", 512) +
           DirectoryRecord("ZELBA.INI", 256) + std::string(256, 'a') + std::string(512, 'c') + std::string(256, 'i');
}

bool WriteTo(ShowArchive& archive, const std::string& path)
{
    if (!archive.OpenForWrite(path, "010007")) {
        archive.Close();
        return false;
    }
    archive.WriteAll();
    return archive.Close();
}

// The three-entry archive in a folder of its own, opened by its layout.
class ArchiveKeptInFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::WriteWholeFile(path, ThreeEntryArchive());
        ArchiveFault fault;
        ASSERT_TRUE(archive.LoadLayout(path, fault));
    }

    test::TempFolder folder;
    const std::string path = folder.Path("ZELBA.ZLB");
    ShowArchive archive;
};

TEST_F(ArchiveKeptInFileTest, AWriteCopiesTheKeptBlocksAndTheArchiveThenReadsTheNewFile)
{
    // The first block goes, so every kept block after it moves; a new one comes last.
    archive.Remove("a.jpg");
    const std::vector<std::uint8_t> added(300, 'b');
    ASSERT_TRUE(archive.AddMemory("b.jpg", added.data(), added.size()));
    EXPECT_FALSE(archive.IsEntryInFile(archive.Find("b.jpg")));

    ASSERT_TRUE(WriteTo(archive, path));

    ShowArchive reread;
    ASSERT_TRUE(reread.Load(path));
    ASSERT_EQ(reread.Count(), 3);
    EXPECT_EQ(reread.ReadEntry("c.jpg"), Filled('c', 512));
    EXPECT_EQ(reread.ReadEntry("ZELBA.INI"), Filled('i', 256));
    std::vector<std::uint8_t> padded = added;
    padded.resize(StoredSizeFor(added.size()), 0);
    EXPECT_EQ(reread.ReadEntry("b.jpg"), padded);

    // Everything now lies in the new file, the added block included, at its new place.
    for (int i = 0; i < archive.Count(); ++i) {
        EXPECT_TRUE(archive.IsEntryInFile(i)) << archive.EntryName(i);
        EXPECT_EQ(archive.ReadEntry(i), reread.ReadEntry(i)) << archive.EntryName(i);
    }
    // An entry keeps its serial through the write; one added again under its name does not.
    const std::uint64_t serial = archive.EntrySerial(archive.Find("ZELBA.INI"));
    EXPECT_NE(serial, 0u);
    EXPECT_NE(serial, archive.EntrySerial(archive.Find("c.jpg")));
    // A second save, now copying every block from the file, writes the same bytes.
    const std::string again = folder.Path("again.zlb");
    ASSERT_TRUE(WriteTo(archive, again));
    EXPECT_EQ(test::ReadWholeFile(again), test::ReadWholeFile(path));
    EXPECT_EQ(archive.EntrySerial(archive.Find("ZELBA.INI")), serial);
    archive.Remove("c.jpg");
    EXPECT_EQ(archive.EntrySerial(archive.Find("ZELBA.INI")), serial) << "moved up, same content";
    ASSERT_TRUE(archive.AddMemory("ZELBA.INI", "x", 1));
    EXPECT_NE(archive.EntrySerial(archive.Find("ZELBA.INI")), serial);
    EXPECT_EQ(archive.EntrySerial(-1), 0u);
}

TEST_F(ArchiveKeptInFileTest, ABlockThatCannotBeReadBackFailsTheWrite)
{
    // Another program cuts the file short under the open archive.
    std::filesystem::resize_file(path, ThreeEntryArchive().size() - 300);

    const std::string target = folder.Path("copy.zlb");
    EXPECT_FALSE(WriteTo(archive, target));
    EXPECT_TRUE(archive.WriteFailed());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(folder.Names().size(), 1u) << "no temporary file stays";
}

TEST_F(ArchiveKeptInFileTest, AnArchiveBuiltInMemoryMovesIntoItsFileWhenAskedTo)
{
    const std::string built = folder.Path("built.zlb");
    for (const bool keep : {false, true}) {
        ShowArchive memory;
        if (keep) {
            memory.KeepEntriesInFile();
        }
        const std::vector<std::uint8_t> bytes(1000, 'p');
        ASSERT_TRUE(memory.AddMemory("p.jpg", bytes.data(), bytes.size()));
        ASSERT_TRUE(WriteTo(memory, built));
        EXPECT_EQ(memory.IsEntryInFile(0), keep);
        EXPECT_EQ(memory.EntryData(0) != nullptr, !keep);
        std::vector<std::uint8_t> padded = bytes;
        padded.resize(StoredSizeFor(bytes.size()), 0);
        EXPECT_EQ(memory.ReadEntry(0), padded);
    }
}

}  // namespace
}  // namespace zelba
