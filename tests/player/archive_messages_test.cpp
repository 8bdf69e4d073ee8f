// The messages of a failed block allocation in the player's archive: the block's own
// "Error" report first, then "Out of Memory" under the program's title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/archive_messages.h"
#include "show/show_archive.h"

namespace zelba {
namespace {

TEST(ArchiveMessagesTest, FailedAllocationShowsErrorThenOutOfMemory)
{
    // At 1000 bytes the content is above the 512-byte limit set below, so adding it must fail.
    const std::string content(1000, 'x');
    // Laid out by hand: header, count, one directory record and its 1024-byte block.
    const std::string archiveBytes = std::string("0000003200      ZELBA___010007  ") +
                                     "0000001600000001" + "00000048" + std::string(8, '\0') +
                                     "big.bmp" + std::string(17, '\0') + "00001024" +
                                     std::string(1024, 'x');
    // Each case gives an edition letter, the caption and text of the block's own report, and the
    // text of the second message.
    const struct {
        const char* what;
        bool reading;
        char edition;
        const char* caption;
        const char* blockText;
        const char* text;
    } cases[] = {{"adding", false, 'E', "Error", "Out of memory.", "Out of Memory"},
                 {"reading", true, 'E', "Error", "Out of memory.", "Out of Memory"},
                 {"German", true, 'G', "Fehler", "Nicht genügend Arbeitsspeicher.",
                  "Nicht genügend Arbeitsspeicher"}};
    for (const auto& c : cases) {
        std::vector<PlayerMessage> shown;
        ShowArchive archive;
        // The callback is installed before anything fails and collects messages in order. The
        // title passed here becomes the caption of the second message.
        RouteArchiveFailures(archive, QStringLiteral("zelba"), c.edition,
                             [&](const PlayerMessage& message) { shown.push_back(message); });
        // The limit of 512 is below both the 1000-byte content and the 1024-byte block in the
        // archive bytes, so both paths hit the failed allocation.
        archive.SetAllocationLimit(512);
        if (c.reading) {
            MemoryByteSource bytes(archiveBytes.data(), archiveBytes.size());
            EXPECT_FALSE(archive.ReadFrom(bytes)) << c.what;
        } else {
            EXPECT_FALSE(archive.AddMemory("big.bmp", content.data(), content.size())) << c.what;
        }
        // ASSERT stops the case here if the count is wrong, so shown[1] below is never read out of
        // range.
        ASSERT_EQ(shown.size(), 2u) << c.what;
        EXPECT_EQ(shown[0].caption, QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.blockText)) << c.what;
        // Only the block's report carries the critical icon; the closing message has none.
        EXPECT_EQ(shown[0].icon, QMessageBox::Critical) << c.what;
        EXPECT_EQ(shown[1].caption, QStringLiteral("zelba")) << c.what;
        EXPECT_EQ(shown[1].text, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(shown[1].icon, QMessageBox::NoIcon) << c.what;
    }
}

}  // namespace
}  // namespace zelba
