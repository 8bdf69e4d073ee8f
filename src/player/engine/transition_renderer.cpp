/*
 * Draws one frame of a fade-in or fade-out and reports whether it was the last, working in
 * show-area units that FrameCanvas maps onto the painter through the frame's scale. FrameGeometry
 * derives the sizes every effect uses, and Bands lays out the stripe effects. Most fade-ins draw
 * the whole picture and cover the part not yet shown with background; the fade-outs grow
 * background over the picture, slide it away, or uncover the next sheet. FadeStepCount sets N from
 * the fade speed and tick length, and FadeFrameCoversArea predicts, without drawing, whether a
 * frame sets every pixel.
 */
#include "player/engine/transition_renderer.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

#include "show/gui/picture.h"

namespace zelba {
namespace {

// The three drawing primitives of a transition, on edges (right and bottom exclusive) of
// the show area, each edge mapped onto the surface by the frame's scale.
class FrameCanvas {
public:
    // Holds a reference, so a canvas must not outlive the frame it was built from.
    explicit FrameCanvas(const TransitionFrame& frame) : frame_(frame) {}

    void Picture(int left, int top, int right, int bottom) const
    {
        Draw(frame_.picture, left, top, right, bottom);
    }
    void Background(int left, int top, int right, int bottom) const
    {
        // Empty or inverted rectangles are skipped. Right and bottom are exclusive, so the QRect's
        // far corner lies one pixel before the scaled edge.
        if (frame_.surface != nullptr && right > left && bottom > top) {
            const ShowScale& s = frame_.scale;
            frame_.surface->fillRect(QRect(QPoint(s.X(left), s.Y(top)), QPoint(s.X(right) - 1, s.Y(bottom) - 1)),
                                     frame_.background);
        }
    }
    void NextSheet(int left, int top, int right, int bottom) const
    {
        if (frame_.surface == nullptr) {
            return;
        }
        // The rotate effects uncover the next sheet; without its picture the strip is filled with
        // background.
        if (frame_.nextPicture != nullptr) {
            Draw(frame_.nextPicture, left, top, right, bottom);
        } else {
            Background(left, top, right, bottom);
        }
    }

private:
    void Draw(CPicture* picture, int left, int top, int right, int bottom) const
    {
        // Without a surface or picture nothing is drawn, so a picture not loaded yet leaves the
        // background the frame arrived with.
        if (frame_.surface != nullptr && picture != nullptr) {
            const ShowScale& s = frame_.scale;
            picture->Render(frame_.surface, s.X(left), s.Y(top), s.X(right), s.Y(bottom));
        }
    }

