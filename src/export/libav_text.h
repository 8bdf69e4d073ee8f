// The text of an FFmpeg library error code.
#pragma once

#include <string>

namespace zelba {

std::string LibavErrorText(int errorCode);

}  // namespace zelba
