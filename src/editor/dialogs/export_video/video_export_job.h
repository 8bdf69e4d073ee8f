// A video export that runs on a worker thread of its own, so the editor keeps answering
// while the show is encoded: the interface thread is told the progress and may cancel it.
#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>

#include "editor/shared/worker_result.h"
#include "export/show_exporter.h"

namespace zelba {

class VideoExportJob : public QObject {
    Q_OBJECT

public:
    // What runs on the worker: the exporter, or a test's stand-in around it.
    using Runner = std::function<ExportResult(const ExportOptions& options,
                                              const ShowExporter::ProgressFunction& progress,
                                              const std::atomic<bool>& cancel, ExportSummary& summary)>;
    static ExportResult RunShowExporter(const ExportOptions& options, const ShowExporter::ProgressFunction& progress,
                                        const std::atomic<bool>& cancel, ExportSummary& summary);

    explicit VideoExportJob(ExportOptions options, Runner runner = RunShowExporter, QObject* parent = nullptr);
    // Cancels an export still running and waits for it: the worker never outlives the job,
    // and the half-written file is gone when it returns.
    ~VideoExportJob() override;
    VideoExportJob(const VideoExportJob&) = delete;
    VideoExportJob& operator=(const VideoExportJob&) = delete;

    // Starts the worker; once only.
    void Start();
    // Asks the export to stop at its next frame; it then ends as cancelled. Any thread.
    void Cancel();
    bool IsCancelled() const { return cancelled_; }
    bool IsFinished() const { return worker_.IsFinished(); }
    // Blocks until the export has ended or `limit` has passed; true when it has ended.
    bool WaitUntilFinished(std::chrono::milliseconds limit) { return worker_.WaitUntilFinished(limit); }
    // What the export gave, once finished.
    ExportResult Result() const { return worker_.Get().result; }
    ExportSummary Summary() const { return worker_.Get().summary; }
    const ExportOptions& Options() const { return options_; }

signals:
    // Whenever another thousandth of the video is written (and once before the first
    // frame), on the thread the job lives in.
    void Progressed(const zelba::ExportProgress& progress);
    // The export has ended, on the thread the job lives in.
    void Finished();

private:
    void Report(const ExportProgress& progress);

    struct Outcome {
        ExportResult result;
        ExportSummary summary;
    };

    const ExportOptions options_;
    const Runner runner_;
    std::atomic<bool> cancelled_{false};
    int lastPerMille_ = -1;  // the worker's own
    WorkerResult<Outcome> worker_;  // last: joined before the rest goes
};

}  // namespace zelba
