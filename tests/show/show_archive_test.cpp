// Entry names, block sizes, adding and removing entries, and the exact bytes written.
#include "show/show_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "show_test_support.h"

namespace zelba {
namespace {

using test::TempFolder;

struct NameCase {
    const char* given;
    const char* stored;
};

class NormalizeEntryNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NormalizeEntryNameTest, GivesStoredName)
{
    EXPECT_EQ(NormalizeEntryName(GetParam().given), GetParam().stored);
}

// Only the part after the last "/" or "\\" is kept, except a backslash at position 0. Names of up
// to 24 characters stay as they are. Longer ones with a dot keep the extension after a base cut to
// 20, with ".jpeg" in any case becoming ".jpg", so a four-letter extension yields 25 characters.
// Others are cut to 24.
INSTANTIATE_TEST_SUITE_P(
    Names, NormalizeEntryNameTest,
    ::testing::Values(
        NameCase{"C:\\pics\\Sunset.JPG", "Sunset.JPG"},
        NameCase{"/home/ann/pics/Sunset.JPG", "Sunset.JPG"},
        NameCase{"/Sunset.JPG", "Sunset.JPG"},
        NameCase{"\\Sunset.JPG", "\\Sunset.JPG"},  // a backslash at position 0 stays
        NameCase{"mixed\\dir/sub\\x.gif", "x.gif"},
        NameCase{"a_very_long_picture_name_2004.jpeg", "a_very_long_picture_.jpg"},
        NameCase{"a_very_long_picture_name_2004.JpEg", "a_very_long_picture_.jpg"},
        NameCase{"a_very_long_picture_name_2004.gif", "a_very_long_picture_.gif"},
        NameCase{"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwx"},        // 25, no dot
        NameCase{".bcdefghijklmnopqrstuvwxyz", ".bcdefghijklmnopqrstuvwx"},       // only dot first
        NameCase{"exactly_24_characters.jp", "exactly_24_characters.jp"},
        NameCase{"short.jpeg", "short.jpeg"},                                       // kept as is
        NameCase{"twentyfivecharacters.tiff", "twentyfivecharacters.tiff"},  // 25: too long
        NameCase{"a_long_base_name_over_twenty.tiff", "a_long_base_name_ove.tiff"},  // 25 characters
        NameCase{"", ""}));

TEST(StoredSizeTest, RoundsToNextMultipleAbove)
{
    // StoredSizeFor rounds up to the next multiple of 256 strictly above the length: 1000 gives
    // 1024, and 256 gives 512. So every block keeps at least one zero byte after its content.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0, 256}, {1, 256}, {255, 256}, {256, 512}, {1000, 1024}, {99'999'743, 99'999'744}};
    for (const auto& [length, stored] : cases) {
        EXPECT_EQ(StoredSizeFor(length), stored) << length;
    }
}

// The block of each entry holds its content, then zero padding up to the stored size.
TEST(ShowArchiveTest, AddMemoryStoresRoundedBlocks)
{
    ShowArchive archive;
    const std::string content(1000, 'x');
    for (std::size_t length : {0u, 255u, 256u, 1000u}) {
        const std::string name = "entry" + std::to_string(length);
        ASSERT_TRUE(archive.AddMemory(name, content.data(), length));
        std::uint32_t size = 0;
        const std::uint8_t* data = archive.GetData(name, size);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(size, StoredSizeFor(length));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), length), content.substr(0, length));
        // That zero byte exists even for 255 and 256 bytes, whose blocks are 256 and 512.
        EXPECT_EQ(data[length], 0);
    }
}

