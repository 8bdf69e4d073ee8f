#include "editor/document/background_copy.h"

#include <QMetaObject>

namespace zelba {

BackgroundCopy::BackgroundCopy(CopyWork work, QObject* parent) : QObject(parent), work_(std::move(work)) {}

BackgroundCopy::~BackgroundCopy()
{
    Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void BackgroundCopy::Start()
{
    if (worker_.joinable() || !work_) {
        return;
    }
    worker_ = std::jthread([this] {
        const FileCopyOutcome outcome =
            work_([this](std::uint64_t copied, std::uint64_t total) { return Report(copied, total); });
        {
            const std::lock_guard<std::mutex> lock(outcomeMutex_);
            outcome_ = outcome;
            finished_ = true;
        }
        outcomeSet_.notify_all();
        // Queued to this object's thread: the signal arrives when the interface thread
        // next looks at its events.
        QMetaObject::invokeMethod(this, &BackgroundCopy::Finished, Qt::QueuedConnection);
    });
}

bool BackgroundCopy::WaitUntilFinished(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(outcomeMutex_);
    return outcomeSet_.wait_for(lock, limit, [this] { return finished_.load(); });
}

FileCopyOutcome BackgroundCopy::Outcome() const
{
    const std::lock_guard<std::mutex> lock(outcomeMutex_);
    return outcome_;
}

bool BackgroundCopy::Report(std::uint64_t copied, std::uint64_t total)
{
    const int perMille = total == 0 ? 1000 : static_cast<int>(std::min<std::uint64_t>(copied * 1000 / total, 1000));
    // At most a thousand signals, however many chunks.
    if (perMille != lastPerMille_) {
        lastPerMille_ = perMille;
        QMetaObject::invokeMethod(
            this, [this, perMille] { emit Progressed(perMille); }, Qt::QueuedConnection);
    }
    return !cancelled_;
}

}  // namespace zelba
