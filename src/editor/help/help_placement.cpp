/*
 * Computes the help window's frame from the screen area, the anchor window and a preferred size.
 */
#include "editor/help/help_placement.h"

#include <algorithm>

namespace zelba {

QRect HelpWindowRect(const QRect& screen, const QRect& anchor, QSize size)
{
    // The size is first capped to the screen, which keeps the clamp below valid (its upper bound
    // is never under the screen top).
    const int width = std::min(size.width(), screen.width());
    const int height = std::min(size.height(), screen.height());
    // On a screen spanning y 0 to 1079, a height of 600 and an anchor top of 700 give top =
    // min(700, 1080 - 600) = 480.
    const int top = std::clamp(anchor.top(), screen.top(), screen.bottom() + 1 - height);
    // Room on each side excludes the gap. Example: screen x 0 to 1919, anchor x 500 to 1299, width
    // 720: rightRoom = 612 and leftRoom = 492, so neither side fits, and the right side, which is
    // at least 400 wide, gets a window at x 1308 that is 612 wide.
    const int rightRoom = screen.right() - anchor.right() - kHelpWindowGap;
    const int leftRoom = anchor.left() - screen.left() - kHelpWindowGap;
    const int rightOfAnchor = anchor.right() + 1 + kHelpWindowGap;
    if (rightRoom >= width) {
        return {rightOfAnchor, top, width, height};
    }
    if (leftRoom >= width) {
        return {anchor.left() - kHelpWindowGap - width, top, width, height};
    }
    // A tie goes to the right.
    const bool rightIsWider = rightRoom >= leftRoom;
    const int room = rightIsWider ? rightRoom : leftRoom;
    if (room >= kHelpWindowMinimumWidth) {
        return rightIsWider ? QRect(rightOfAnchor, top, room, height)
                            : QRect(screen.left(), top, room, height);
    }
    // The only case that covers part of the anchor: full width, pushed against the wider side's
    // screen edge.
    return rightIsWider ? QRect(screen.right() + 1 - width, top, width, height)
                        : QRect(screen.left(), top, width, height);
}

}  // namespace zelba
