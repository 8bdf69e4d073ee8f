// ThreadedPictureSource: decodes the pictures the engine asks for on a worker thread of
// its own, one at a time in the order asked, so the interface thread only takes finished
// pictures. Destroying it waits for a decode under way and joins the thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "player/engine/picture_source.h"

namespace zelba {

class ThreadedPictureSource : public PictureSource {
public:
    // Turns an origin into a picture; runs on the worker thread.
    using Decoder = std::function<DecodedPicture(const PictureOrigin&)>;
    // Told on the worker thread each time a picture is ready to be taken.
    using ReadyNotice = std::function<void()>;

    explicit ThreadedPictureSource(Decoder decoder, ReadyNotice ready = {});
    ~ThreadedPictureSource() override;
    ThreadedPictureSource(const ThreadedPictureSource&) = delete;
    ThreadedPictureSource& operator=(const ThreadedPictureSource&) = delete;

    void Request(const PictureOrigin& origin) override;
    std::optional<DecodedPicture> Take(const PictureOrigin& origin) override;
    void KeepOnly(const std::vector<PictureOrigin>& wanted) override;
    bool DecodesAhead() const override { return true; }

    // Pictures asked for and not yet taken: waiting, being decoded or decoded.
    std::size_t Outstanding() const;

private:
    void Run();
    bool Known(const PictureOrigin& origin) const;  // with the mutex held

    const Decoder decoder_;
    const ReadyNotice ready_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<PictureOrigin> queue_;
    std::optional<PictureOrigin> decoding_;
    bool decodingWanted_ = false;
    HeldPictures decoded_;
    bool stopping_ = false;
    std::thread worker_;  // last: started when everything above exists
};

}  // namespace zelba
