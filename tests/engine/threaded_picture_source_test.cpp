// The worker-thread picture source on its own, without a window: decoding off the caller's
// thread, results for the right picture, letting go of what is no longer wanted, and a
// clean end while a decode is under way.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "player/engine/threaded_picture_source.h"

namespace zelba {
namespace {

PictureOrigin Entry(int index)
{
    PictureOrigin origin;
    origin.entry = index;
    origin.displaySize = QSize(8, 6);
    return origin;
}

// A decoder that waits at a gate the test opens, and counts the pictures made and the
// ready notices given.
class GatedDecoder {
public:
    ThreadedPictureSource::Decoder Decoder()
    {
        return [this](const PictureOrigin& origin) {
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            made_.push_back(origin.entry);
            DecodedPicture decoded;
            decoded.loaded = true;
            return decoded;
        };
    }
    ThreadedPictureSource::ReadyNotice Ready()
    {
        return [this] {
            const std::lock_guard lock(mutex_);
            ++ready_;
            changed_.notify_all();
        };
    }
    void Open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void WaitStarted(int count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    void WaitReady(int count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ready_ >= count; });
    }
    int ReadyCount() const
    {
        const std::lock_guard lock(mutex_);
        return ready_;
    }
    std::vector<int> Made() const
    {
        const std::lock_guard lock(mutex_);
        return made_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int started_ = 0;
    int ready_ = 0;
    std::vector<int> made_;
};

TEST(ThreadedPictureSourceTest, ASlowDecodeDoesNotHoldTheCaller)
{
    GatedDecoder decoder;
    ThreadedPictureSource source(decoder.Decoder(), decoder.Ready());
    source.Request(Entry(0));
    decoder.WaitStarted(1);  // the decode is under way and stays so until the gate opens
    EXPECT_FALSE(source.Take(Entry(0)).has_value());
    source.Request(Entry(0));  // asking again while it is on its way adds nothing
    EXPECT_EQ(source.Outstanding(), 1u);
    decoder.Open();
    decoder.WaitReady(1);
    EXPECT_TRUE(source.Take(Entry(0)).has_value());
    EXPECT_FALSE(source.Take(Entry(0)).has_value());  // handed over once
    EXPECT_EQ(source.Outstanding(), 0u);
    EXPECT_EQ(decoder.Made(), std::vector<int>{0});
}

TEST(ThreadedPictureSourceTest, EachPictureArrivesForTheOriginItWasAskedFor)
{
    // Real decodes of pictures of distinct sizes, taken in another order than asked.
    std::vector<QByteArray> files;
    for (int i = 0; i < 3; ++i) {
        QImage image(10 + i, 5, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        files.push_back(bytes);
    }
    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    ThreadedPictureSource source(
        [&](const PictureOrigin& origin) {
            DecodedPicture decoded;
            const QByteArray& bytes = files.at(static_cast<std::size_t>(origin.entry));
            decoded.loaded = decoded.picture.LoadFromMemory(bytes.constData(),
                                                            static_cast<std::uint32_t>(bytes.size()));
            return decoded;
        },
        [&] {
            const std::lock_guard lock(mutex);
            ++ready;
            changed.notify_all();
        });
    for (int i = 0; i < 3; ++i) {
        PictureOrigin origin = Entry(i);
        origin.displaySize = QSize();
        source.Request(origin);
    }
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ready == 3; });
    }
    for (const int i : {2, 0, 1}) {
        PictureOrigin origin = Entry(i);
        origin.displaySize = QSize();
        std::optional<DecodedPicture> decoded = source.Take(origin);
        ASSERT_TRUE(decoded.has_value()) << i;
        EXPECT_EQ(decoded->picture.Width(), 10 + i);
    }
}

TEST(ThreadedPictureSourceTest, PicturesNoLongerWantedAreLetGoEvenWhileDecoding)
{
    GatedDecoder decoder;
    ThreadedPictureSource source(decoder.Decoder(), decoder.Ready());
    source.Request(Entry(0));
    decoder.WaitStarted(1);
    source.Request(Entry(1));
    source.Request(Entry(2));
    source.KeepOnly({Entry(2)});  // 0 is being decoded, 1 still waits: both go
    EXPECT_EQ(source.Outstanding(), 1u);
    decoder.Open();
    decoder.WaitReady(1);
    EXPECT_FALSE(source.Take(Entry(0)).has_value());
    EXPECT_FALSE(source.Take(Entry(1)).has_value());
    EXPECT_TRUE(source.Take(Entry(2)).has_value());
    EXPECT_EQ(decoder.Made(), (std::vector<int>{0, 2}));
    EXPECT_EQ(decoder.ReadyCount(), 1);  // the let-go picture was never announced
}

TEST(ThreadedPictureSourceTest, EndingWhileADecodeIsUnderWayWaitsForItThenStops)
{
    GatedDecoder decoder;
    auto source = std::make_unique<ThreadedPictureSource>(decoder.Decoder(), decoder.Ready());
    for (int i = 0; i < 4; ++i) {
        source->Request(Entry(i));
    }
    decoder.WaitStarted(1);
    // The end begins while entry 0 is being decoded; it can only finish once that decode
    // has (the gate opens meanwhile), and the worker begins at most one more before it
    // sees the end. Nothing is decoded or announced after the source is gone.
    std::thread ending([&] { source.reset(); });
    decoder.Open();
    ending.join();
    const std::vector<int> made = decoder.Made();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.front(), 0);
    const int announced = decoder.ReadyCount();
    EXPECT_LE(announced, static_cast<int>(made.size()));
    EXPECT_EQ(decoder.Made(), made);
}

}  // namespace
}  // namespace zelba
