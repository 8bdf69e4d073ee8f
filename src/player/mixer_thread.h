// The thread that owns SDL_mixer: it checks, loads and plays one sound at a time and
// reports when a sound starts and when it stops after playing. The UI thread only
// queues commands, so a slow or stuck decoder never holds up ticks or closing.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace zelba {

struct MixerLibrary;

class MixerThread {
public:
    // What the thread reports: a sound started (kPlaying) or stopped after playing.
    enum class Event { kPlaying, kStopped };
    // Called on the mixer thread; must only queue work elsewhere.
    using Reporter = std::function<void(std::uint32_t soundId, Event event)>;

    // `library` replaces the system's SDL_mixer (tests); it must outlive the thread.
    explicit MixerThread(Reporter reporter, const MixerLibrary* library = nullptr);
    // Quits the thread; gives up waiting after a short time (the thread is then left
    // to itself and ProcessShouldSkipCleanup() turns true).
    ~MixerThread();
    MixerThread(const MixerThread&) = delete;
    MixerThread& operator=(const MixerThread&) = delete;

    // Plays `path` once as sound `soundId`, stopping whatever played before. A file that
    // is not a regular file or not a sound the player knows is dropped without a word.
    void Play(std::uint32_t soundId, const QString& path);
    // Stops the current sound without a report.
    void Stop();

    // True once a mixer thread could not be stopped: the program then ends without
    // running library clean-up that the stuck thread may still be using.
    static bool ProcessShouldSkipCleanup();

    // What the thread and its owner share; the thread keeps it alive while it runs.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace zelba
