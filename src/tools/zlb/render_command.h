// zlb render: plays a show archive without a display, ticks exactly 40 ms apart, and
// writes the show area after each tick as a PNG frame.
#pragma once

#include <optional>
#include <string>

#include "tools/zlb/command_context.h"

namespace zelba {

struct RenderOptions {
    std::string archivePath;
    std::string outputFolder;
    int durationMs = 10 * 60 * 1000;  // a looping show never ends by itself
    int every = 1;                    // write frames n = every, 2 * every, ...
};

struct RenderSummary {
    int ticks = 0;
    int lengthMs = 0;       // show time played: ticks x 40 ms
    int framesWritten = 0;
    bool showEnded = false;  // false: stopped at the duration
};

inline constexpr int kRenderTickMs = 40;

// Plays the show and writes OUTDIR/frame_nnnnnn.png (n from 1, six digits). Needs a
// QGuiApplication. Nothing on success, else what went wrong.
std::optional<std::string> RenderShow(const RenderOptions& options, RenderSummary& summary);

// zlb render ARCHIVE OUTDIR [--duration MS] [--every N]
int RunRenderCommand(const CommandContext& context);

}  // namespace zelba
