// Plays a decoded metafile onto a QPainter: the device state, the object table and each
// drawing command, with the picture's frame mapped onto a target rectangle.
//
// Bounds: every point reaches Qt clamped to +-2^20 target pixels; a mapping whose transform
// is degenerate (an extent or scale of 0) or not finite draws nothing until it is set
// again; pen widths are clamped to 1..4096 pixels and text sizes to 1..4096; at most 256
// nested saved states; a region of more than 4096 rectangles is replaced by its bounding
// rectangle; drawing stops once the work spent (pixels covered, points and text
// characters) passes a budget of 48 times the target's area (at least 640 x 480) plus a
// fixed part, so a crafted file draws in bounded time at any target size.
#pragma once

#include <QRectF>

#include "show/metafile/metafile.h"

class QPainter;

namespace zelba {

// Draws `file` so that its picture frame fills `target` (in the painter's coordinates),
// clipped to `target`. The painter's state is left as it was.
void PlayMetafile(const metafile::Metafile& file, QPainter& painter, const QRectF& target);

}  // namespace zelba
