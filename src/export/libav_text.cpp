/*
 * Turns an FFmpeg error code into its message via av_strerror.
 */
#include "export/libav_text.h"

extern "C" {
#include <libavutil/error.h>
}

namespace zelba {

std::string LibavErrorText(int errorCode)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(errorCode, text, sizeof text);
    return text;
}

}  // namespace zelba
