/*
 * One worker thread decodes the planned archive entries in order into ready_, keyed by their
 * place, but never at or past horizon_. Request moves floor_ and horizon_ on, waits for its place
 * and moves that picture into held_, where Take finds it. mutex_ guards the counters and ready_.
 * decodeMutex_ lets only one decode run at a time, so the worker's decodes and Request's off-plan
 * decodes take turns. held_ is touched only by Request, Take and KeepOnly, never by the worker,
 * and has no lock.
 */
#include "export/prefetched_pictures.h"

#include <algorithm>

namespace zelba {

PrefetchedPictures::PrefetchedPictures(const ShowArchive& archive, std::vector<int> order, QSize displaySize,
                                       std::size_t ahead)
    : archive_(archive),
      order_(std::move(order)),
      displaySize_(displaySize),
      ahead_(std::max<std::size_t>(ahead, 1)),
      horizon_(ahead_),
      worker_([this] { Run(); })
{
}

PrefetchedPictures::~PrefetchedPictures()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void PrefetchedPictures::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // Wakes on stopping_, or when a place is left below both the order's end and horizon_.
        changed_.wait(lock, [this] { return stopping_ || (next_ < order_.size() && next_ < horizon_); });
        if (stopping_) {
            return;
        }
        const std::size_t place = next_++;
        PictureOrigin origin;
        origin.entry = order_[place];
        origin.displaySize = displaySize_;
        // mutex_ is released for the decode, so Request can move horizon_ meanwhile; the
        // destructor's join waits for this decode to end.
        lock.unlock();
        DecodedPicture picture;
        {
            const std::lock_guard decoding(decodeMutex_);
            picture = DecodePictureOrigin(origin, &archive_);
        }
        lock.lock();
        ready_.emplace(place, std::move(picture));
        changed_.notify_all();
    }
}

int PrefetchedPictures::PlanPosition(const PictureOrigin& origin) const
{
    // Only archive entries at the planned size are in the plan; anything else is decoded off the
    // plan.
    if (origin.kind != PictureOrigin::Kind::kArchiveEntry || origin.displaySize != displaySize_) {
        return -1;
    }
    const auto found = std::find(order_.begin(), order_.end(), origin.entry);
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
}

void PrefetchedPictures::Request(const PictureOrigin& origin)
{
    // An origin already handed over and still held is not decoded again.
    if (std::any_of(held_.begin(), held_.end(), [&](const auto& held) { return held.first == origin; })) {
        return;
    }
    const int position = PlanPosition(origin);
    std::unique_lock lock(mutex_);
    // A place below floor_ was handed over or skipped already, so a repeat request goes to the
    // off-plan decode below.
    if (position >= 0 && static_cast<std::size_t>(position) >= floor_) {
        const auto place = static_cast<std::size_t>(position);
        // The engine has come this far: the worker may go `ahead_` further, and what it
        // decoded for places passed over is not wanted.
        floor_ = place + 1;
        horizon_ = std::max(horizon_, place + 1 + ahead_);
        ready_.erase(ready_.begin(), ready_.lower_bound(place));
        changed_.notify_all();
        // Waits, with mutex_ released, for the worker to put this place in ready_; the picture
        // then moves to held_.
        changed_.wait(lock, [&] { return ready_.count(place) != 0; });
        held_.emplace_back(origin, std::move(ready_[place]));
        ready_.erase(place);
        return;
    }
    lock.unlock();
    // Asked again, or at another size: decoded here, the same way.
    const std::lock_guard decoding(decodeMutex_);
    // Under decodeMutex_, so this decode never overlaps the worker's.
    held_.emplace_back(origin, DecodePictureOrigin(origin, &archive_));
}

std::optional<DecodedPicture> PrefetchedPictures::Take(const PictureOrigin& origin)
{
    return TakeHeldPicture(held_, origin);
}

void PrefetchedPictures::KeepOnly(const std::vector<PictureOrigin>& wanted)
{
    // Drops held pictures whose origin is not wanted; ready_ is left as it is.
    std::erase_if(held_, [&](const auto& held) {
        return std::find(wanted.begin(), wanted.end(), held.first) == wanted.end();
    });
}

std::size_t PrefetchedPictures::Waiting() const
{
    // Locked because the worker inserts into ready_.
    const std::lock_guard lock(mutex_);
    return ready_.size();
}

}  // namespace zelba
