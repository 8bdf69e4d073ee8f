// TickTime: turns the stamps that arrive with tick messages into the times handed to
// PlaybackEngine::Tick, so that two ticks with the same stamp still move time on.
#pragma once

namespace zelba {

class TickTime {
public:
    explicit TickTime(int tickPeriodMs) : period_(tickPeriodMs) {}

    void SetPeriod(int tickPeriodMs) { period_ = tickPeriodMs; }
    // A stamp equal to the last one counts one tick period later than the time before.
    int Next(int stamp)
    {
        if (stamp == lastStamp_) {
            accumulated_ += period_;
        } else {
            accumulated_ = stamp;
            lastStamp_ = stamp;
        }
        return accumulated_;
    }

private:
    int period_;
    int lastStamp_ = 0;
    int accumulated_ = 0;
};

}  // namespace zelba