    const TransitionFrame& frame_;
};

// A per-step increment: size div divisor, but never below one pixel, so that effects on
// an area smaller than N still reach their end.
int Increment(int size, int divisor)
{
    // Example: size 640 over 8 steps gives 80; size 5 over 8 gives 0, raised to 1. The inner max
    // keeps a divisor of 0 from dividing by zero.
    return std::max(1, size / std::max(1, divisor));
}

// The sizes every frame of a transition works with: the area W x H, the step count N, the
// frame k, and the per-step increments W div N, H div N, W div 2N and H div 2N.
struct FrameGeometry {
    // Example: W 640, H 480, N 8 give dx 80, dy 60, hx 40, hy 30.
    explicit FrameGeometry(const TransitionFrame& frame)
        : W(frame.width), H(frame.height), N(frame.steps), k(frame.step),
          dx(Increment(W, N)), dy(Increment(H, N)), hx(Increment(W, 2 * N)),
          hy(Increment(H, 2 * N))
    {
    }
    int W, H, N, k, dx, dy, hx, hy;
};

// Bands of `thickness` every 2s along `extent`, at most extent div s + 1 of them, ending
// after the band whose next start would pass the extent.
template <typename FillBand>
void Bands(int extent, int s, FillBand fill)
{
    // Example: extent 100, s 4: bands start at 0, 8, 16 and so on up to 96; a next start of 104
    // would pass 100, so there are 13 bands, under the cap of 26.
    const int maxBands = extent / s + 1;
    int start = 0;
    for (int band = 0; band < maxBands; ++band) {
        fill(start);
        if (start + 2 * s > extent) {
            break;
        }
        start += 2 * s;
    }
}

}  // namespace

int FadeDurationMs(int fadeSpeed)
{
    // Speeds outside 0..3 are clamped: -1 gives 500 ms, 7 gives 2000 ms.
    return (std::clamp(fadeSpeed, 0, 3) + 1) * 500;
}

int FadeStepCount(int fadeSpeed, int millisecondsPerTick, int effect, bool fadeIn)
{
    // Example: speed 1 (1000 ms) at 40 ms ticks gives 25 steps, made 26; at 300 ms ticks it gives
    // 3, made 4, then raised to 8.
    int steps = FadeDurationMs(fadeSpeed) / std::max(1, millisecondsPerTick);
    if (steps % 2 != 0) {
        ++steps;
    }
    steps = std::max(steps, 8);
    if (fadeIn && (effect == static_cast<int>(Transition::HorizontalStripes) ||
                   effect == static_cast<int>(Transition::VerticalStripes))) {
        // A stripe fade-in ends at k = N/2, so doubling N gives it as many frames as the other
        // effects.
        steps *= 2;
    }
    return steps;
}

bool DrawFadeIn(int effect, const TransitionFrame& frame)
{
    const FrameCanvas canvas(frame);
    const auto [W, H, N, k, dx, dy, hx, hy] = FrameGeometry(frame);
    // Frame 0 and below come before the effect starts, so they are all background.
    if (k <= 0) {
        canvas.Background(0, 0, W, H);
        return false;
    }

    switch (static_cast<Transition>(effect)) {
    case Transition::LeftRight: {
        canvas.Picture(0, 0, W, H);
        // The background shrinks toward the right edge. With W 640, N 8, k 3 and dx 80, a is 80 *
        // 4 = 320, covering x 320..640; at k 7, a reaches 0 and the frame is the last.
        const int a = dx * (N - k - 1);
        canvas.Background(W - a, 0, W, H);
        return a <= 0;
    }
    case Transition::RightLeft: {
        canvas.Picture(0, 0, W, H);
        // Background covers 0..W - a, so the picture appears from the right; the frame where a
        // reaches W is the last.
        const int a = dx * k;
        canvas.Background(0, 0, W - a, H);
        return a >= W;
    }
    case Transition::TopBottom: {
        canvas.Picture(0, 0, W, H);
        const int a = dy * k;
        canvas.Background(0, a, W, H);
        return a >= H;
    }
    case Transition::BottomTop: {
        canvas.Picture(0, 0, W, H);
        const int a = dy * k;
        canvas.Background(0, 0, W, H - a);
        return a >= H;
    }
    case Transition::FullCenter: {
        canvas.Picture(0, 0, W, H);
        // A background box shrinks toward the centre by hx and hy on each side per step; once
        // either pair of sides meets, the picture shows whole.
        const int u = hx * k;
        const int v = hy * k;
        if (W - 2 * u <= 0 || H - 2 * v <= 0) {
            return true;
        }
        canvas.Background(u, v, W - u, H - v);
        return false;
    }
    case Transition::CenterFull: {
        canvas.Picture(0, 0, W, H);
        const int u = hx * k;
        const int v = hy * k;
        // Four background bands surround a centre window that grows by hx and hy per side; the end
        // is judged on the vertical alone, when the window's top reaches 0.
        canvas.Background(0, 0, W, H / 2 - v);
        canvas.Background(0, H / 2 + v, W, H);
        canvas.Background(0, 0, W / 2 - u, H);
        canvas.Background(W / 2 + u, 0, W, H);
        return H / 2 - v <= 0;
    }
    case Transition::HorizontalStripes: {
        canvas.Picture(0, 0, W, H);
        // Bands start every 2s = N pixels and are 2(s - k) high, so each narrows by two pixels per
        // step. Example: N 16, k 3 gives bands 10 high at y 0, 16, 32 and so on, all gone at k 8.
        const int s = N / 2;
        const int w = s - k;
        if (w <= 0) {
            return true;
        }
        Bands(H, s, [&](int y) { canvas.Background(0, y, W, y + 2 * w); });
        return false;
    }
    case Transition::VerticalStripes: {
        canvas.Picture(0, 0, W, H);
        const int s = N / 2;
        const int w = s - k;
        if (w > 0) {
            Bands(W, s, [&](int x) { canvas.Background(x, 0, x + 2 * w, H); });
        }
        // Here the end is reported only at k > s, one frame after the bands have gone, while the
        // horizontal stripes stop at k = s.
        return k > s;
    }
    case Transition::MoveLeftRight: {
        // The picture slides in from the left with its right edge at a; once a reaches W it is
        // drawn in place.
        const int a = dx * k;
        if (a < W) {
            canvas.Picture(a - W, 0, a, H);
        } else {
            canvas.Picture(0, 0, W, H);
        }
        return a >= W;
    }
    case Transition::MoveRightLeft: {
        const int a = dx * k;
        if (a < W) {
            // Drawn from W - a to 2W - a, so the picture enters from the right, a pixels of it
            // showing.
            canvas.Picture(W - a, 0, 2 * W - a, H);
        } else {
            canvas.Picture(0, 0, W, H);
        }
        return a >= W;
    }
    case Transition::MoveTopBottom: {
        const int a = dy * k;
        if (a < H) {
            canvas.Picture(0, a - H, W, a);
        } else {
            canvas.Picture(0, 0, W, H);
        }
        return a >= H;
    }
    case Transition::MoveBottomTop: {
        const int a = dy * k;
        if (a < H) {
            canvas.Picture(0, H - a, W, 2 * H - a);
        } else {
            canvas.Picture(0, 0, W, H);
        }
        return a >= H;
    }
    // The rotate effects draw nothing on fade-in and end at once.
    case Transition::RotateRight:
    case Transition::RotateBottom:
        return true;
    case Transition::None:
        break;
    }
    // No transition (or an index the catalogue does not have): the picture at once.
    canvas.Picture(0, 0, W, H);
    return true;
}

bool DrawFadeOut(int effect, const TransitionFrame& frame)
{
    const FrameCanvas canvas(frame);
    const auto [W, H, N, k, dx, dy, hx, hy] = FrameGeometry(frame);
    // Frame 0 of a fade-out is the whole picture, not yet touched.
    if (k <= 0) {
        canvas.Picture(0, 0, W, H);
        return false;
    }

    switch (static_cast<Transition>(effect)) {
    case Transition::LeftRight: {
        canvas.Picture(0, 0, W, H);
        const int a = dx * k;
        // Background grows from the left by dx per step; with W 640 and N 8 it reaches 640 and
        // ends at k 8.
        canvas.Background(0, 0, a, H);
        return a >= W;
    }
    case Transition::RightLeft: {
        canvas.Picture(0, 0, W, H);
        const int a = dx * k;
        canvas.Background(W - a, 0, W, H);
        return a >= W;
    }
    case Transition::TopBottom: {
        canvas.Picture(0, 0, W, H);
        const int a = dy * k;
        canvas.Background(0, 0, W, a);
        return a >= H;
    }
    case Transition::BottomTop: {
        canvas.Picture(0, 0, W, H);
        const int a = dy * k;
        canvas.Background(0, H - a, W, H);
        return a >= H;
    }
    case Transition::FullCenter: {
        canvas.Picture(0, 0, W, H);
        // Background closes in from all four edges by dx and dy per step; the end is judged on the
        // horizontal alone, when a reaches half the width.
        const int a = dx * k;
        const int b = dy * k;
        canvas.Background(0, 0, W, b);
        canvas.Background(0, H - b, W, H);
        canvas.Background(0, 0, a, H);
        canvas.Background(W - a, 0, W, H);
        return a >= W / 2;
    }
    case Transition::CenterFull: {
        canvas.Picture(0, 0, W, H);
        const int u = hx * k;
        const int v = hy * k;
        // A background box grows out from the centre until its width or its height covers the
        // area.
        canvas.Background(W / 2 - u, H / 2 - v, W / 2 + u, H / 2 + v);
        return 2 * u >= W || 2 * v >= H;
    }
    case Transition::HorizontalStripes: {
        canvas.Picture(0, 0, W, H);
        const int s = N / 2;
        // Bands 2k high at a stride of N: at k = s = N/2 they touch, and the area is background.
        Bands(H, s, [&](int y) { canvas.Background(0, y, W, y + 2 * k); });
        return k > s;
    }
    case Transition::VerticalStripes: {
        canvas.Picture(0, 0, W, H);
        const int s = N / 2;
        Bands(W, s, [&](int x) { canvas.Background(x, 0, x + 2 * k, H); });
        return k > s;
    }
    case Transition::MoveLeftRight: {
        const int a = dx * k;
        canvas.Picture(a, 0, W + a, H);
        return a >= W;
    }
    case Transition::MoveRightLeft: {
        const int a = dx * k;
        if (a < W) {
            // Drawn only while part of the picture is on the area; from a >= W on, the frame stays
            // the background it arrived with.
            canvas.Picture(-a, 0, W - a, H);
        }
        return a >= W;
    }
    case Transition::MoveTopBottom: {
        const int a = dy * k;
        if (a < H) {
            canvas.Picture(0, a, W, H + a);
        }
        return a >= H;
    }
    case Transition::MoveBottomTop: {
        const int a = dy * k;
        if (a < H) {
            canvas.Picture(0, -a, W, H - a);
        }
        return a >= H;
    }
    case Transition::RotateRight: {
        // The next sheet fills 0..a and the current picture a + 1..W, so column a stays
        // background; once a passes W only the next sheet is drawn.
        const int a = dx * k;
        if (a <= W) {
            canvas.NextSheet(0, 0, a, H);
            canvas.Picture(a + 1, 0, W, H);
        } else {
            canvas.NextSheet(0, 0, W, H);
        }
        return a >= W;
    }
    case Transition::RotateBottom: {
        const int a = dy * k;
        if (a <= H) {
            canvas.NextSheet(0, 0, W, a);
            canvas.Picture(0, a + 1, W, H);
        } else {
            canvas.NextSheet(0, 0, W, H);
        }
        return a >= H;
    }
    case Transition::None:
        break;
    }
    // No transition: the frame shows the background.
    return true;
}

bool FadeFrameCoversArea(int effect, bool fadeIn, const TransitionFrame& frame, bool pictureCoversArea)
{
    const auto [W, H, N, k, dx, dy, hx, hy] = FrameGeometry(frame);
    // Mirrors the frame 0 cases of DrawFadeIn and DrawFadeOut.
    if (k <= 0) {
        // A fade-in's frame 0 is the background whole, a fade-out's the picture.
        return fadeIn || pictureCoversArea;
    }
    switch (static_cast<Transition>(effect)) {
    case Transition::LeftRight:
    case Transition::RightLeft:
    case Transition::TopBottom:
    case Transition::BottomTop:
    case Transition::FullCenter:
    case Transition::CenterFull:
    case Transition::HorizontalStripes:
    case Transition::VerticalStripes:
        return pictureCoversArea;  // the picture whole, then background over parts of it
    case Transition::MoveLeftRight:
    case Transition::MoveRightLeft:
        // A moving picture leaves background beside it, until a fade-in's has arrived.
        return fadeIn && dx * k >= W && pictureCoversArea;
    case Transition::MoveTopBottom:
    case Transition::MoveBottomTop:
        // A fade-out's slide always leaves a strip it has left behind, since a is at least dy;
        // only a fade-in that has fully arrived can cover.
        return fadeIn && dy * k >= H && pictureCoversArea;
    case Transition::RotateRight:
    case Transition::RotateBottom:
        return false;  // nothing, or two pictures with a line of background between them
    case Transition::None:
        break;
    }
    // No transition: a fade-in shows the picture at once, a fade-out the background.
    return fadeIn && pictureCoversArea;
}

}  // namespace zelba
