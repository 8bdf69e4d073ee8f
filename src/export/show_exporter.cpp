/*
 * Exports a show to video. It decodes the background sound, then plays the show once on its own
 * engine without painting to count the frames for the progress total. It then plays the show again
 * with prefetched pictures and hands each tick's frame, with its share of the sound, to the
 * encoder. PlayedShow loads one engine and its window. EndRule decides, in the same way for both
 * plays, when output stops and how long the last frame is held. The encoder writes into a
 * TemporaryOutput, which is renamed onto the output only after Finish succeeds and is removed on
 * every other return.
 */
#include "export/show_exporter.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export/prefetched_pictures.h"
#include "export/sound_decoder.h"
#include "player/engine/frame_recorder.h"
#include "player/engine/picture_source.h"
#include "player/engine/playback_engine.h"
#include "player/engine/show_loader.h"
#include "player/engine/sound_file_location.h"
#include "show/show_archive.h"
#include "show/show_area.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A file beside the output that is removed unless it is renamed into place.
class TemporaryOutput {
public:
    // mkstemp creates the file and fills the X's with a unique suffix: out/show.mp4 gives a hidden
    // out/.show.mp4. name, and a bare name uses the current folder.
    std::optional<std::string> Create(const std::string& output)
    {
        const std::filesystem::path target(output);
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
        // Only the name is needed; the descriptor is closed, and the encoder opens the file again
        // by its path.
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0) {
            return "cannot write " + output + ": " + std::error_code(errno, std::generic_category()).message();
        }
        ::close(descriptor);
        path_ = pattern;
        return std::nullopt;
    }
    const std::string& Path() const { return path_; }
    // umask can only be read by setting it, so it is set to 0 and restored at once; a mask of 022
    // gives the file 0644.
    std::optional<std::string> MoveTo(const std::string& output)
    {
        // mkstemp makes the file private; the video gets the usual rights.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(path_.c_str(), 0666 & ~mask);
        std::error_code error;
        // The temporary file sits in the output's folder, so the rename stays on one file system
        // and replaces any existing output.
        std::filesystem::rename(path_, output, error);
        if (error) {
            return "cannot write " + output + ": " + error.message();
        }
        // Cleared so that the destructor leaves the renamed file alone.
        path_.clear();
        return std::nullopt;
    }
    ~TemporaryOutput()
    {
        // Non-empty after a failed export. Export declares the encoder after this object, so the
        // encoder is destroyed before the half-written file is removed.
        if (!path_.empty()) {
            std::remove(path_.c_str());
        }
    }

private:
    std::string path_;
};

// Loaded is not a failure and maps to an empty text.
std::string LoadFailureText(ShowLoadResult result)
{
    switch (result) {
    case ShowLoadResult::ArchiveUnreadable:
        return "cannot open the show archive";
    case ShowLoadResult::NoShowDescription:
        return "the archive holds no show description";
    case ShowLoadResult::NoVersion:
        return "the show description has no VERSION";
    case ShowLoadResult::Loaded:
        break;
    }
    return {};
}

// Pictures for a pass that only counts the ticks: the engine's timing asks whether a
// sheet has its picture, which for an archive entry is whether its bytes are there, and
// never looks at the pixels, so they are not decoded.
class UndecodedPictures : public PictureSource {
public:
    void Request(const PictureOrigin& origin) override
    {
        // Each origin is held once. An archive entry gets an empty picture, flagged by entry >= 0;
        // any other origin is decoded without an archive.
        if (std::none_of(held_.begin(), held_.end(), [&](const auto& held) { return held.first == origin; })) {
            held_.emplace_back(origin, origin.kind == PictureOrigin::Kind::kArchiveEntry
                                           ? DecodedPicture{CPicture(), origin.entry >= 0}
                                           : DecodePictureOrigin(origin, nullptr));
        }
    }
    std::optional<DecodedPicture> Take(const PictureOrigin& origin) override { return TakeHeldPicture(held_, origin); }
    void KeepOnly(const std::vector<PictureOrigin>& wanted) override
    {
        std::erase_if(held_, [&](const auto& held) {
            return std::find(wanted.begin(), wanted.end(), held.first) == wanted.end();
        });
    }
    bool DecodesAhead() const override { return false; }

private:
    HeldPictures held_;
};

