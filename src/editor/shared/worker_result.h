// One piece of work on a worker thread of its own, and the result it leaves: the owner
// waits for it with a limit or reads it once it is there, and the worker never outlives
// its owner (the destructor joins it). What the work is told (progress, cancel) is the
// owner's business.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zelba {

template <typename Result>
class WorkerResult {
public:
    WorkerResult() = default;
    // Waits for a worker still running; the owner has asked its work to stop first.
    ~WorkerResult() = default;
    WorkerResult(const WorkerResult&) = delete;
    WorkerResult& operator=(const WorkerResult&) = delete;

    // Runs `work` on the worker; `finished` is told on the worker once the result is
    // there. Once only: later calls do nothing.
    void Start(std::function<Result()> work, std::function<void()> finished)
    {
        if (worker_.joinable()) {
            return;
        }
        worker_ = std::jthread([this, work = std::move(work), finished = std::move(finished)] {
            Result result = work();
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                result_ = std::move(result);
                finished_ = true;
            }
            set_.notify_all();
            if (finished) {
                finished();
            }
        });
    }
    bool Started() const { return worker_.joinable(); }
    bool IsFinished() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }
    // Blocks until the result is there or `limit` has passed; true when it is there.
    bool WaitUntilFinished(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return set_.wait_for(lock, limit, [this] { return finished_; });
    }
    // The result, once finished (a default one before).
    Result Get() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return result_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable set_;
    bool finished_ = false;
    Result result_{};
    std::jthread worker_;  // last: joined before the rest goes
};

}  // namespace zelba
