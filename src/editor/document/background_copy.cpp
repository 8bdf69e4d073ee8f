#include "editor/document/background_copy.h"

#include <QMetaObject>

namespace zelba {

BackgroundCopy::BackgroundCopy(CopyWork work, QObject* parent) : QObject(parent), work_(std::move(work)) {}

BackgroundCopy::~BackgroundCopy()
{
    Cancel();
}

void BackgroundCopy::Start()
{
    if (worker_.Started() || !work_) {
        return;
    }
    worker_.Start(
        [this] { return work_([this](std::uint64_t copied, std::uint64_t total) { return Report(copied, total); }); },
        // Queued to this object's thread: the signal arrives when the interface thread
        // next looks at its events.
        [this] { QMetaObject::invokeMethod(this, &BackgroundCopy::Finished, Qt::QueuedConnection); });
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
