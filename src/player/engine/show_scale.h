// How the show area is shown larger than its own size: the rectangle it fills on a screen
// (aspect kept, centred) and the mapping of its coordinates onto the pixels of a frame of
// that size. Transitions and text animations are worked out in the show's own pixels and
// only drawn through the mapping, so their timing never depends on the size shown.
#pragma once

#include <QRect>
#include <QSize>

namespace zelba {

// The largest rectangle of the area's aspect that fits `screen`, centred on it; sides are
// truncated, never below one pixel. An empty area or screen gives an empty rectangle.
QRect FitAreaOnScreen(QSize area, QSize screen);

class ShowScale {
public:
    // The identity: frames at the show area's own size.
    ShowScale() = default;
    // Maps an area of `area` onto a frame of `frame`; an empty size gives the identity.
    ShowScale(QSize area, QSize frame);

    bool Identity() const { return areaWidth_ == frameWidth_ && areaHeight_ == frameHeight_; }
    // An edge x (or y) of the area as an edge of the frame: x * frame / area, rounded
    // toward minus infinity, so that edges 0 and W land on 0 and the frame's width and
    // adjacent rectangles stay adjacent.
    int X(int x) const { return Map(x, frameWidth_, areaWidth_); }
    int Y(int y) const { return Map(y, frameHeight_, areaHeight_); }
    // A length in the area's pixels (a cell height, an outline offset) at the frame's size,
    // rounded to the nearest pixel; a length that was not 0 stays at least 1 pixel long.
    int Length(int length) const;
    bool operator==(const ShowScale&) const = default;

private:
    static int Map(int value, int to, int from);

    int areaWidth_ = 1;
    int areaHeight_ = 1;
    int frameWidth_ = 1;
    int frameHeight_ = 1;
};

}  // namespace zelba
