/*
 * Fits the show area on a screen and maps area coordinates and lengths onto frame pixels, all in
 * 64-bit arithmetic so that large sizes cannot overflow.
 */
#include "player/engine/show_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zelba {

QRect FitAreaOnScreen(QSize area, QSize screen)
{
    if (area.isEmpty() || screen.isEmpty()) {
        return QRect();
    }
    const std::int64_t aw = area.width();
    const std::int64_t ah = area.height();
    const std::int64_t sw = screen.width();
    const std::int64_t sh = screen.height();
    std::int64_t width = sw;
    std::int64_t height = sh;
    // Aspects are compared by cross-multiplying; an area of 640x480 on a 1920x1200 screen gives
    // 768000 against 921600, so the height fills it: width 1600, rectangle (160, 0, 1600, 1200).
    if (aw * sh > sw * ah) {
        height = std::max<std::int64_t>(1, ah * sw / aw);  // the width fills the screen
    } else {
        width = std::max<std::int64_t>(1, aw * sh / ah);  // the height fills it
    }
    return QRect(static_cast<int>((sw - width) / 2), static_cast<int>((sh - height) / 2),
                 static_cast<int>(width), static_cast<int>(height));
}

ShowScale::ShowScale(QSize area, QSize frame)
{
    // An empty size leaves all four sides at 1, which is the identity.
    if (area.isEmpty() || frame.isEmpty()) {
        return;
    }
    areaWidth_ = area.width();
    areaHeight_ = area.height();
    frameWidth_ = frame.width();
    frameHeight_ = frame.height();
}

int ShowScale::Map(int value, int to, int from)
{
    if (to == from) {
        return value;
    }
    const std::int64_t product = static_cast<std::int64_t>(value) * to;
    std::int64_t quotient = product / from;
    // Integer division truncates toward zero; for value -1, to 3, from 2 the product is -3, the
    // quotient -1 becomes -2, the floor of -1.5.
    if (product % from != 0 && product < 0) {
        --quotient;  // toward minus infinity
    }
    return static_cast<int>(std::clamp<std::int64_t>(quotient, -(1 << 30), 1 << 30));
}

int ShowScale::Length(int length) const
{
    if (Identity() || length == 0) {
        return length;
    }
    // Only the height ratio is used; for heights 480 to 1200 the factor is 2.5, so 3 becomes 8 and
    // -1 becomes -3, lround rounding halves away from zero.
    const double factor = static_cast<double>(frameHeight_) / areaHeight_;
    const long scaled = std::lround(std::abs(static_cast<double>(length)) * factor);
    const int magnitude = static_cast<int>(std::clamp<long>(scaled, 1, 1 << 20));
    return length < 0 ? -magnitude : magnitude;
}

}  // namespace zelba
