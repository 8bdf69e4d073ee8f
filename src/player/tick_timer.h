// The player's one-shot tick timer: a precise single-shot timer on the UI thread whose
// firing hands the window a tick stamped with a monotonic millisecond clock.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace zelba {

// Receives the ticks of a TickTimer, on the UI thread, one at a time.
class TickSink {
public:
    virtual ~TickSink() = default;
    virtual void OnTimerTick(std::uint32_t timerId, int timeMs) = 0;
};

class TickTimer : public QObject {
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock; the default counts from the timer's creation.
    using Clock = std::function<int()>;

    explicit TickTimer(Clock clock = {}, QObject* parent = nullptr);
    ~TickTimer() override;
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    // Arms one one-shot tick `delayMs` from now for `sink`, replacing a pending one.
    // Without a sink nothing is armed. Returns whether a tick is pending.
    bool Start(int delayMs, TickSink* sink);
    // Forgets the pending tick, so it never arrives (the window is closing).
    void Cancel();
    bool Pending() const { return pendingId_ != 0; }
    std::uint32_t PendingId() const { return pendingId_; }

    // Delivers the tick of timer `timerId` if it is the pending one; any other firing
    // is stray and ignored. The timer is idle again before the sink runs, so the sink
    // may arm the next tick.
    void Fire(std::uint32_t timerId);

    int Now() const;
    // When the tick that fired last was due, in MonotonicMs; for the tick trace.
    double LastDueMs() const { return lastDueMs_; }

private:
    Clock clock_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    TickSink* sink_ = nullptr;
    std::uint32_t pendingId_ = 0;
    std::uint32_t lastId_ = 0;
    double dueMs_ = 0;
    double lastDueMs_ = 0;
};

}  // namespace zelba
