/*
 * Checks the command line for the full-screen switch and runs the pointer-hiding timer, which
 * measures kStillMs from the last move or mode change.
 */
#include "player/full_screen_rules.h"

#include <algorithm>

namespace zelba {

bool FullScreenFromArguments(const QStringList& arguments)
{
    // Starts at 1 to skip the program's name; the match is exact.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String(kFullScreenSwitch)) {
            return true;
        }
    }
    return false;
}

void PointerHiding::SetFullScreen(bool fullScreen, std::int64_t nowMs)
{
    fullScreen_ = fullScreen;
    lastMoveMs_ = nowMs;
}

bool PointerHiding::HiddenAt(std::int64_t nowMs) const
{
    return fullScreen_ && nowMs - lastMoveMs_ >= kStillMs;
}

std::int64_t PointerHiding::MsUntilHidden(std::int64_t nowMs) const
{
    if (!fullScreen_) {
        return -1;
    }
    // Example: a move at 1000 and now 2500 give 500; from 3000 on, 0.
    return std::max<std::int64_t>(0, lastMoveMs_ + kStillMs - nowMs);
}

}  // namespace zelba
