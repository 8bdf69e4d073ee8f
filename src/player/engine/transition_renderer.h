// The transition renderer: draws frame k of one of the 15 fade-in and fade-out effects on
// a frame that arrives filled with the background colour, and says whether it was the last.
#pragma once

#include <QColor>

#include "player/engine/show_scale.h"
#include "show/effect_catalogue.h"

class QPainter;

namespace zelba {

class CPicture;

// The duration of a fade at `fadeSpeed` (taken as 0..3): 500, 1000, 1500 or 2000 ms.
int FadeDurationMs(int fadeSpeed);
// The number of steps N of a fade: duration / ms per tick, made even, at least 8, and
// doubled for the stripe fade-ins. A measured interval below 1 ms counts as 1 ms.
int FadeStepCount(int fadeSpeed, int millisecondsPerTick, int effect, bool fadeIn);

// Everything one transition frame is drawn from. Without a surface nothing is drawn and
// only the outcome (last frame or not) is worked out.
struct TransitionFrame {
    QPainter* surface = nullptr;
    int width = 0;   // W
    int height = 0;  // H
    int steps = 8;   // N
    int step = 0;    // k, from 1; 0 or less before the first frame
    QColor background;
    CPicture* picture = nullptr;      // the current sheet's picture, when loaded
    CPicture* nextPicture = nullptr;  // the next sheet's picture, when loaded (rotate effects)
    // Rectangles are worked out on W x H and drawn through this onto a larger surface.
    ShowScale scale;
};

// Draw frame `frame.step` of the fade-in or fade-out `effect`; true when it is the last.
// Every per-step increment is at least one pixel, so every effect ends, also on show
// areas smaller than N pixels.
bool DrawFadeIn(int effect, const TransitionFrame& frame);
bool DrawFadeOut(int effect, const TransitionFrame& frame);

// Whether drawing frame `frame.step` of the effect sets every pixel of the area, given
// whether the picture drawn over the whole area covers it (opaque, at the frame's size):
// the frame then needs no background filled underneath first. Reads the geometry only.
bool FadeFrameCoversArea(int effect, bool fadeIn, const TransitionFrame& frame, bool pictureCoversArea);

}  // namespace zelba