// One played show: the engine, its archive and its window, ready for the first tick.
struct PlayedShow {
    // The picture sources come before the engine, which points to them, and after the
    // archive, which the prefetching worker reads.
    UndecodedPictures undecoded;
    ShowArchive archive;
    std::unique_ptr<PrefetchedPictures> prefetched;
    PlaybackEngine engine;
    std::unique_ptr<FrameRecorder> window;
    QSize areaSize;
    QSize frameSize;

    // In the counting pass (paint false) the undecoded source is set before loading. In the
    // painting pass the prefetcher is built after loading, because its order needs the loaded
    // sheets and the archive. A failure comes back as text.
    std::optional<std::string> Load(const ExportOptions& options, bool paint)
    {
        if (!paint) {
            engine.SetPictureSource(&undecoded);
        }
        // Each picture's bytes are read when it is decoded, not the whole archive at once.
        const ShowLoadResult loaded = LoadShowArchive(options.archivePath, archive, engine, ArchiveReading::kOnDemand);
        if (loaded != ShowLoadResult::Loaded) {
            return LoadFailureText(loaded);
        }
        const ShowAreaSize area = ShowAreaForWindow(engine.Show().windowWidth, engine.Show().windowHeight);
        areaSize = QSize(area.width, area.height);
        // The area 800x600 fitted into a 640x640 box gives 640x480.
        frameSize = FittedFrameSize(areaSize, options.size);
        if (paint) {
            // The sheets' entries in the order the show first shows them.
            std::vector<int> order;
            for (const SheetRecord& sheet : engine.Show().sheets) {
                // Sheets with no image, or naming a file the archive lacks, are left out; each
                // entry is listed once, at its first sheet.
                const int entry = sheet.imageFile.empty() ? -1 : archive.Find(sheet.imageFile);
                if (entry >= 0 && std::find(order.begin(), order.end(), entry) == order.end()) {
                    order.push_back(entry);
                }
            }
            prefetched = std::make_unique<PrefetchedPictures>(archive, std::move(order), frameSize);
            engine.SetPictureSource(prefetched.get());
        }
        window = std::make_unique<FrameRecorder>(engine, frameSize, Qt::white);
        window->SetCanPaint(paint);
        if (!engine.Configure(QRect(QPoint(0, 0), areaSize), 0, 0, window.get(), ShowExporter::kTickMs)) {
            return "the show is not playable: its first sheet names no picture";
        }
        // The frame differs from the area only when a size was asked for.
        if (frameSize != areaSize) {
            engine.SetFrameSize(frameSize);
        }
        // Rewinding and repainting put the opening frame in the window before tick 1.
        engine.Rewind();
        window->RepaintShowArea();
        return std::nullopt;
    }
};

// When the player would stop: the show's own end, its sound's end, the last loop.
class EndRule {
public:
    EndRule(int soundMs, int loops) : soundMs_(soundMs), loops_(loops) {}

    // Plays tick `tick`; false when that tick's frame is past the end.
    // `heldTicks` is set to the ticks the last frame is held for after the end.
    bool Tick(PlaybackEngine& engine, int tick, bool& ended, int& heldTicks)
    {
        // Tick 1 is 40 ms. A 10000 ms sound is reported ended from tick 250 on; with no sound (0
        // ms) it is reported ended from the first tick.
        const int time = tick * ShowExporter::kTickMs;
        if (time >= soundMs_) {
            engine.SoundEnded();
        }
        const EngineState before = engine.State();
        const bool more = engine.Tick(time);
        // A change out of End means the show has wrapped round. With loops 1, the first wrap ends
        // the output, and that tick's frame, the new round's first, is not produced.
        if (before == EngineState::End && engine.State() != EngineState::End && ++rounds_ >= loops_) {
            ended = true;
            return false;  // the next round has begun
        }
        // kLongestTicks is 360000 ticks, four hours at 25 frames a second.
        ended = !more || tick >= ShowExporter::kLongestTicks;
        heldTicks = 0;
        // Only a non-looping show with termination 2 holds its last frame: 3000 / 40 = 75 more
        // frames.
        if (!more && engine.Show().loop == 0 && engine.Show().termination == 2) {
            heldTicks = ShowExporter::kHeldEndMs / ShowExporter::kTickMs;
        }
        return true;
    }

private:
    int soundMs_;
    int loops_;
    int rounds_ = 0;
};