TEST(ShowArchiveTest, FindIgnoresLetterCaseAndPathOfGivenName)
{
    ShowArchive archive;
    ASSERT_TRUE(archive.AddMemory("C:\\pics\\Sunset.JPG", "x", 1));
    EXPECT_EQ(archive.EntryName(0), "Sunset.JPG");
    // Find normalises the given name as AddMemory does, so a leading path is dropped, and it
    // compares without letter case.
    EXPECT_EQ(archive.Find("sunset.jpg"), 0);
    EXPECT_EQ(archive.Find("/other/folder/SUNSET.JPG"), 0);
    // A prefix of the stored name does not match.
    EXPECT_EQ(archive.Find("sunset.jp"), -1);
    EXPECT_EQ(archive.Find(" sunset.jpg"), -1);  // blanks are not trimmed
    // Accented letters compare without case too (Windows-1252 \xe4 and \xc4).
    ASSERT_TRUE(archive.AddMemory("B\xe4ume.bmp", "x", 1));
    EXPECT_EQ(archive.Find("B\xc4UME.BMP"), 1);
}

TEST(ShowArchiveTest, NameOfExactly24CharactersFillsFieldAndIsFound)
{
    ShowArchive archive;
    const std::string name = "abcdefghijklmnopqrst.jpg";
    ASSERT_EQ(name.size(), 24u);
    ASSERT_TRUE(archive.AddMemory(name, "x", 1));
    EXPECT_EQ(archive.EntryName(0), name);
    EXPECT_EQ(archive.Find("ABCDEFGHIJKLMNOPQRST.JPG"), 0);
}

// A long name with a four-letter extension normalises to 25 characters; the stored 24
// still find it.
TEST(ShowArchiveTest, NormalisedNameOver24CharactersIsStillFound)
{
    ShowArchive archive;
    ASSERT_TRUE(archive.AddMemory("a_long_base_name_over_twenty.tiff", "x", 1));
    // The normalised name has 25 characters, and the 24-character field keeps it without the last
    // one. Find still matches the full file name.
    EXPECT_EQ(archive.EntryName(0), "a_long_base_name_ove.tif");
    EXPECT_EQ(archive.Find("a_long_base_name_over_twenty.tiff"), 0);
}

TEST(ShowArchiveTest, GetDataOfMissingEntryLeavesSizeUntouched)
{
    ShowArchive archive;
    std::uint32_t size = 77;
    EXPECT_EQ(archive.GetData("none.jpg", size), nullptr);
    // A missing entry returns null and leaves size as it was.
    EXPECT_EQ(size, 77u);
}

TEST(ShowArchiveTest, ReAddingReplacesAndMovesToEnd)
{
    ShowArchive archive;
    ASSERT_TRUE(archive.AddMemory("a.jpg", "1", 1));
    ASSERT_TRUE(archive.AddMemory("b.jpg", "2", 1));
    ASSERT_TRUE(archive.AddMemory("c.jpg", "3", 1));
    // A.JPG matches a.jpg without letter case. The old entry is removed, and the new one goes last
    // under its new spelling.
    ASSERT_TRUE(archive.AddMemory("A.JPG", "4", 1));
    ASSERT_EQ(archive.Count(), 3);
    EXPECT_EQ(archive.EntryName(0), "b.jpg");
    EXPECT_EQ(archive.EntryName(1), "c.jpg");
    EXPECT_EQ(archive.EntryName(2), "A.JPG");
    EXPECT_EQ(archive.EntryData(2)[0], '4');
    // Removal closes up and keeps each block with its record.
    archive.Remove("B.jpg");
    ASSERT_EQ(archive.Count(), 2);
    EXPECT_EQ(archive.EntryName(0), "c.jpg");
    EXPECT_EQ(archive.EntryData(0)[0], '3');
    // An index past the end gives an empty name.
    EXPECT_EQ(archive.EntryName(2), "");
    archive.Remove("missing.jpg");
    EXPECT_EQ(archive.Count(), 2);
}

TEST(ShowArchiveTest, HoldsAtMost24Entries)
{
    ShowArchive archive;
    for (int i = 0; i < kMaxEntries; ++i) {
        ASSERT_TRUE(archive.AddMemory("e" + std::to_string(i), "x", 1));
    }
    // A 25th new name is refused, and nothing changes.
    EXPECT_FALSE(archive.AddMemory("e24", "x", 1));
    EXPECT_EQ(archive.Count(), 24);
    EXPECT_EQ(archive.Find("e24"), -1);
    // Replacing an existing name still works when full: it is removed first.
    EXPECT_TRUE(archive.AddMemory("e0", "y", 1));
    // The replacement goes last, at index 23.
    EXPECT_EQ(archive.Find("e0"), 23);
    archive.Remove("e5");
    EXPECT_TRUE(archive.AddMemory("e24", "x", 1));
    EXPECT_EQ(archive.Find("e24"), 23);
}

