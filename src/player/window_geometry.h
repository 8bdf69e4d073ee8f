// The player window's geometry: its size and place on the desktop, the title strip, the
// close button, and dragging the window by the strip.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

#include "show/show_area.h"
#include "show/widgets/dialog_units.h"

namespace zelba {

inline constexpr int kCloseButtonWidth = 16;
inline constexpr int kCloseButtonHeight = 12;
inline constexpr int kCloseButtonRightOffset = 30;

// Outer size of the empty window before a show is loaded: a client area of 423 x 291
// dialog units inside the one-pixel border.
inline constexpr int kInitialWindowWidth = DialogUnitsX(423) + 2 * kWindowBorder;
inline constexpr int kInitialWindowHeight = DialogUnitsY(291) + 2 * kWindowBorder;
// Desktop assumed when the screen cannot be measured.
inline constexpr QRect kFallbackDesktop{0, 0, 640, 480};

// Grey level of each row of the title strip, top to bottom.
inline constexpr std::array<int, kTitleStripHeight> kTitleStripGreys{
    252, 248, 232, 216, 200, 182, 166, 150, 128, 100, 50, 0};

// The window's outer rectangle for a show of `width` x `height`: each side at most the
// desktop's, centred on the desktop.
QRect PlayerWindowRect(const QRect& desktop, int width, int height);

// The close button's place in client coordinates for a window `windowWidth` wide.
QRect CloseButtonRect(int windowWidth);

// The show area of a window of outer size `windowSize` in client coordinates: below the
// title strip.
QRect ShowAreaInClient(QSize windowSize);

// Dragging the window by the title strip; points are client coordinates.
class WindowDrag {
public:
    // A left press; starts a drag when it is in the title strip or the row below it.
    bool Press(QPoint clientPoint);
    // A mouse move: the window's new top-left corner while dragging, else nothing.
    std::optional<QPoint> Move(QPoint clientPoint, QPoint windowTopLeft) const;
    void Release() { dragging_ = false; }
    bool Dragging() const { return dragging_; }

private:
    bool dragging_ = false;
    QPoint anchor_;
};

}  // namespace zelba
