// ThumbnailDecodeQueue: decodes the slide board's thumbnails on worker threads of its own.
// The owner's thread hands in one entry's bytes at a time and only while a worker is free,
// so no more than `workers` entries' bytes (and decodes) are held at once however many
// sheets wait. Finished pictures wait, tagged as they were asked, until the owner takes
// them. Destroying the queue waits for the decodes under way and drops their results.
#pragma once

#include <QByteArray>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "show/gui/picture.h"

namespace zelba {

class ThumbnailDecodeQueue {
public:
    // Turns an entry's bytes into a thumbnail; runs on a worker thread.
    using Decoder = std::function<CPicture(QByteArray bytes)>;
    // Told on a worker thread each time a picture is ready to be taken.
    using ReadyNotice = std::function<void()>;

    struct Finished {
        std::uint64_t generation = 0;
        std::string key;
        CPicture picture;
    };

    ThumbnailDecodeQueue(Decoder decoder, int workers);
    ~ThumbnailDecodeQueue();
    ThumbnailDecodeQueue(const ThumbnailDecodeQueue&) = delete;
    ThumbnailDecodeQueue& operator=(const ThumbnailDecodeQueue&) = delete;

    void SetReadyNotice(ReadyNotice notice);
    // Whether a worker is free for another decode.
    bool HasRoom() const;
    // Decodes `bytes` on a free worker; call only when HasRoom().
    void Start(std::uint64_t generation, std::string key, QByteArray bytes);
    // The pictures decoded since the last call, in the order they finished.
    std::vector<Finished> TakeFinished();
    // Whether a decode is under way or a finished one waits to be taken.
    bool Busy() const;
    // Blocks until a finished picture waits to be taken, or nothing is under way.
    void WaitForFinished();

private:
    struct Job {
        std::uint64_t generation = 0;
        std::string key;
        QByteArray bytes;
    };
    void Run(const std::stop_token& stop);

    const Decoder decoder_;
    const int workers_;
    ReadyNotice notice_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;     // a job was handed in
    std::condition_variable finished_;     // a decode ended
    std::deque<Job> jobs_;
    int decoding_ = 0;  // jobs handed in and not yet decoded
    std::vector<Finished> done_;
    std::vector<std::jthread> threads_;  // last: stopped and joined first
};

}  // namespace zelba
