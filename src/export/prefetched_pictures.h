// PrefetchedPictures: the engine's pictures for an export, decoded on a worker thread a
// couple ahead of the engine in the order the sheets first show them, so that decoding
// overlaps composing and encoding on a second core. To the engine it is an in-line source:
// Request returns once the picture is there, and it is the picture the in-line decode of
// the same origin gives, so the frames are the same.
#pragma once

#include <QSize>

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "player/engine/picture_source.h"

namespace zelba {

class ShowArchive;

class PrefetchedPictures : public PictureSource {
public:
    // `order`: archive entries in the order the show first wants them, each decoded at
    // `displaySize`; at most `ahead` decoded before the engine asks.
    PrefetchedPictures(const ShowArchive& archive, std::vector<int> order, QSize displaySize, std::size_t ahead = 2);
    // Stops the worker after the decode under way.
    ~PrefetchedPictures() override;
    PrefetchedPictures(const PrefetchedPictures&) = delete;
    PrefetchedPictures& operator=(const PrefetchedPictures&) = delete;

    void Request(const PictureOrigin& origin) override;
    std::optional<DecodedPicture> Take(const PictureOrigin& origin) override;
    void KeepOnly(const std::vector<PictureOrigin>& wanted) override;
    bool DecodesAhead() const override { return false; }

    // Pictures decoded by the worker and not yet asked for (for the tests).
    std::size_t Waiting() const;

private:
    void Run();
    // Where `origin` stands in the order, or -1 when the worker does not decode it.
    int PlanPosition(const PictureOrigin& origin) const;

    const ShowArchive& archive_;
    const std::vector<int> order_;
    const QSize displaySize_;
    const std::size_t ahead_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;     // the worker's next place in the order
    std::size_t floor_ = 0;    // places below were handed over or passed over
    std::size_t horizon_;      // the worker decodes places below this
    std::map<std::size_t, DecodedPicture> ready_;
    bool stopping_ = false;
    std::mutex decodeMutex_;   // one decode at a time: the worker's, or one off the order
    HeldPictures held_;        // handed over, for the engine's Take
    std::thread worker_;       // last: started when everything above exists
};

}  // namespace zelba
