// zlb export ARCHIVE OUT [--size WxH] [--loops N] [--quiet]: the show as a video file.
#pragma once

#include "export/video_encoder.h"
#include "tools/zlb/command_context.h"

namespace zelba {

// The command as the table runs it: the container's own encoders.
int RunExportCommand(const CommandContext& context);

// The command with the encoders named in `encoders` (an empty name: the container's own),
// so a test can ask for one FFmpeg's libraries lack.
int RunExportCommandWith(const CommandContext& context, const EncoderNames& encoders);

}  // namespace zelba
