/*
 * Turns the QTimer's timeout into Fire(pendingId_), and Fire delivers a tick only while that id is
 * still pending. Start and Cancel therefore retire any earlier firing by changing or clearing
 * pendingId_.
 */
#include "player/tick_timer.h"

#include "player/tick_trace.h"

namespace zelba {

TickTimer::TickTimer(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock))
{
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Fire(pendingId_); });
}

TickTimer::~TickTimer()
{
    Cancel();
}

bool TickTimer::Start(int delayMs, TickSink* sink)
{
    sink_ = sink;
    if (sink == nullptr) {
        return Pending();
    }
    // Ids skip 0, which means idle: after UINT32_MAX the count wraps back to 1.
    lastId_ = lastId_ == UINT32_MAX ? 1 : lastId_ + 1;
    pendingId_ = lastId_;
    // A negative delay counts as 0 both for the recorded due time and for the timer itself.
    dueMs_ = MonotonicMs() + (delayMs < 0 ? 0 : delayMs);
    timer_.start(delayMs < 0 ? 0 : delayMs);
    return timer_.isActive();
}

void TickTimer::Cancel()
{
    timer_.stop();
    pendingId_ = 0;
    sink_ = nullptr;
}

void TickTimer::Fire(std::uint32_t timerId)
{
    if (timerId == 0 || timerId != pendingId_) {
        return;
    }
    timer_.stop();
    pendingId_ = 0;
    lastDueMs_ = dueMs_;
    if (sink_ != nullptr) {
        sink_->OnTimerTick(timerId, Now());
    }
}

// With no injected clock, the time is the milliseconds since the constructor started elapsed_.
int TickTimer::Now() const
{
    if (clock_) {
        return clock_();
    }
    return static_cast<int>(elapsed_.elapsed());
}

}  // namespace zelba
