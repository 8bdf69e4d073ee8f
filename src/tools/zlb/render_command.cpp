/*
 * Plays a show archive through a PlaybackEngine that draws into a FrameRecorder, and saves the
 * recorded show area as numbered PNG files. RunRenderCommand parses the options, makes a headless
 * application and calls RenderShow. RenderShow loads the archive, configures the engine for the
 * show area, rewinds, then ticks in fixed steps of kRenderTickMs. It writes each chosen tick's
 * frame, hard-linking or copying the previous file when the recorder's repaint count has not
 * changed. The loop ends when the engine reports the show is over or the duration is reached.
 */
#include "tools/zlb/render_command.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "player/engine/frame_recorder.h"
#include "player/engine/playback_engine.h"
#include "player/engine/show_loader.h"
#include "show/show_archive.h"
#include "show/show_area.h"
#include "tools/zlb/argument_parser.h"
#include "tools/zlb/headless_application.h"
#include "tools/zlb/show_description_entry.h"

namespace zelba {
namespace {

// Six zero-padded digits keep the files in tick order when sorted by name: tick 7 gives
// frame_000007.png.
std::string FrameName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", number);
    return name;
}

// Accepts only a decimal number that fills the whole text and is above zero: "40" passes, while
// "40ms", "-3", "0", an empty text and a value too big for int fail.
bool ParsePositive(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end && value > 0;
}

// Loaded maps to an empty text; RenderShow calls this only for the other results.
std::string LoadFailureText(ShowLoadResult result)
{
    switch (result) {
    case ShowLoadResult::ArchiveUnreadable:
        return "cannot open the show archive";
    case ShowLoadResult::NoShowDescription:
        return MissingShowDescriptionText();
    case ShowLoadResult::NoVersion:
        return "the show description has no VERSION";
    case ShowLoadResult::Loaded:
        break;
    }
    return {};
}

// Writes the frame; when nothing was repainted since the last written frame, that file is
// linked (or copied) instead of encoding the same picture again.
std::optional<std::string> WriteFrame(const QImage& frame, const std::filesystem::path& path,
                                      const std::filesystem::path* unchangedFrom)
{
    std::error_code error;
    // The old file goes first, because create_hard_link and copy_file with default options fail
    // when the target exists; an error here, such as there being no file yet, is ignored.
    std::filesystem::remove(path, error);
    if (unchangedFrom != nullptr) {
        // If linking fails, the bytes are copied; if that fails too, the frame is encoded again
        // below.
        std::filesystem::create_hard_link(*unchangedFrom, path, error);
        if (!error) {
            return std::nullopt;
        }
        if (std::filesystem::copy_file(*unchangedFrom, path, error)) {
            return std::nullopt;
        }
    }
    QImageWriter writer(QString::fromStdString(path.string()), "png");
    if (!writer.write(frame)) {
        return "cannot write " + path.string() + ": " + writer.errorString().toStdString();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RenderShow(const RenderOptions& options, RenderSummary& summary)
{
    // The summary is reset first, so after a failure it holds the counts reached up to that point.
    summary = RenderSummary{};
    ShowArchive archive;
    PlaybackEngine engine;
    const ShowLoadResult loaded = LoadShowArchive(options.archivePath, archive, engine);
    if (loaded != ShowLoadResult::Loaded) {
        return LoadFailureText(loaded);
    }
    // Frames have the size of the show area derived from the show's window size, not the size of
    // the window itself.
    const ShowAreaSize size = ShowAreaForWindow(engine.Show().windowWidth, engine.Show().windowHeight);
    const QRect area(0, 0, size.width, size.height);
    FrameRecorder window(engine, area.size(), Qt::white);
    if (!engine.Configure(area, 0, 0, &window, kRenderTickMs)) {
        return "the show is not playable: its first sheet names no picture";
    }
    std::error_code error;
    const std::filesystem::path folder(options.outputFolder);
    std::filesystem::create_directories(folder, error);
    // The folder is tested as a directory instead of relying on the error from create_directories,
    // so an existing folder is accepted and a path that names a file is refused.
    if (!std::filesystem::is_directory(folder)) {
        return "cannot create the folder " + options.outputFolder;
    }

    engine.Rewind();
    // The window shows the rewound show before the first tick.
    window.RepaintShowArea();

    // An every below 1 is raised to 1, so the modulo below never divides by zero.
    const int every = std::max(1, options.every);
    std::filesystem::path lastWritten;
    int lastWrittenVersion = -1;
    // Ticks count from 1, so show time runs 40, 80, 120 ms and so on, and the rewound picture
    // painted above is never written as a frame.
    for (int tick = 1;; ++tick) {
        const int time = tick * kRenderTickMs;
        const bool more = engine.Tick(time);
        summary.ticks = tick;
        summary.lengthMs = time;
        if (tick % every == 0) {
            const std::filesystem::path path = folder / FrameName(tick);
            // A frame counts as unchanged only when a frame has already been written to link to.
            // For example, with --every 5 and no repaint between ticks 5 and 10, frame_000010.png
            // becomes a link to frame_000005.png.
            const bool unchanged = window.Repaints() == lastWrittenVersion && !lastWritten.empty();
            if (auto fault = WriteFrame(window.Frame(), path, unchanged ? &lastWritten : nullptr)) {
                return fault;
            }
            lastWritten = path;
            lastWrittenVersion = window.Repaints();
            ++summary.framesWritten;
        }
        // The frame of the last tick is written before the loop stops, whichever way it stops.
        if (!more) {
            summary.showEnded = true;
            break;
        }
        // The duration is checked after each tick, so --duration 100 plays ticks 1 to 3 (40, 80,
        // 120 ms) and can overrun the duration by up to 39 ms.
        if (time >= options.durationMs) {
            break;
        }
    }
    return std::nullopt;
}

int RunRenderCommand(const CommandContext& context)
{
    const ParsedArguments parsed = ParseArguments(context.arguments, {"--duration", "--every"});
    if (!parsed.error.empty()) {
        return ReportUsageError(context, parsed.error);
    }
    if (parsed.operands.size() < 2) {
        return ReportUsageError(context, parsed.operands.empty() ? "missing ARCHIVE" : "missing OUTDIR");
    }
    if (parsed.operands.size() > 2) {
        return ReportUsageError(context, "too many arguments");
    }
    RenderOptions options;
    options.archivePath = parsed.operands[0];
    options.outputFolder = parsed.operands[1];
    // Without the option, the RenderOptions defaults stay: ten minutes, and a frame on every tick.
    if (parsed.Has("--duration") && !ParsePositive(parsed.Value("--duration"), options.durationMs)) {
        return ReportUsageError(context, "--duration needs a positive number of milliseconds");
    }
    if (parsed.Has("--every") && !ParsePositive(parsed.Value("--every"), options.every)) {
        return ReportUsageError(context, "--every needs a positive number");
    }

    // Fonts and pictures need a GUI application; without a display, the offscreen one.
    const std::unique_ptr<QGuiApplication> application = MakeHeadlessApplication();

    RenderSummary summary;
    // The application made above lives until this function returns, so it covers RenderShow; it is
    // null when one already existed, and that one is used instead.
    if (const std::optional<std::string> fault = RenderShow(options, summary)) {
        return ReportFailure(context.err, options.archivePath, *fault);
    }
    context.out << "ticks: " << summary.ticks << '\n'
                << "length: " << summary.lengthMs << " ms\n"
                << "frames: " << summary.framesWritten << '\n'
                << "end: " << (summary.showEnded ? "show ended" : "duration reached") << '\n';
    return kExitOk;
}

}  // namespace zelba
