/*
 * Computes the window, close-button and show-area rectangles. WindowDrag anchors a press in the
 * title strip, and later moves shift the window by the cursor's offset from that anchor.
 */
#include "player/window_geometry.h"

#include <algorithm>

namespace zelba {

QRect PlayerWindowRect(const QRect& desktop, int width, int height)
{
    const int w = std::min(width, desktop.width());
    const int h = std::min(height, desktop.height());
    // Centred within the desktop, also when the desktop does not start at (0, 0).
    const int x = desktop.left() + (desktop.width() - w) / 2;
    const int y = desktop.top() + (desktop.height() - h) / 2;
    return QRect(x, y, w, h);
}

QRect CloseButtonRect(int windowWidth)
{
    // The button sits kCloseButtonRightOffset pixels left of the right edge, on the top row.
    return QRect(windowWidth - kCloseButtonRightOffset, 0, kCloseButtonWidth, kCloseButtonHeight);
}

QRect ShowAreaInClient(QSize windowSize)
{
    const ShowAreaSize area = ShowAreaForWindow(windowSize.width(), windowSize.height());
    // The area's size comes from ShowAreaForWindow on the outer size and is placed directly under
    // the strip.
    return QRect(0, kTitleStripHeight, area.width, area.height);
}

bool WindowDrag::Press(QPoint clientPoint)
{
    dragging_ = clientPoint.y() <= kTitleStripHeight;
    if (dragging_) {
        anchor_ = clientPoint;
    }
    return dragging_;
}

std::optional<QPoint> WindowDrag::Move(QPoint clientPoint, QPoint windowTopLeft) const
{
    if (!dragging_) {
        return std::nullopt;
    }
    // For example, anchor (50, 5), cursor (60, 2) and corner (200, 100) give (210, 97).
    return windowTopLeft + (clientPoint - anchor_);
}

}  // namespace zelba
