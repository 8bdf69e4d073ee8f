// Whether an archive holds a show: its show description entry found, read, and versioned.
#include "show/show_description_reader.h"

#include <gtest/gtest.h>

#include <memory>

#include "show/show_archive.h"
#include "show/show_model.h"
#include "show_test_support.h"

namespace zelba {
namespace {

// A picture and a text entry of that name.
std::unique_ptr<ShowArchive> ArchiveWith(std::string_view name, const std::string& text)
{
    // Both adds are checked with EXPECT rather than ASSERT, so a failed add marks the test failed
    // but the archive is still returned and used.
    auto archive = std::make_unique<ShowArchive>();
    EXPECT_TRUE(archive->AddMemory("a.jpg", "jpeg", 4));
    EXPECT_TRUE(archive->AddMemory(name, text.data(), text.size()));
    return archive;
}

TEST(ShowDescriptionReaderTest, ReadsTheEntryInAnyLetterCase)
{
    // HEIGHT=2000 lies above the accepted range, so the read height comes back as 480, the same
    // upper bound that ClampsWindowSizeOnReading shows.
    const std::string text = "\r\n[SHOW]\r\nVERSION=010007\r\n[WINDOW]\r\nWIDTH=320\r\nHEIGHT=2000\r\n";
    ShowModel show;
    // The entry is stored as "zelba.ini" in lower case, yet it is found and read, so the lookup of
    // the description entry ignores letter case.
    EXPECT_EQ(ReadShowDescription(*ArchiveWith("zelba.ini", text), show), ShowDescriptionRead::kRead);
    EXPECT_EQ(show.version, "010007");
    EXPECT_EQ(show.windowWidth, 320);
    EXPECT_EQ(show.windowHeight, 480);  // clamped
}

TEST(ShowDescriptionReaderTest, WithoutVersionTheShowIsReadButNotOpened)
{
    // An empty VERSION value and a text with bare LF line ends both give kNoVersion, and in both
    // cases the version field stays empty.
    for (const std::string text : {"[SHOW]\r\nVERSION=\r\n[SOUND]\r\nFILE=a.mp3\r\n",
                                   "\n[SHOW]\nVERSION=1\n[SOUND]\nFILE=a.mp3\n"}) {
        ShowModel show;
        EXPECT_EQ(ReadShowDescription(*ArchiveWith("ZELBA.INI", text), show), ShowDescriptionRead::kNoVersion) << text;
        EXPECT_EQ(show.version, "");
    }
}

TEST(ShowDescriptionReaderTest, MissingOrEmptyEntryLeavesTheShowAlone)
{
    ShowModel show;
    show.version = "kept";
    show.soundFile = "kept.mp3";
    // An entry under another name counts as missing, as does a wholly empty archive on the next
    // line.
    EXPECT_EQ(ReadShowDescription(*ArchiveWith("ZELBA.TXT", "[SHOW]\r\nVERSION=1\r\n"), show),
              ShowDescriptionRead::kMissing);
    EXPECT_EQ(ReadShowDescription(ShowArchive(), show), ShowDescriptionRead::kMissing);

    // A directory may declare 0 bytes for the entry, which the writer never does.
    const std::string bytes = test::HeaderRecord() + test::CountRecord(1) + test::DirectoryRecord("ZELBA.INI", 0);
    ShowArchive empty;
    MemoryByteSource source(bytes.data(), bytes.size());
    ASSERT_TRUE(empty.ReadFrom(source));
    // Find returns index 0, so the entry does exist and the kMissing result comes from its empty
    // size, not from a failed lookup.
    ASSERT_EQ(empty.Find(kShowDescriptionEntry), 0);
    EXPECT_EQ(ReadShowDescription(empty, show), ShowDescriptionRead::kMissing);
    // A kMissing result leaves fields set before the call as they were.
    EXPECT_EQ(show.version, "kept");
    EXPECT_EQ(show.soundFile, "kept.mp3");
}

}  // namespace
}  // namespace zelba
