/*
 * Runs one worker thread that takes origins off a first-in first-out queue, decodes each with the
 * decoder while the mutex is released, and stores the result in decoded_ for Take. Request,
 * KeepOnly, Take and Outstanding hold the mutex to change queue_, decoding_, decodingWanted_ and
 * decoded_. The worker records the origin it is decoding in decoding_, so a request or a KeepOnly
 * that arrives mid-decode can still keep or drop its result. The destructor sets stopping_ and
 * clears the queue before joining, so the worker finishes at most the decode it has already
 * started.
 */
#include "player/engine/threaded_picture_source.h"

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace zelba {
namespace {

// Nice value the worker gives itself after its first decode; a higher value means a lower
// scheduling priority.
constexpr int kWorkerNiceness = 10;

}  // namespace

ThreadedPictureSource::ThreadedPictureSource(Decoder decoder, ReadyNotice ready)
    : decoder_(std::move(decoder)), ready_(std::move(ready)), worker_([this] { Run(); })
{
}

ThreadedPictureSource::~ThreadedPictureSource()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the worker's wait predicate cannot miss it. A decode already under
        // way still runs to its end, and its result is then dropped because keep also tests
        // stopping_.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

bool ThreadedPictureSource::Known(const PictureOrigin& origin) const
{
    // An origin being decoded counts only while it is still wanted; one that KeepOnly let go of
    // falls through to the branch below, which wants it again instead of queueing a second decode.
    if (decoding_ == origin && decodingWanted_) {
        return true;
    }
    if (std::find(queue_.begin(), queue_.end(), origin) != queue_.end()) {
        return true;
    }
    // A match here is a finished picture that has not been taken yet.
    return std::any_of(decoded_.begin(), decoded_.end(),
                       [&](const auto& held) { return held.first == origin; });
}

void ThreadedPictureSource::Request(const PictureOrigin& origin)
{
    {
        const std::lock_guard lock(mutex_);
        if (Known(origin)) {
            return;
        }
        if (decoding_ == origin) {
            decodingWanted_ = true;  // let go of a moment ago, wanted again
            return;
        }
        // The worker pops from the front, so requests are decoded in the order they came.
        queue_.push_back(origin);
    }
    // Notified after the lock is released, so the woken worker does not block at once on the
    // mutex.
    wake_.notify_one();
}

std::optional<DecodedPicture> ThreadedPictureSource::Take(const PictureOrigin& origin)
{
    const std::lock_guard lock(mutex_);
    return TakeHeldPicture(decoded_, origin);
}

void ThreadedPictureSource::KeepOnly(const std::vector<PictureOrigin>& wanted)
{
    auto unwanted = [&](const PictureOrigin& origin) {
        return std::find(wanted.begin(), wanted.end(), origin) == wanted.end();
    };
    HeldPictures dropped;  // freed outside the lock
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(queue_, unwanted);
        if (decoding_ && unwanted(*decoding_)) {
            // A decode cannot be interrupted; clearing the flag makes the worker discard the
            // picture when it finishes.
            decodingWanted_ = false;
        }
        for (auto it = decoded_.begin(); it != decoded_.end();) {
            if (unwanted(it->first)) {
                dropped.push_back(std::move(*it));
                it = decoded_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::size_t ThreadedPictureSource::Outstanding() const
{
    const std::lock_guard lock(mutex_);
    // Example: two queued, one decoded and one wanted in flight give 4; if that decode was let go
    // of, 3.
    return queue_.size() + decoded_.size() + (decoding_ && decodingWanted_ ? 1 : 0);
}

void ThreadedPictureSource::Run()
{
    bool yielding = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The predicate guards against spurious wakeups and against a notify sent before the wait
        // began.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const PictureOrigin origin = queue_.front();
        queue_.pop_front();
        // Recorded before unlocking, so Known, Request and KeepOnly can see the origin while it
        // decodes.
        decoding_ = origin;
        decodingWanted_ = true;
        lock.unlock();
        // Runs without the mutex, so requests and takes are not held up by a long decode.
        DecodedPicture picture = decoder_(origin);
        if (!yielding) {
            // The first picture is awaited at full speed; the ones decoded ahead after it
            // have seconds to spare and give way to the interface thread, whose ticks are
            // due every 40 ms, when the processors are busy.
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWorkerNiceness);
            yielding = true;
        }
        lock.lock();
        // stopping_ is checked again because the destructor may have begun during the decode.
        const bool keep = decodingWanted_ && !stopping_;
        decoding_.reset();
        if (!keep) {
            lock.unlock();
            picture = DecodedPicture{};  // freed outside the lock
            lock.lock();
            continue;
        }
        decoded_.emplace_back(origin, std::move(picture));
        if (ready_) {
            // Called without the mutex, so the notice can call Take or Request on this object
            // without deadlocking on the non-recursive mutex.
            lock.unlock();
            ready_();
            lock.lock();
        }
    }
}

}  // namespace zelba
