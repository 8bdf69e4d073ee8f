#include "editor/dialogs/export_video/video_export_job.h"

#include <QMetaObject>

#include <exception>

#include "editor/dialogs/export_video/export_video_logic.h"

namespace zelba {

ExportResult VideoExportJob::RunShowExporter(const ExportOptions& options,
                                             const ShowExporter::ProgressFunction& progress,
                                             const std::atomic<bool>& cancel, ExportSummary& summary)
{
    return ShowExporter().Export(options, progress, &cancel, summary);
}

VideoExportJob::VideoExportJob(ExportOptions options, Runner runner, QObject* parent)
    : QObject(parent), options_(std::move(options)), runner_(std::move(runner))
{
}

VideoExportJob::~VideoExportJob()
{
    Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void VideoExportJob::Start()
{
    if (worker_.joinable() || !runner_) {
        return;
    }
    worker_ = std::jthread([this] {
        Report(ExportProgress{});
        ExportSummary summary;
        ExportResult result;
        try {
            result = runner_(options_, [this](const ExportProgress& progress) { Report(progress); }, cancelled_,
                             summary);
        } catch (const std::exception& error) {
            // Out of memory in the middle of a long show, for one: told like any failure.
            result = ExportResult{ExportFault::kFailed, error.what()};
        }
        {
            const std::lock_guard<std::mutex> lock(resultMutex_);
            result_ = result;
            summary_ = summary;
            finished_ = true;
        }
        resultSet_.notify_all();
        // Queued to the job's thread: the signal arrives when that thread next looks at its
        // events.
        QMetaObject::invokeMethod(this, &VideoExportJob::Finished, Qt::QueuedConnection);
    });
}

void VideoExportJob::Cancel()
{
    cancelled_ = true;
    cancelled_.notify_all();
}

bool VideoExportJob::WaitUntilFinished(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(resultMutex_);
    return resultSet_.wait_for(lock, limit, [this] { return finished_.load(); });
}

ExportResult VideoExportJob::Result() const
{
    const std::lock_guard<std::mutex> lock(resultMutex_);
    return result_;
}

ExportSummary VideoExportJob::Summary() const
{
    const std::lock_guard<std::mutex> lock(resultMutex_);
    return summary_;
}

void VideoExportJob::Report(const ExportProgress& progress)
{
    // At most a thousand signals, however long the show.
    const int perMille = ExportVideoLogic::ProgressPerMille(progress);
    if (perMille == lastPerMille_ && progress.framesDone != progress.framesTotal) {
        return;
    }
    lastPerMille_ = perMille;
    QMetaObject::invokeMethod(
        this, [this, progress] { emit Progressed(progress); }, Qt::QueuedConnection);
}

}  // namespace zelba
