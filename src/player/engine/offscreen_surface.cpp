#include "player/engine/offscreen_surface.h"

#include <QPainter>

namespace zelba {

void OffscreenSurface::Begin(QSize size, QColor background)
{
    if (image_.size() != size || image_.isNull()) {
        image_ = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    }
    image_.fill(background);
}

void OffscreenSurface::DrawTo(QPainter& target, int x, int y) const
{
    if (!image_.isNull()) {
        target.drawImage(QPoint(x, y), image_);
    }
}

}  // namespace zelba
