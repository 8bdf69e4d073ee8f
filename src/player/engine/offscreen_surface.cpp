#include "player/engine/offscreen_surface.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zelba {

void OffscreenSurface::Begin(QSize size, QColor background)
{
    std::swap(image_, previous_);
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

QRect OffscreenSurface::ChangedSincePrevious() const
{
    if (image_.isNull()) {
        return QRect();
    }
    if (previous_.size() != image_.size() || previous_.format() != image_.format()) {
        return image_.rect();
    }
    const int width = image_.width();
    const int height = image_.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    auto row = [](const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    auto rowDiffers = [&](int y) { return std::memcmp(row(image_, y), row(previous_, y), rowBytes) != 0; };
    int top = 0;
    while (top < height && !rowDiffers(top)) {
        ++top;
    }
    if (top == height) {
        return QRect();
    }
    int bottom = height - 1;
    while (bottom > top && !rowDiffers(bottom)) {
        --bottom;
    }
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* now = row(image_, y);
        const QRgb* before = row(previous_, y);
        int x = 0;
        while (x < left && now[x] == before[x]) {
            ++x;
        }
        left = std::min(left, x);
        x = width - 1;
        while (x > right && now[x] == before[x]) {
            --x;
        }
        right = std::max(right, x);
    }
    if (right < left) {
        return QRect();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace zelba
