#include "player/engine/offscreen_surface.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace zelba {
namespace {

// Pixels compared at once while looking for a row's first and last change: a row of a
// full-screen frame is 1478 pixels, and a centre effect's change lies in its middle.
constexpr int kBlockPixels = 16;

// The first and the last pixel in which two rows of `width` pixels differ; they differ.
int FirstChange(const QRgb* now, const QRgb* before, int width)
{
    int x = 0;
    while (x + kBlockPixels <= width && std::memcmp(now + x, before + x, kBlockPixels * sizeof(QRgb)) == 0) {
        x += kBlockPixels;
    }
    while (now[x] == before[x]) {
        ++x;
    }
    return x;
}

int LastChange(const QRgb* now, const QRgb* before, int width)
{
    int end = width;
    while (end >= kBlockPixels &&
           std::memcmp(now + end - kBlockPixels, before + end - kBlockPixels, kBlockPixels * sizeof(QRgb)) == 0) {
        end -= kBlockPixels;
    }
    int x = end - 1;
    while (now[x] == before[x]) {
        --x;
    }
    return x;
}

}  // namespace

void OffscreenSurface::Begin(QSize size, QColor background, bool fill)
{
    std::swap(image_, previous_);
    if (image_.size() != size || image_.isNull()) {
        image_ = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
        fill = true;
    }
    if (fill) {
        image_.fill(background);
    }
}

void OffscreenSurface::DrawTo(QPainter& target, int x, int y) const
{
    if (!image_.isNull()) {
        target.drawImage(QPoint(x, y), image_);
    }
}

QRegion OffscreenSurface::ChangedSincePrevious() const
{
    if (image_.isNull()) {
        return QRegion();
    }
    if (previous_.size() != image_.size() || previous_.format() != image_.format()) {
        return QRegion(image_.rect());
    }
    // More runs than this are sent as their bounding rectangle: each rectangle costs the
    // window system a transfer of its own.
    constexpr int kMostRuns = 64;
    const int width = image_.width();
    const int height = image_.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    std::vector<QRect> runs;
    QRect run;
    for (int y = 0; y < height; ++y) {
        const QRgb* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        const QRgb* before = reinterpret_cast<const QRgb*>(previous_.constScanLine(y));
        if (std::memcmp(now, before, rowBytes) == 0) {
            if (!run.isNull()) {
                runs.push_back(run);
                run = QRect();
            }
            continue;
        }
        run = run.united(QRect(QPoint(FirstChange(now, before, width), y), QPoint(LastChange(now, before, width), y)));
    }
    if (!run.isNull()) {
        runs.push_back(run);
    }
    if (runs.size() > kMostRuns) {
        QRect bounds;
        for (const QRect& r : runs) {
            bounds = bounds.united(r);
        }
        return QRegion(bounds);
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

}  // namespace zelba
