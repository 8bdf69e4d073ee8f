// zlb export: the show as a video file, with a progress line on the terminal.
#include "tools/zlb/export_command.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "export/show_exporter.h"
#include "tools/zlb/argument_parser.h"
#include "tools/zlb/command_context.h"
#include "tools/zlb/headless_application.h"

namespace zelba {
namespace {

// This exit code is returned only when the export reports that it was cancelled.
constexpr int kExitInterrupted = 130;  // the shell's code for a program stopped by Ctrl+C

// Set by SIGINT and SIGTERM; the export polls it once a frame and cleans up.
std::atomic<bool> stopRequested{false};

// The handler only stores to an atomic flag; the export loop does all the real work after it sees
// the flag.
void RequestStop(int)
{
    stopRequested.store(true);
}

// Catches Ctrl+C and termination while it lives, so the half-written file is removed.
class StopSignals {
public:
    StopSignals()
    {
        // The flag is cleared on entry, so a stop left over from an earlier export in the same
        // process does not cancel this one.
        stopRequested.store(false);
        // Apart from the handler and the empty mask, the action stays zeroed. The previous actions
        // are saved so that the destructor can put them back.
        struct sigaction action = {};
        action.sa_handler = &RequestStop;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &oldInterrupt_);
        ::sigaction(SIGTERM, &action, &oldTerminate_);
    }
    // The handlers are restored when the object goes out of scope, so Ctrl+C behaves as before
    // once the export has returned.
    ~StopSignals()
    {
        ::sigaction(SIGINT, &oldInterrupt_, nullptr);
        ::sigaction(SIGTERM, &oldTerminate_, nullptr);
    }
    // Copying is deleted, since each copy's destructor would restore the saved handlers again.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInterrupt_ = {};
    struct sigaction oldTerminate_ = {};
};

bool ParsePositive(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    // The whole text must parse: "12a" fails on `next`, "0" fails the positive test, and a value
    // beyond int fails on `error`.
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end && value > 0;
}

// "640x480" (or "640X480").
bool ParseSize(const std::string& text, QSize& size)
{
    // The first 'x' or 'X' splits the text, so "640x480x2" leaves "480x2" as the height, which
    // fails. Each side is capped at 7680 by 4320.
    const std::size_t cross = text.find_first_of("xX");
    int width = 0;
    int height = 0;
    if (cross == std::string::npos || !ParsePositive(text.substr(0, cross), width) ||
        !ParsePositive(text.substr(cross + 1), height) || width > 7680 || height > 4320) {
        return false;
    }
    size = QSize(width, height);
    return true;
}

std::string Clock(double seconds)
{
    // Seconds are rounded to the nearest whole number, so 59.6 shows as "1:00".
    const int whole = static_cast<int>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// "[#########           ]  450/1000 frames  12.5x real time  0:04 left"
std::string ProgressLine(const ExportProgress& progress)
{
    constexpr int kWidth = 24;
    const double share = progress.framesTotal > 0 ? static_cast<double>(progress.framesDone) / progress.framesTotal : 0;
    // For example, 450 of 1000 frames gives a share of 0.45, and 10 of the 24 places are filled.
    const int filled = static_cast<int>(share * kWidth);
    const double videoS = progress.framesDone * ShowExporter::kTickMs / 1000.0;
    // Speed is the video time produced divided by the wall-clock time spent.
    const double speed = progress.elapsedS > 0 ? videoS / progress.elapsedS : 0;
    // The time left assumes each remaining frame costs the average so far: 3.6 s for 450 frames,
    // with 550 to go, gives 4.4 s, shown as "0:04".
    const double left = progress.framesDone > 0
                            ? progress.elapsedS * (progress.framesTotal - progress.framesDone) / progress.framesDone
                            : 0;
    std::ostringstream line;
    line << '[' << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << progress.framesDone << '/'
         << progress.framesTotal << " frames  " << std::fixed << std::setprecision(1) << speed << "x real time  "
         << Clock(left) << " left";
    return line.str();
}

}  // namespace

int RunExportCommand(const CommandContext& context)
{
    return RunExportCommandWith(context, EncoderNames{});
}

// The encoder names are a parameter here; RunExportCommand passes the default EncoderNames.
int RunExportCommandWith(const CommandContext& context, const EncoderNames& encoders)
{
    const ParsedArguments parsed = ParseArguments(context.arguments, {"--size", "--loops"}, {"--quiet"});
    if (!parsed.error.empty()) {
        return ReportUsageError(context, parsed.error);
    }
    if (parsed.operands.size() < 2) {
        return ReportUsageError(context, parsed.operands.empty() ? "missing ARCHIVE" : "missing OUT");
    }
    if (parsed.operands.size() > 2) {
        return ReportUsageError(context, "too many arguments");
    }
    ExportOptions options;
    options.archivePath = parsed.operands[0];
    options.outputPath = parsed.operands[1];
    // The container is chosen from OUT's ending, so an unknown ending is refused before any
    // archive is opened.
    if (!ContainerForFileName(options.outputPath)) {
        return ReportUsageError(context, "OUT must end in .mp4 or .webm");
    }
    // Without --size or --loops, `options` keeps its default size and loop count.
    if (parsed.Has("--size") && !ParseSize(parsed.Value("--size"), options.size)) {
        return ReportUsageError(context, "--size needs WIDTHxHEIGHT, for example 1280x720");
    }
    if (parsed.Has("--loops") && !ParsePositive(parsed.Value("--loops"), options.loops)) {
        return ReportUsageError(context, "--loops needs a positive number");
    }
    options.encoders = encoders;
    const bool quiet = parsed.Has("--quiet");

    // The headless application is created before the export and lives until the command returns.
    // The signal guard is declared after it, so the guard is destroyed first.
    const std::unique_ptr<QGuiApplication> application = MakeHeadlessApplication();
    const StopSignals stopSignals;
    // A value of -1 means no progress line has been shown yet; the check after the export uses it
    // to end that line with a newline.
    double lastShownS = -1;
    ShowExporter::ProgressFunction progress;
    if (!quiet) {
        progress = [&](const ExportProgress& now) {
            // Redraws are limited to one every 0.2 s, but the last frame is always shown, so the
            // bar ends at 100%.
            if (now.elapsedS - lastShownS < 0.2 && now.framesDone != now.framesTotal) {
                return;
            }
            lastShownS = now.elapsedS;
            // The carriage return rewrites the same terminal line. The line goes to err, so `out`
            // keeps only the summary.
            context.err << '\r' << ProgressLine(now) << std::flush;
        };
    }
    ExportSummary summary;
    // The exporter is given the flag that the signal handler sets. A stop request makes it return
    // kCancelled.
    const ExportResult result = ShowExporter().Export(options, progress, &stopRequested, summary);
    if (!quiet && lastShownS >= 0) {
        context.err << '\n';
    }
    // The sound warning is printed before the result is looked at, so it appears even when the
    // export then fails.
    if (!summary.soundProblem.empty()) {
        ReportWarning(context.err, options.archivePath, summary.soundProblem + "; the video has no sound");
    }
    switch (result.fault) {
    case ExportFault::kNone:
        break;
    case ExportFault::kUsage:
        return ReportUsageError(context, result.message);
    case ExportFault::kCancelled:
        context.err << "zlb export: interrupted; " << options.outputPath << " was not written\n";
        return kExitInterrupted;
    case ExportFault::kFailed:
        return ReportFailure(context.err, options.archivePath, result.message);
    }
    // --quiet leaves out the summary as well as the progress line; success is then shown only by
    // the exit code.
    if (!quiet) {
        context.out << "video: " << options.outputPath << '\n'
                    << "size: " << summary.videoSize.width() << 'x' << summary.videoSize.height() << '\n'
                    << "frames: " << summary.frames << " (" << summary.frames * ShowExporter::kTickMs << " ms)\n"
                    << "sound: " << (summary.withSound ? "yes" : "no") << '\n'
                    << std::fixed << std::setprecision(2) << "seconds: " << summary.totalS
                    << " (composing " << summary.composingS << ", converting " << summary.encoding.convertingS
                    << ", encoding " << summary.encoding.encodingS << ", sound " << summary.soundS
                    << ", length " << summary.countingS << ")\n";
    }
    return kExitOk;
}

}  // namespace zelba
