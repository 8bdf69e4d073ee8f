// The one-shot tick timer: one tick pending at most, stray firings ignored, nothing after
// a cancel or after the timer is gone.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <vector>

#include "player/tick_timer.h"

namespace zelba {
namespace {

// Records each tick's identifier and time. When rearmWith is set it starts the next 5 ms tick from
// inside the handler.
class RecordingSink : public TickSink {
public:
    void OnTimerTick(std::uint32_t timerId, int timeMs) override
    {
        ids.push_back(timerId);
        times.push_back(timeMs);
        if (rearmWith != nullptr) {
            rearmWith->Start(5, this);
        }
    }
    std::vector<std::uint32_t> ids;
    std::vector<int> times;
    TickTimer* rearmWith = nullptr;
};

TEST(TickTimerTest, FiresOnceWithTheClocksTime)
{
    int now = 12345;
    // The timer reads its time from the injected clock, so the tick carries 12345 whatever the
    // real time is.
    TickTimer timer([&] { return now; });
    RecordingSink sink;
    ASSERT_TRUE(timer.Start(1, &sink));
    EXPECT_TRUE(timer.Pending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sink.ids.empty(); }, 2000));
    EXPECT_FALSE(timer.Pending());
    EXPECT_EQ(sink.times, std::vector<int>{12345});
    QTest::qWait(30);
    EXPECT_EQ(sink.ids.size(), 1u);  // one-shot
}

TEST(TickTimerTest, StrayFiringIsIgnored)
{
    // Fire is called by hand with identifiers: a wrong one and 0 are dropped and the tick stays
    // pending.
    TickTimer timer([] { return 7; });
    RecordingSink sink;
    timer.Start(10000, &sink);
    const std::uint32_t pending = timer.PendingId();
    timer.Fire(pending + 1);
    timer.Fire(0);
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_TRUE(timer.Pending());
    timer.Fire(pending);
    EXPECT_EQ(sink.ids, std::vector<std::uint32_t>{pending});
    // Once delivered, the same identifier is stray too.
    timer.Fire(pending);
    EXPECT_EQ(sink.ids.size(), 1u);
}

TEST(TickTimerTest, StartingAgainReplacesThePendingTick)
{
    TickTimer timer;
    RecordingSink sink;
    timer.Start(10000, &sink);
    const std::uint32_t first = timer.PendingId();
    // Starting again gives a new identifier, so the first one's firing is stray.
    timer.Start(1, &sink);
    EXPECT_NE(timer.PendingId(), first);
    timer.Fire(first);
    EXPECT_TRUE(sink.ids.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sink.ids.empty(); }, 2000));
    EXPECT_EQ(sink.ids.size(), 1u);
}

// Re-arming inside OnTimerTick must leave a tick pending after the handler returns; three ticks in
// a row show this.
TEST(TickTimerTest, SinkMayArmTheNextTickWhileHandlingOne)
{
    TickTimer timer;
    RecordingSink sink;
    sink.rearmWith = &timer;
    timer.Start(1, &sink);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink.ids.size() >= 3; }, 2000));
    EXPECT_TRUE(timer.Pending());
    for (std::size_t i = 1; i < sink.times.size(); ++i) {
        EXPECT_GE(sink.times[i], sink.times[i - 1]);  // a monotonic clock
    }
    timer.Cancel();
}

TEST(TickTimerTest, NoTickAfterCancelOrDestruction)
{
    RecordingSink sink;
    {
        // The tick is cancelled and the wait lets its delay pass inside the scope.
        TickTimer timer;
        timer.Start(1, &sink);
        timer.Cancel();
        EXPECT_FALSE(timer.Pending());
        QTest::qWait(20);
    }
    {
        auto timer = std::make_unique<TickTimer>();
        timer->Start(1, &sink);
        // The timer is destroyed while its 1 ms tick is still pending.
        timer.reset();
        QTest::qWait(20);
    }
    EXPECT_TRUE(sink.ids.empty());
}

TEST(TickTimerTest, WithoutASinkNothingIsArmed)
{
    TickTimer timer;
    // Start refuses a null sink and arms nothing.
    EXPECT_FALSE(timer.Start(1, nullptr));
    EXPECT_FALSE(timer.Pending());
}

}  // namespace
}  // namespace zelba
