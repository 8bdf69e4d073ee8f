// A video export that runs on a worker thread of its own, so the editor keeps answering
// while the show is encoded: the interface thread is told the progress and may cancel it.
#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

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
    bool IsFinished() const { return finished_; }
    // Blocks until the export has ended or `limit` has passed; true when it has ended.
    bool WaitUntilFinished(std::chrono::milliseconds limit);
    // What the export gave, once finished.
    ExportResult Result() const;
    ExportSummary Summary() const;
    const ExportOptions& Options() const { return options_; }

signals:
    // Whenever another thousandth of the video is written (and once before the first
    // frame), on the thread the job lives in.
    void Progressed(const zelba::ExportProgress& progress);
    // The export has ended, on the thread the job lives in.
    void Finished();

private:
    void Report(const ExportProgress& progress);

    const ExportOptions options_;
    const Runner runner_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    int lastPerMille_ = -1;  // the worker's own
    mutable std::mutex resultMutex_;
    std::condition_variable resultSet_;
    ExportResult result_;
    ExportSummary summary_;
    std::jthread worker_;  // last: joined before the rest goes
};

}  // namespace zelba