// The sound file the player would play for the show, or empty.
std::string SoundPathFor(const ExportOptions& options, const PlaybackEngine& engine)
{
    // The stored name is resolved against the archive's folder, and only a readable regular file
    // is accepted.
    const QString stored = ShowTextToQString(engine.SoundFileName());
    const QFileInfo archive(QString::fromStdString(options.archivePath));
    const QString file = ResolveSoundFile(stored, archive.path(), [](const QString& name) {
        return QFileInfo(name).isReadable() && QFileInfo(name).isFile();
    });
    return file.toStdString();
}

}  // namespace

QSize FittedFrameSize(QSize area, QSize box)
{
    if (box.isEmpty() || area.isEmpty()) {
        return area;
    }
    // Scaling keeps the aspect ratio; expandedTo raises a side that scales down to 0 to 1 pixel.
    const QSize fitted = area.scaled(box, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

ExportResult ShowExporter::Export(const ExportOptions& options, const ProgressFunction& progress,
                                  const std::atomic<bool>* cancel, ExportSummary& summary)
{
    // Reset first, so a failed export reports only what it reached.
    summary = ExportSummary{};
    const Clock::time_point start = Clock::now();
    // The file name is checked before anything is loaded.
    const std::optional<VideoContainer> container = ContainerForFileName(options.outputPath);
    if (!container) {
        return {ExportFault::kUsage, "the video file name must end in .mp4 or .webm"};
    }
    auto show = std::make_unique<PlayedShow>();
    if (auto fault = show->Load(options, true)) {
        return {ExportFault::kFailed, *fault};
    }

    // The sound starts with the show, as the player starts it once the show is loaded.
    Clock::time_point step = Clock::now();
    DecodedSound sound;
    int soundMs = 0;
    const std::string soundPath = SoundPathFor(options, show->engine);
    if (!soundPath.empty()) {
        // A sound that will not decode is dropped and noted in soundProblem; the video is then
        // made without it.
        if (auto fault = DecodeSoundFile(soundPath, VideoEncoder::kSoundRate, sound)) {
            summary.soundProblem = *fault;
            sound.samples.clear();
        }
        soundMs = sound.DurationMs(VideoEncoder::kSoundRate);
    } else if (!show->engine.SoundFileName().empty()) {
        summary.soundProblem = "the sound file " + ShowTextToQString(show->engine.SoundFileName()).toStdString() +
                               " is not there";
    }
    summary.soundS = SecondsSince(step);
    // A missing encoder is told before the long work begins.
    const EncoderNames encoders = EncodersFor(*container, options.encoders);
    // Sound encoders are checked only when there are samples to encode.
    if (auto missing = FindMissingEncoder(encoders, !sound.samples.empty())) {
        return {ExportFault::kFailed, *missing};
    }

    // The video's length: the show played once without drawing.
    step = Clock::now();
    int totalFrames = 0;
    {
        // The counting play has its own archive and engine, released at the end of this block. Its
        // EndRule gets the same inputs as the painting pass, so the count matches.
        PlayedShow counting;
        if (auto fault = counting.Load(options, false)) {
            return {ExportFault::kFailed, *fault};
        }
        EndRule rule(soundMs, options.loops);
        bool ended = false;
        int held = 0;
        for (int tick = 1; !ended; ++tick) {
            if (cancel != nullptr && cancel->load()) {
                return {ExportFault::kCancelled, "cancelled"};
            }
            if (rule.Tick(counting.engine, tick, ended, held)) {
                // Held frames are added only on the ending tick: ending at tick 100 with 75 held
                // gives 175 frames.
                totalFrames += 1 + (ended ? held : 0);
            }
        }
    }
    summary.countingS = SecondsSince(step);

    TemporaryOutput temporary;
    if (auto fault = temporary.Create(options.outputPath)) {
        return {ExportFault::kFailed, *fault};
    }
    VideoEncoderSettings settings;
    settings.container = *container;
    settings.encoders = encoders;
    settings.frameSize = show->frameSize;
    // 1000 / 40 = 25 frames a second.
    settings.framesPerSecond = 1000 / kTickMs;
    settings.withSound = !sound.samples.empty();
    VideoEncoder encoder;
    if (auto fault = encoder.Open(temporary.Path(), settings)) {
        return {ExportFault::kFailed, *fault};
    }
    summary.videoSize = encoder.EncodedSize();
    summary.withSound = settings.withSound;

    // Sound per video frame: a rate of 48000 Hz gives 1920 sample frames.
    const int samplesPerFrame = VideoEncoder::kSoundRate * kTickMs / 1000;
    int soundFramesSent = 0;
    auto addFrame = [&](bool sameAsLast) -> std::optional<std::string> {
        // Samples are interleaved stereo, so sample frame n starts at index 2n. The last chunk may
        // be shorter, and once the sound runs out, frames go on without sound.
        if (soundFramesSent < sound.SampleFrames()) {
            const int count = std::min(samplesPerFrame, sound.SampleFrames() - soundFramesSent);
            encoder.AddSound(sound.samples.data() + static_cast<std::ptrdiff_t>(soundFramesSent) * 2, count);
            soundFramesSent += count;
        }
        if (auto fault = encoder.AddFrame(show->window->Frame(), sameAsLast)) {
            return fault;
        }
        ++summary.frames;
        if (progress) {
            // The max keeps the total at least at the frames done, should the count fall short.
            progress(ExportProgress{summary.frames, std::max(totalFrames, summary.frames), SecondsSince(start)});
        }
        return std::nullopt;
    };

    EndRule rule(soundMs, options.loops);
    // -1, so the first frame is never taken as unchanged.
    int lastRepaints = -1;
    bool ended = false;
    for (int tick = 1; !ended; ++tick) {
        if (cancel != nullptr && cancel->load()) {
            return {ExportFault::kCancelled, "cancelled"};
        }
        step = Clock::now();
        int held = 0;
        const bool frameDue = rule.Tick(show->engine, tick, ended, held);
        summary.composingS += SecondsSince(step);
        if (!frameDue) {
            break;
        }
        // When the window has not repainted since the last tick, the encoder is told the frame is
        // the same as the last.
        const bool unchanged = show->window->Repaints() == lastRepaints;
        lastRepaints = show->window->Repaints();
        if (auto fault = addFrame(unchanged)) {
            return {ExportFault::kFailed, *fault};
        }
        // After the ending tick the last frame is repeated for the held frames, and cancel is
        // still polled between them.
        for (int i = 0; ended && i < held; ++i) {
            if (cancel != nullptr && cancel->load()) {
                return {ExportFault::kCancelled, "cancelled"};
            }
            if (auto fault = addFrame(true)) {
                return {ExportFault::kFailed, *fault};
            }
        }
    }
    // Finish must succeed before the rename; on failure the temporary file is removed on return.
    if (auto fault = encoder.Finish()) {
        return {ExportFault::kFailed, *fault};
    }
    summary.encoding = encoder.Times();
    if (auto fault = temporary.MoveTo(options.outputPath)) {
        return {ExportFault::kFailed, *fault};
    }
    summary.totalS = SecondsSince(start);
    return {};
}

}  // namespace zelba