TEST(ShowArchiveTest, RefusesContentTooLargeForSizeField)
{
    ShowArchive archive;
    // Never read: the size alone is refused before any allocation.
    const char byte = 0;
    // 99,999,744 bytes would need a block of 100,000,000, which has nine digits, one more than an
    // eight-digit size field such as "00000256" holds. The largest length whose block fits is
    // 99,999,743, with a block of 99,999,744.
    EXPECT_FALSE(archive.AddMemory("huge.bmp", &byte, 99'999'744));
    EXPECT_EQ(archive.Count(), 0);
}

TEST(ShowArchiveTest, ReportsOutOfMemoryAndAddsNothing)
{
    ShowArchive archive;
    std::vector<std::string> blockReports;
    std::vector<std::string> archiveReports;
    archive.SetBlockFailureReporter([&](const std::string& text) { blockReports.push_back(text); });
    archive.SetOutOfMemoryReporter([&](const std::string& text) { archiveReports.push_back(text); });
    // 600 bytes need a block of 768, over the limit of 512. Later, 256 bytes need exactly 512 and
    // are accepted.
    archive.SetAllocationLimit(512);
    const std::string content(600, 'x');
    EXPECT_FALSE(archive.AddMemory("big.bmp", content.data(), content.size()));
    EXPECT_EQ(archive.Count(), 0);
    // The block and the archive each report once, each with its own text.
    EXPECT_THAT(blockReports, ::testing::ElementsAre("Out of memory."));
    EXPECT_THAT(archiveReports, ::testing::ElementsAre("Out of Memory"));
    EXPECT_TRUE(archive.AddMemory("small.bmp", content.data(), 256));
}

TEST(ShowArchiveTest, AddFileStoresWindows1252NameAndReplacesPath)
{
    TempFolder folder;
    const std::string content = "BM picture bytes";
    test::WriteWholeFile(folder.Path("B\xc3\xa4ume.bmp"), content);   // "Bäume.bmp" in UTF-8
    test::WriteWholeFile(folder.Path("\xe2\x82\xac-\xe6\x97\xa5.gif"), "GIF");  // "€-日.gif"
    ShowArchive archive;
    std::string path = folder.Path("B\xc3\xa4ume.bmp");
    ASSERT_TRUE(archive.AddFile(path));
    // AddFile turns the UTF-8 name into Windows-1252 and hands the stored name back in path,
    // without the folder.
    EXPECT_EQ(path, "B\xe4ume.bmp");
    std::uint32_t size = 0;
    const std::uint8_t* data = archive.GetData("b\xe4ume.BMP", size);
    ASSERT_NE(data, nullptr);
    // The 16 bytes of content get a block of 256.
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), content.size()), content);

    std::string other = folder.Path("\xe2\x82\xac-\xe6\x97\xa5.gif");
    ASSERT_TRUE(archive.AddFile(other));
    // The euro sign has a Windows-1252 byte. The other character has none and becomes "_".
    EXPECT_EQ(other, "\x80-_.gif");
}

TEST(ShowArchiveTest, AddFileIgnoresMissingFilesAndFolders)
{
    TempFolder folder;
    ShowArchive archive;
    std::string missing = folder.Path("missing.jpg");
    EXPECT_FALSE(archive.AddFile(missing));
    // After a failure, path keeps its full value.
    EXPECT_EQ(missing, folder.Path("missing.jpg"));
    std::string self = folder.Root().string();
    EXPECT_FALSE(archive.AddFile(self));
    EXPECT_EQ(archive.Count(), 0);
}

