/*
 * Holds zlb's commands in a fixed array built at compile time. ZlbCommands exposes the array as a
 * span in row order, and FindZlbCommand looks a name up in the same rows. The run functions are
 * declared here and defined in each command's own file.
 */
#include "tools/zlb/command_table.h"

#include <array>

#include "tools/zlb/export_command.h"
#include "tools/zlb/render_command.h"

namespace zelba {

// Each command lives in its own <name>_command.cpp.
int RunListCommand(const CommandContext& context);
int RunExtractCommand(const CommandContext& context);
int RunAddCommand(const CommandContext& context);
int RunRemoveCommand(const CommandContext& context);
int RunInfoCommand(const CommandContext& context);
int RunCheckCommand(const CommandContext& context);

namespace {

// Row order is the order ZlbCommands gives and FindZlbCommand searches. With two rows of the same
// name, only the first could be found.
constexpr std::array kCommands{
    ZlbCommand{"list", "ARCHIVE", "list the entries: name and stored size", &RunListCommand},
    ZlbCommand{"extract", "ARCHIVE [ENTRY...] [-C DIR]",
               "write entries as files into DIR (default: the current folder)",
               &RunExtractCommand},
    ZlbCommand{"add", "ARCHIVE FILE...",
               "add files as entries (replacing entries of the same name); creates ARCHIVE",
               &RunAddCommand},
    ZlbCommand{"remove", "ARCHIVE NAME...", "remove the named entries", &RunRemoveCommand},
    ZlbCommand{"info", "ARCHIVE", "describe the show: window, sound, sheets and texts",
               &RunInfoCommand},
    ZlbCommand{"check", "ARCHIVE",
               "exit 0 when the player opens the show; damage it gets past is a warning",
               &RunCheckCommand},
    ZlbCommand{"render", "ARCHIVE OUTDIR [--duration MS] [--every N]",
               "play the show headless, 40 ms a tick, writing OUTDIR/frame_nnnnnn.png",
               &RunRenderCommand},
    ZlbCommand{"export", "ARCHIVE OUT [--size WxH] [--loops N] [--quiet]",
               "write the show with its sound as a video: OUT.mp4 (H.264) or OUT.webm (VP9)",
               &RunExportCommand},
};

}  // namespace

std::span<const ZlbCommand> ZlbCommands()
{
    return kCommands;
}

// The search is a linear, exact and case-sensitive comparison. The pointer returned points into
// the static array and stays valid for the whole program.
const ZlbCommand* FindZlbCommand(std::string_view name)
{
    for (const ZlbCommand& command : kCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace zelba
