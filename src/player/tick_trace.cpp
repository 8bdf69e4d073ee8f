/*
 * Buffers trace rows in a vector and writes each one as a space-separated text line under a header
 * comment line. Add flushes a full buffer before appending, and the destructor flushes the
 * remainder and closes the file it was given.
 */
#include "player/tick_trace.h"

#include <cstdlib>
#include <ctime>

namespace zelba {

double MonotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds are joined into fractional milliseconds; for example, 2 s and 500000
    // ns give 2000.5 ms.
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::unique_ptr<TickTrace> TickTrace::FromEnvironment()
{
    const char* path = std::getenv(kVariable);
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: cannot create the trace file %s\n", kVariable, path);
        return nullptr;
    }
    return std::make_unique<TickTrace>(file);
}

TickTrace::TickTrace(std::FILE* file) : file_(file)
{
    rows_.reserve(kBufferedRows);
    std::fputs("# kind due_ms ran_ms state compose_ms paint_ms picture waiting\n", file_);
}

TickTrace::~TickTrace()
{
    Flush();
    std::fclose(file_);
}

void TickTrace::Add(const TickTraceRow& row)
{
    // Flushing at exactly kBufferedRows keeps the vector within the capacity reserved in the
    // constructor, so push_back never reallocates.
    if (rows_.size() == kBufferedRows) {
        Flush();
    }
    rows_.push_back(row);
}

void TickTrace::Flush()
{
    for (const TickTraceRow& row : rows_) {
        // The kind is written as its enumerator's character, T or P, and the two flags are written
        // as 0 or 1.
        std::fprintf(file_, "%c %.3f %.3f %d %.3f %.3f %d %d\n", static_cast<char>(row.kind), row.dueMs,
                     row.ranMs, row.state, row.composeMs, row.paintMs, row.picture ? 1 : 0,
                     row.waiting ? 1 : 0);
    }
    rows_.clear();
    std::fflush(file_);
}

}  // namespace zelba