// The size a file's status reports is only a hint: what is stored is what reading gives.
TEST(ShowArchiveTest, AddFileStoresWhatReadingGivesNotWhatTheSizeSays)
{
    const std::string expected = test::ReadWholeFile("/proc/self/status");
    ASSERT_GT(expected.size(), 100u);  // a file whose status reports size 0
    ShowArchive archive;
    std::string path = "/proc/self/status";
    // The status reports a size of 0 for this file, yet AddFile stores its text and names the
    // entry "status".
    ASSERT_TRUE(archive.AddFile(path));
    EXPECT_EQ(path, "status");
    const std::uint8_t* data = archive.EntryData(0);
    ASSERT_NE(data, nullptr);
    // The block size follows the length read, not the reported size of 0.
    EXPECT_EQ(archive.EntrySize(0), StoredSizeFor(expected.size()));
    // Both reads start with the same lines (the figures further down may change).
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 20), expected.substr(0, 20));
    // A nonzero byte just before the end of the first read shows the stored content reaches that
    // far, well past the first 20 bytes.
    EXPECT_NE(data[expected.size() - 1], 0);
}

TEST(ShowArchiveTest, AddFileFailsOnAReadError)
{
    ShowArchive archive;
    // Reading this process's memory from address 0 fails with an input/output error.
    std::string path = "/proc/self/mem";
    // The read error fails the add, leaves path as given and stores nothing.
    EXPECT_FALSE(archive.AddFile(path));
    EXPECT_EQ(path, "/proc/self/mem");
    EXPECT_EQ(archive.Count(), 0);
}

// One "ZELBA.INI" entry of 100 bytes: 32 + 16 + 48 + 256 = 352 bytes, laid out exactly.
TEST(ShowArchiveTest, WritesExactLayout)
{
    TempFolder folder;
    ShowArchive archive;
    const std::string content(100, 'i');
    ASSERT_TRUE(archive.AddMemory("ZELBA.INI", content.data(), content.size()));
    // The header keeps only the tag's first eight characters, "01000712", at offsets 24 to 31.
    ASSERT_TRUE(archive.OpenForWrite(folder.Path("ZELBA.ZLB"), "0100071234"));
    archive.WriteAll();
    ASSERT_TRUE(archive.Close());
    EXPECT_FALSE(archive.WriteFailed());

    const std::string bytes = test::ReadWholeFile(folder.Path("ZELBA.ZLB"));
    ASSERT_EQ(bytes.size(), 352u);
    EXPECT_EQ(bytes.substr(0, 32), "0000003200      ZELBA___01000712");
    EXPECT_EQ(bytes.substr(32, 16), "0000001600000001");
    EXPECT_EQ(bytes.substr(48, 48),
              std::string("00000048") + std::string(8, '\0') + "ZELBA.INI" + std::string(15, '\0') + "00000256");
    EXPECT_EQ(bytes.substr(96, 100), content);
    // After the 100 bytes of content, 156 zero bytes fill the block to 256.
    EXPECT_EQ(bytes.substr(196), std::string(156, '\0'));

    // A short tag is padded with blanks; the entries stay in memory for the next save.
    ASSERT_TRUE(archive.OpenForWrite(folder.Path("ZELBA.ZLB"), "0107"));
    archive.WriteAll();
    ASSERT_TRUE(archive.Close());
    // The four-character tag fills offsets 24 to 31 with four trailing blanks.
    EXPECT_EQ(test::ReadWholeFile(folder.Path("ZELBA.ZLB")).substr(24, 8), "0107    ");
    EXPECT_EQ(archive.Count(), 1);
}

TEST(ShowArchiveTest, ResetEmptiesEverything)
{
    ShowArchive archive;
    ASSERT_TRUE(archive.AddMemory("a.jpg", "1", 1));
    // Reset leaves no entries, no data at index 0 and an empty path.
    archive.Reset();
    EXPECT_EQ(archive.Count(), 0);
    EXPECT_EQ(archive.Find("a.jpg"), -1);
    EXPECT_EQ(archive.EntryData(0), nullptr);
    EXPECT_TRUE(archive.Path().empty());
}

}  // namespace
}  // namespace zelba
