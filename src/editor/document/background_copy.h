// A copy into the project folder that runs on a worker thread of its own, so the editor
// keeps answering while a large sound file is copied: the interface thread is told the
// progress and may cancel it.
#pragma once

#include <QObject>

#include <atomic>
#include <chrono>

#include "editor/document/project_files.h"
#include "editor/shared/worker_result.h"

namespace zelba {

class BackgroundCopy : public QObject {
    Q_OBJECT

public:
    explicit BackgroundCopy(CopyWork work, QObject* parent = nullptr);
    // Cancels a copy still running and waits for it: the worker never outlives its work.
    ~BackgroundCopy() override;
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;

    // Starts the worker; once only.
    void Start();
    // Asks the copy to stop at its next chunk; it then ends as kCancelled. Any thread.
    void Cancel() { cancelled_ = true; }
    bool IsFinished() const { return worker_.IsFinished(); }
    // Blocks the calling thread until the copy has finished or `limit` has passed; true
    // when it has finished. No events are handled meanwhile.
    bool WaitUntilFinished(std::chrono::milliseconds limit) { return worker_.WaitUntilFinished(limit); }
    // What the work returned, once finished.
    FileCopyOutcome Outcome() const { return worker_.Get(); }

signals:
    // Each thousandth of the copy, on the thread the object lives in.
    void Progressed(int perMille);
    // The work has returned, on the thread the object lives in.
    void Finished();

private:
    bool Report(std::uint64_t copied, std::uint64_t total);

    CopyWork work_;
    std::atomic<bool> cancelled_{false};
    int lastPerMille_ = -1;  // the worker's own
    WorkerResult<FileCopyOutcome> worker_;  // last: joined before the rest goes
};

}  // namespace zelba
