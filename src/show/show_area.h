// The show area: the part of the player's window a show draws in, and the size of the
// slide editor's canvas. Text positions are pixels from its top-left corner.
#pragma once

#include <algorithm>

namespace zelba {

// The player window's one-pixel border, and the title strip above the show area.
inline constexpr int kWindowBorder = 1;
inline constexpr int kTitleStripHeight = 12;

struct ShowAreaSize {
    int width = 0;
    int height = 0;
    bool operator==(const ShowAreaSize&) const = default;
};

// The show area of a player window of outer size width x height: the window less its
// border on every side and less the title strip, (width - 2) x (height - 14), never
// negative.
constexpr ShowAreaSize ShowAreaForWindow(int windowWidth, int windowHeight)
{
    return ShowAreaSize{std::max(0, windowWidth - 2 * kWindowBorder),
                        std::max(0, windowHeight - 2 * kWindowBorder - kTitleStripHeight)};
}

}  // namespace zelba
