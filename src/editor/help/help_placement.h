// Where the help window opens: beside the window it was asked for from (the main window or
// the dialog in front), never over it while the screen has room, and always on the screen.
#pragma once

#include <QRect>
#include <QSize>

namespace zelba {

// The help window's gap to the window beside it, and the narrowest it is made to fit.
inline constexpr int kHelpWindowGap = 8;
inline constexpr int kHelpWindowMinimumWidth = 400;

// The help window's frame for a preferred `size` beside `anchor` on the available area
// `screen`: to the right of the anchor when it fits there, else to its left; else narrowed
// to the wider side's room when that is at least the minimum width; else against the
// screen edge on the wider side, covering as little of the anchor as it can. Its top is
// level with the anchor's, moved up as far as the screen needs.
QRect HelpWindowRect(const QRect& screen, const QRect& anchor, QSize size);

}  // namespace zelba
