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
}

void VideoExportJob::Start()
{
    if (worker_.Started() || !runner_) {
        return;
    }
    worker_.Start(
        [this] {
            Report(ExportProgress{});
            Outcome outcome;
            try {
                outcome.result = runner_(
                    options_, [this](const ExportProgress& progress) { Report(progress); }, cancelled_,
                    outcome.summary);
            } catch (const std::exception& error) {
                // Out of memory in the middle of a long show, for one: told like any failure.
                outcome.result = ExportResult{ExportFault::kFailed, error.what()};
            }
            return outcome;
        },
        // Queued to the job's thread: the signal arrives when that thread next looks at its
        // events.
        [this] { QMetaObject::invokeMethod(this, &VideoExportJob::Finished, Qt::QueuedConnection); });
}

void VideoExportJob::Cancel()
{
    cancelled_ = true;
    cancelled_.notify_all();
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
