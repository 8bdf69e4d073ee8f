#include "editor/board/thumbnail_decode_queue.h"

#include <exception>
#include <utility>

namespace zelba {

ThumbnailDecodeQueue::ThumbnailDecodeQueue(Decoder decoder, int workers)
    : decoder_(std::move(decoder)), workers_(workers < 1 ? 1 : workers)
{
}

ThumbnailDecodeQueue::~ThumbnailDecodeQueue()
{
    // Every worker is told at once, so a close waits for the longest decode under way,
    // not for their sum.
    for (std::jthread& thread : threads_) {
        thread.request_stop();
    }
    for (std::jthread& thread : threads_) {
        thread.join();
    }
}

void ThumbnailDecodeQueue::SetReadyNotice(ReadyNotice notice)
{
    const std::lock_guard lock(mutex_);
    notice_ = std::move(notice);
}

bool ThumbnailDecodeQueue::HasRoom() const
{
    const std::lock_guard lock(mutex_);
    return decoding_ < workers_;
}

void ThumbnailDecodeQueue::Start(std::uint64_t generation, std::string key, QByteArray bytes)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(Job{generation, std::move(key), std::move(bytes)});
        ++decoding_;
        // Workers are made as they are first needed: a board that never decodes has none.
        if (static_cast<int>(threads_.size()) < decoding_) {
            threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
        }
    }
    wake_.notify_one();
}

std::vector<ThumbnailDecodeQueue::Finished> ThumbnailDecodeQueue::TakeFinished()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

bool ThumbnailDecodeQueue::Busy() const
{
    const std::lock_guard lock(mutex_);
    return decoding_ > 0 || !done_.empty();
}

void ThumbnailDecodeQueue::WaitForFinished()
{
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return decoding_ == 0 || !done_.empty(); });
}

void ThumbnailDecodeQueue::Run(const std::stop_token& stop)
{
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        CPicture picture;
        try {
            picture = decoder_(std::move(job.bytes));
        } catch (const std::exception&) {
            picture = CPicture();  // no thumbnail, as for bytes that are no picture
        }
        lock.lock();
        --decoding_;
        done_.push_back(Finished{job.generation, std::move(job.key), std::move(picture)});
        const ReadyNotice notice = stop.stop_requested() ? ReadyNotice() : notice_;
        finished_.notify_all();
        if (notice) {
            // Told without the lock, so the owner may take the picture at once.
            lock.unlock();
            notice();
            lock.lock();
        }
    }
}

}  // namespace zelba
