// TickTrace: a record of the player's ticks and paints for measuring playback, written
// to the file named by ZELBA_TRACE. Rows go into a buffer reserved up front and reach the
// file in blocks, and at the end, so tracing costs a tick almost nothing.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zelba {

// Milliseconds of the system's monotonic clock (the one a benchmark's launcher reads too).
double MonotonicMs();

struct TickTraceRow {
    enum class Kind : char { kTick = 'T', kPaint = 'P' };
    Kind kind = Kind::kTick;
    double dueMs = 0;      // when the tick was due (ticks only)
    double ranMs = 0;      // when the tick ran, or the paint began
    int state = 0;         // the engine's state after the tick
    double composeMs = 0;  // composing the frame (0 when nothing was painted)
    double paintMs = 0;    // the rest of the repaint: drawing to the window and flushing
    bool picture = false;  // the painted frame shows a sheet's picture
    bool waiting = false;  // the engine waited for a picture still being decoded
};

class TickTrace {
public:
    static constexpr const char* kVariable = "ZELBA_TRACE";
    static constexpr std::size_t kBufferedRows = 4096;

    // A trace into the file that ZELBA_TRACE names; none when it is unset or empty, or
    // when the file cannot be created (said on standard error).
    static std::unique_ptr<TickTrace> FromEnvironment();

    explicit TickTrace(std::FILE* file);
    ~TickTrace();
    TickTrace(const TickTrace&) = delete;
    TickTrace& operator=(const TickTrace&) = delete;

    void Add(const TickTraceRow& row);
    // Writes the buffered rows to the file.
    void Flush();

private:
    std::FILE* file_;
    std::vector<TickTraceRow> rows_;
};

}  // namespace zelba
