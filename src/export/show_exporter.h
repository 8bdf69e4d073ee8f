// ShowExporter: plays a show archive headless, 40 ms a tick exactly as `zlb render` does,
// and encodes one video frame per tick, with the background sound from where the player
// starts it. The file is written under a temporary name beside the output and renamed
// when complete, so a failure or a cancel leaves no half file. Needs a QGuiApplication.
#pragma once

#include <QSize>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "export/video_encoder.h"

namespace zelba {

struct ExportOptions {
    std::string archivePath;
    std::string outputPath;  // .mp4 or .webm
    QSize size;              // empty: the show area's own size; else fitted into it
    int loops = 1;           // how often a looping show is played
    EncoderNames encoders;   // empty names: the container's own
};

struct ExportProgress {
    int framesDone = 0;
    int framesTotal = 0;
    double elapsedS = 0;
};

struct ExportSummary {
    int frames = 0;
    QSize videoSize;
    bool withSound = false;
    double composingS = 0;  // engine ticks and frame composing
    double countingS = 0;   // working out the video's length before encoding
    double soundS = 0;      // decoding the background sound
    EncodingTimes encoding;
    double totalS = 0;
    std::string soundProblem;  // a sound that could not be used (the video is made without)
};

// How the export ends when it does not succeed.
enum class ExportFault { kNone, kUsage, kFailed, kCancelled };

struct ExportResult {
    ExportFault fault = ExportFault::kNone;
    std::string message;
};

class ShowExporter {
public:
    static constexpr int kTickMs = 40;  // one frame per tick: 25 frames a second
    static constexpr int kHeldEndMs = 3000;  // a show that waits for the user: last frame held
    static constexpr int kLongestTicks = 25 * 3600 * 4;  // a show that never ends is cut here

    using ProgressFunction = std::function<void(const ExportProgress&)>;

    // `cancel`, when given, is polled once a frame.
    ExportResult Export(const ExportOptions& options, const ProgressFunction& progress,
                        const std::atomic<bool>* cancel, ExportSummary& summary);
};

// The frame size for the show area fitted into `box` keeping its aspect ratio; the area
// itself when the box is empty.
QSize FittedFrameSize(QSize area, QSize box);

}  // namespace zelba
