// The export's picture source: each picture it hands over is the one the in-line decode of
// the same origin gives, in the order planned, out of it or at another size; the worker
// keeps no more than it was allowed ahead.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "export/prefetched_pictures.h"
#include "support/test_show.h"

namespace zelba {
namespace {

class PrefetchedPicturesTest : public ::testing::Test {
protected:
    PrefetchedPicturesTest()
    {
        test::TestShowOptions options;
        options.sheets = 5;
        options.pictureSize = QSize(60, 40);
        ShowModel show;
        test::BuildTestShow(options, show, archive_);
    }
    PictureOrigin Origin(int entry, QSize size = kSize) const
    {
        PictureOrigin origin;
        origin.entry = entry;
        origin.displaySize = size;
        origin.showLoad = 3;
        return origin;
    }
    // Asks `source` for `origin` as the engine does and compares with the in-line decode.
    void ExpectSameAsInline(PrefetchedPictures& source, const PictureOrigin& origin)
    {
        source.Request(origin);
        const std::optional<DecodedPicture> taken = source.Take(origin);
        ASSERT_TRUE(taken) << origin.entry;
        const DecodedPicture inline_ = DecodePictureOrigin(origin, &archive_);
        EXPECT_EQ(taken->loaded, inline_.loaded) << origin.entry;
        EXPECT_FALSE(taken->picture.Image().isNull()) << origin.entry;
        EXPECT_EQ(taken->picture.Image(), inline_.picture.Image()) << origin.entry;
    }

    static constexpr QSize kSize{30, 20};
    ShowArchive archive_;
};

TEST_F(PrefetchedPicturesTest, EveryPictureIsTheInlineOneInOrderOutOfOrderAndAtAnotherSize)
{
    // Planned: entries 0 to 4 (the sheets' pictures; the archive holds no description).
    PrefetchedPictures source(archive_, {0, 1, 2, 3, 4}, kSize);
    ExpectSameAsInline(source, Origin(0));
    ExpectSameAsInline(source, Origin(1));
    ExpectSameAsInline(source, Origin(3));                  // 2 passed over
    ExpectSameAsInline(source, Origin(2));                  // passed: decoded on the spot
    ExpectSameAsInline(source, Origin(1));                  // asked again
    ExpectSameAsInline(source, Origin(4, QSize(60, 40)));   // another size
    ExpectSameAsInline(source, Origin(4));
    EXPECT_EQ(source.Waiting(), 0U);
}

TEST_F(PrefetchedPicturesTest, TheWorkerStaysTheAllowedNumberAhead)
{
    PrefetchedPictures source(archive_, {0, 1, 2, 3, 4}, kSize, 2);
    for (int wait = 0; wait < 200 && source.Waiting() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(source.Waiting(), 2U);
    ExpectSameAsInline(source, Origin(0));
    for (int wait = 0; wait < 200 && source.Waiting() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(source.Waiting(), 2U);  // places 1 and 2
}

}  // namespace
}  // namespace zelba
