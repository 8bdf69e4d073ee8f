// OffscreenSurface: the memory image one frame is composed in, filled with the background
// colour when a frame begins and drawn to the window in one call.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

namespace zelba {

class OffscreenSurface {
public:
    // Starts a frame of `size` filled with `background`; the pixels are reused while the
    // size stays the same.
    void Begin(QSize size, QColor background);
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    QSize Size() const { return image_.size(); }
    // Copies the whole frame to `target` with its top-left corner at (x, y).
    void DrawTo(QPainter& target, int x, int y) const;

private:
    QImage image_;
};

}  // namespace zelba
