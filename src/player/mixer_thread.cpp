/*
 * Runs SDL_mixer on a thread of its own that holds every mixer handle, fed by a command queue that
 * one mutex guards. Play and Stop only push commands and notify the condition variable. Run waits
 * for a command, for the mixer's finished flag or for the current sound's deadline, and handles
 * one of them per pass. The mixer's end hooks reach the thread through a global pointer and only
 * raise the flag. The destructor queues a quit and waits briefly; if the thread does not answer,
 * it is detached and the process is told to skip clean-up.
 */
#include "player/mixer_thread.h"

#include <QFile>


#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "player/mixer_library.h"
#include "player/portable_folder.h"
#include "show/sound_file_check.h"

namespace zelba {

namespace {

using Clock = std::chrono::steady_clock;

// How long the destructor waits for the thread to confirm it has quit before detaching it.
constexpr auto kQuitWait = std::chrono::milliseconds(700);
// Larger WAVs are streamed from the file instead of decoded into memory first.
constexpr std::uint64_t kMaxDecodedWaveBytes = 256ull << 20;

// Set once a destructor gave up on its thread and never cleared, so it stays true until the
// process ends.
std::atomic<bool> gSkipCleanup{false};

bool IsRegularFile(const std::string& path)
{
    // Used by SoundFontToUse to test a candidate font; a failing stat counts as not a regular
    // file.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// The queue, reporter, finished and done are guarded by mutex. The thread holds its own shared_ptr
// to this, so it outlives a MixerThread whose destructor detached the thread.
struct MixerThread::Shared {
    struct Command {
        enum class Kind { kPlay, kStop, kQuit } kind;
        std::uint32_t soundId = 0;
        std::string path;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Command> commands;
    Reporter reporter;
    bool finished = false;  // the mixer said the current sound is over
    bool done = false;      // the thread has ended
    std::thread thread;

    // Mixer state, touched on the mixer thread only.
    const MixerLibrary* mix = nullptr;
    bool audioOpen = false;
    bool audioFailed = false;
    std::uint32_t currentId = 0;
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    // Set only when the file check gave a play limit; Run waits until then and cuts the sound off.
    std::optional<Clock::time_point> deadline;

    void Run();
    bool OpenAudio();
    void StartSound(std::uint32_t soundId, const std::string& path);
    // Halts and frees the current sound; reports nothing.
    void Release();
    void Report(std::uint32_t soundId, Event event);
};

namespace {

// SDL_mixer's end hooks take no user data: they reach the one mixer through this.
std::atomic<MixerThread::Shared*> gActive{nullptr};

// Called from inside SDL_mixer. It only raises the flag and wakes Run, which does the halting and
// freeing.
void OnMixerFinished()
{
    MixerThread::Shared* shared = gActive.load();
    // Null before audio opens and after quit clears it, so a hook that fires late does nothing.
    if (shared != nullptr) {
        {
            std::lock_guard lock(shared->mutex);
            shared->finished = true;
        }
        shared->wake.notify_all();
    }
}

void OnMusicFinished() { OnMixerFinished(); }
// The channel number is not used, since only one sound plays at a time.
void OnChannelFinished(int) { OnMixerFinished(); }

}  // namespace

bool MixerThread::Shared::OpenAudio()
{
    // One attempt per thread: after a failure audioFailed stays set, so later sounds never retry
    // opening the device.
    if (audioOpen || audioFailed) {
        return audioOpen;
    }
    // Assumed failed until every step succeeds; each early return leaves this set.
    audioFailed = true;
    if (mix == nullptr) {
        // A library given to the constructor is kept; otherwise the system's SDL_mixer is loaded
        // now, on the first playable sound.
        mix = MixerLibrary::Get();
    }
    if (mix == nullptr || mix->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
    // Handed over after Init: some builds of the mixer put their own default in place of
    // SDL_SOUNDFONTS while they initialise, which would drop the user's or the bundled font.
    const std::string font = SoundFontToUse(std::getenv("SDL_SOUNDFONTS"), RunningProgramFolder(), IsRegularFile);
    if (!font.empty()) {
        mix->SetSoundFonts(font.c_str());
    }
    // Two output channels and a 2048-sample buffer; if this fails, the mixer and the audio
    // subsystem are shut down again.
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        mix->Quit();
        mix->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Published before the hooks are installed, so a hook that fires at once finds this mixer.
    gActive.store(this);
    mix->HookMusicFinished(OnMusicFinished);
    mix->ChannelFinished(OnChannelFinished);
    audioFailed = false;
    audioOpen = true;
    return true;
}

void MixerThread::Shared::Release()
{
    currentId = 0;  // a finish caused by the halt below is not reported
    deadline.reset();
    if (music != nullptr) {
        mix->HaltMusic();
        mix->FreeMusic(music);
        music = nullptr;
    }
    if (chunk != nullptr) {
        mix->HaltChannel(-1);
        mix->FreeChunk(chunk);
        chunk = nullptr;
    }
    // Clears a finish that the halt above may have signalled, so Run does not take it for the end
    // of the next sound.
    std::lock_guard lock(mutex);
    finished = false;
}

// The reporter runs under the mutex. The destructor clears it under the same mutex, so no report
// can follow destruction.
void MixerThread::Shared::Report(std::uint32_t soundId, Event event)
{
    std::lock_guard lock(mutex);
    if (reporter) {
        reporter(soundId, event);
    }
}

void MixerThread::Shared::StartSound(std::uint32_t soundId, const std::string& path)
{
    // Whatever played before is stopped first, even if the new file then proves unplayable.
    Release();
    RegularSoundFile file(path);
    if (!file.IsOpen()) {
        return;
    }
    const SoundCheck check = CheckSoundFile(file);
    // Audio opens only once a file passes the check, so a show whose sounds are all unsupported
    // never loads the mixer.
    if (check.kind == SoundKind::kUnsupported || !OpenAudio()) {
        return;
    }
    // Takes over the checked file's descriptor, so the loader reads the same open file that was
    // checked.
    const int fd = file.Release();
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        ::close(fd);
        return;
    }
    // SDL_TRUE makes the RWops close the stream when it is freed, and the 1 passed to the loaders
    // below hands the RWops over to them.
    SDL_RWops* source = mix->RWFromFP(stream, SDL_TRUE);
    if (source == nullptr) {
        std::fclose(stream);
        return;
    }
    bool started = false;
    // A WAV up to 256 << 20 bytes (256 MiB once decoded) becomes a chunk in memory; a larger WAV
    // and every other kind are streamed as music.
    if (check.kind == SoundKind::kWave && check.decodedWaveBytes <= kMaxDecodedWaveBytes) {
        chunk = mix->LoadWAV_RW(source, 1);
        // Channel -1 takes the first free channel, 0 loops plays it once, and -1 ticks sets no
        // time limit.
        started = chunk != nullptr && mix->PlayChannelTimed(-1, chunk, 0, -1) >= 0;
    } else {
        // Stays MUS_WAV for a WAV too large to decode in memory.
        Mix_MusicType type = MUS_WAV;
        switch (check.kind) {
        case SoundKind::kMp3: type = MUS_MP3; break;
        case SoundKind::kOggVorbis: type = MUS_OGG; break;
        case SoundKind::kMidi: type = MUS_MID; break;
        default: break;
        }
        music = mix->LoadMUSType_RW(source, type, 1);
        started = music != nullptr && mix->PlayMusic(music, 0) == 0;
    }
    if (!started) {
        Release();
        return;
    }
    {
        std::lock_guard lock(mutex);
        // Cleared again after the start, so a finish left over from the halt in Release cannot end
        // this sound at once.
        finished = false;
    }
    // Set only after a successful start, and Run reports kStopped only while it is non-zero, so a
    // sound started with id 0 gets kPlaying but never kStopped.
    currentId = soundId;
    if (check.maxPlayMs > 0) {
        // For example, a maxPlayMs of 5000 cuts the sound off five seconds from here, however long
        // the file is.
        deadline = Clock::now() + std::chrono::milliseconds(check.maxPlayMs);
    }
    Report(soundId, Event::kPlaying);
}

void MixerThread::Shared::Run()
{
    for (;;) {
        std::optional<Command> command;
        bool soundOver = false;
        bool timeUp = false;
        {
            std::unique_lock lock(mutex);
            // Reaching the deadline ends the wait without making this true; that case is told
            // apart by the clock check below.
            const auto ready = [&] { return !commands.empty() || finished; };
            if (deadline) {
                wake.wait_until(lock, *deadline, ready);
            } else {
                wake.wait(lock, ready);
            }
            // Commands go before a pending finish. A Play that replaces the sound therefore runs
            // Release, which zeroes currentId and clears the flag, so the old sound gets no
            // kStopped.
            if (!commands.empty()) {
                command = std::move(commands.front());
                commands.pop_front();
            } else if (finished) {
                finished = false;
                soundOver = true;
            } else if (deadline && Clock::now() >= *deadline) {
                timeUp = true;
            }
        }
        if (soundOver || timeUp) {
            // Over by itself, or cut off at its limit: either way it has been played.
            const std::uint32_t id = currentId;
            // Zero once a stop or a replacement has already released the sound, so nothing is
            // reported twice.
            if (id != 0) {
                Release();
                Report(id, Event::kStopped);
            }
            continue;
        }
        if (!command) {
            continue;
        }
        switch (command->kind) {
        case Command::Kind::kPlay:
            StartSound(command->soundId, command->path);
            break;
        case Command::Kind::kStop:
            Release();
            break;
        case Command::Kind::kQuit:
            Release();
            // Hooks are removed and gActive cleared before CloseAudio, so no end hook reaches this
            // object during shutdown.
            if (audioOpen) {
                mix->HookMusicFinished(nullptr);
                mix->ChannelFinished(nullptr);
                gActive.store(nullptr);
                mix->CloseAudio();
                mix->Quit();
                mix->QuitSubSystem(SDL_INIT_AUDIO);
                audioOpen = false;
            }
            {
                std::lock_guard lock(mutex);
                // The destructor waits on done. After this return the thread still holds its own
                // shared_ptr.
                done = true;
            }
            wake.notify_all();
            return;
        }
    }
}

MixerThread::MixerThread(Reporter reporter, const MixerLibrary* library)
    : shared_(std::make_shared<Shared>())
{
    shared_->mix = library;
    shared_->reporter = std::move(reporter);
    std::shared_ptr<Shared> shared = shared_;
    // The lambda keeps its own copy of the pointer, so Shared stays alive for the thread even
    // after a detach.
    shared_->thread = std::thread([shared] { shared->Run(); });
}

MixerThread::~MixerThread()
{
    bool stopped = false;
    {
        std::unique_lock lock(shared_->mutex);
        // Cleared first, under the mutex, so the owner gets no report once destruction has begun.
        shared_->reporter = nullptr;
        // Queued plays and stops are dropped, leaving the quit as the only command.
        shared_->commands.clear();
        shared_->commands.push_back({Shared::Command::Kind::kQuit, 0, {}});
        shared_->wake.notify_all();
        // Waits up to 700 ms for Run to set done; a decoder stuck in a load or play call keeps it
        // false.
        stopped = shared_->wake.wait_for(lock, kQuitWait, [this] { return shared_->done; });
    }
    if (stopped) {
        shared_->thread.join();
    } else {
        // The detached thread runs on with its Shared; the flag tells main to end the process with
        // _Exit.
        gSkipCleanup.store(true);
        shared_->thread.detach();
    }
}

void MixerThread::Play(std::uint32_t soundId, const QString& path)
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->commands.push_back(
            {Shared::Command::Kind::kPlay, soundId, QFile::encodeName(path).toStdString()});
    }
    shared_->wake.notify_all();
}

void MixerThread::Stop()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->commands.push_back({Shared::Command::Kind::kStop, 0, {}});
    }
    shared_->wake.notify_all();
}

bool MixerThread::ProcessShouldSkipCleanup()
{
    return gSkipCleanup.load();
}

}  // namespace zelba
