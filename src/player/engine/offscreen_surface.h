// OffscreenSurface: the memory image one frame is composed in, filled with the background
// colour when a frame begins and drawn to the window in one call. The frame composed
// before is kept, so that a window repaints only the part that changed.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;

namespace zelba {

class OffscreenSurface {
public:
    // Starts a frame of `size` filled with `background` (left unfilled when `fill` is
    // false: the frame is about to be covered whole); the pixels are reused while the size
    // stays the same, the frame composed before becomes the previous one.
    void Begin(QSize size, QColor background, bool fill = true);
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    QSize Size() const { return image_.size(); }
    // Copies the whole frame to `target` with its top-left corner at (x, y).
    void DrawTo(QPainter& target, int x, int y) const;
    // The pixels in which the frame differs from the previous one, as one rectangle per run
    // of changed rows (a wipe's strip, each band of stripes, a moving text's box); the whole
    // frame when there was none of the same size, empty when the two are the same.
    QRegion ChangedSincePrevious() const;

private:
    QImage image_;
    QImage previous_;
};

}  // namespace zelba
