// Transition frames checked pixel by pixel: wipes, centre effects, stripes, moves and the
// squeeze of the rotate effects, the step count, frame 0, and that every effect ends.
#include <gtest/gtest.h>

#include <QPainter>

#include "engine_test_support.h"
#include "player/engine/engine_state.h"
#include "player/engine/transition_renderer.h"
#include "show/gui/picture.h"

namespace zelba {
namespace {

// These are the show-area sizes that the pixel positions and frame numbers in the tests below are
// worked out for.
constexpr int kW = 638;
constexpr int kH = 466;
const QColor kBackground = Qt::blue;

// Left half red, right half yellow, so a moved or squeezed picture shows where it is.
CPicture MakePicture(QColor left, QColor right, QSize size = QSize(kW, kH))
{
    // The right half gets whatever width is left after `width / 2`, so odd widths are filled too;
    // for example, 37 splits into 18 red and 19 yellow columns.
    QImage image = test::SolidImage(size.width(), size.height(), left);
    QPainter(&image).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    const QByteArray bytes = test::EncodePicture(image);
    CPicture picture;
    picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), size);
    return picture;
}

// One drawn frame, plus whether the effect reported itself finished on that step.
struct Drawn {
    QImage frame;
    bool done = false;
};

class TransitionTest : public testing::Test {
protected:
    // The surface is filled with the background first, so any pixel the effect leaves alone reads
    // blue. The default of 26 steps is the count `FadeStepCount` gives for speed 1 at 40 ms, and
    // `next_` stays null unless a test sets it.
    Drawn Draw(bool fadeIn, Transition effect, int step, int steps = 26, QSize size = QSize(kW, kH))
    {
        Drawn drawn;
        drawn.frame = test::SolidImage(size.width(), size.height(), kBackground);
        QPainter painter(&drawn.frame);
        TransitionFrame frame;
        frame.surface = &painter;
        frame.width = size.width();
        frame.height = size.height();
        frame.steps = steps;
        frame.step = step;
        frame.background = kBackground;
        frame.picture = &current_;
        frame.nextPicture = next_;
        // The effect is passed as its integer index; a true return means this step completes the
        // effect.
        drawn.done = fadeIn ? DrawFadeIn(static_cast<int>(effect), frame)
                            : DrawFadeOut(static_cast<int>(effect), frame);
        return drawn;
    }

    static QRgb At(const Drawn& drawn, int x, int y) { return drawn.frame.pixel(x, y); }
    // Only every third pixel in each direction is checked, which on 638 x 466 is 213 x 156
    // samples; a pixel between samples is not looked at.
    static bool All(const Drawn& drawn, QColor colour)
    {
        for (int y = 0; y < drawn.frame.height(); y += 3) {
            for (int x = 0; x < drawn.frame.width(); x += 3) {
                if (drawn.frame.pixel(x, y) != colour.rgb()) {
                    return false;
                }
            }
        }
        return true;
    }

    // A full-size picture that is red up to x = 318 and yellow from x = 319.
    CPicture current_ = MakePicture(Qt::red, Qt::yellow);
    CPicture* next_ = nullptr;
    const QRgb red_ = QColor(Qt::red).rgb();
    const QRgb yellow_ = QColor(Qt::yellow).rgb();
    const QRgb blue_ = kBackground.rgb();
};

TEST(FadeStepCountTest, FollowsTheFadeSpeedAndTheMeasuredTickInterval)
{
    struct Case {
        int speed, msPerTick, effect;
        bool fadeIn;
        int steps;
    };
    const Case cases[] = {
        {1, 40, 1, true, 26},    // 1000 / 40 = 25, made even
        {0, 40, 1, true, 12},    // 500 / 40 = 12
        {7, 40, 1, false, 50},   // speed taken as 3: 2000 ms
        {-1, 40, 1, false, 12},  // speed taken as 0: 500 ms
        {0, 300, 1, true, 8},    // 1, then 2, then at least 8
        {1, 0, 1, true, 1000},   // a zero measurement counts as 1 ms
        {1, 40, 7, true, 52},    // stripe fade-ins are doubled
        {1, 40, 8, true, 52},
        {1, 40, 7, false, 26},   // but not their fade-outs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FadeStepCount(c.speed, c.msPerTick, c.effect, c.fadeIn), c.steps)
            << "speed " << c.speed << ", " << c.msPerTick << " ms, effect " << c.effect;
    }
    // Together with the cases above, this fixes the durations at 500, 1000, 1500 and 2000 ms for
    // speeds 0 to 3.
    EXPECT_EQ(FadeDurationMs(2), 1500);
}

// On step 1 the picture shows up to x = 61 and the background covers the rest; the effect reports
// done on step 25, one before the 26 steps.
TEST_F(TransitionTest, LeftRightFadeInUncoversFromTheLeftAndEndsOnFrame25)
{
    const Drawn first = Draw(true, Transition::LeftRight, 1);
    EXPECT_FALSE(first.done);
    EXPECT_EQ(At(first, 61, 100), red_);
    EXPECT_EQ(At(first, 62, 100), blue_);
    EXPECT_EQ(At(first, 637, 465), blue_);
    EXPECT_FALSE(Draw(true, Transition::LeftRight, 24).done);
    const Drawn last = Draw(true, Transition::LeftRight, 25);
    EXPECT_TRUE(last.done);
    EXPECT_EQ(At(last, 637, 100), yellow_);
}

// The fade-out still leaves 14 columns of picture on step 26 and reports done only on step 27, one
// past the step count.
TEST_F(TransitionTest, RightLeftFadeOutCoversTheWholeWidthOnFrame27)
{
    const Drawn before = Draw(false, Transition::RightLeft, 26);
    EXPECT_FALSE(before.done);
    EXPECT_EQ(At(before, 13, 10), red_);  // a = 624 covers x 14 to 637
    EXPECT_EQ(At(before, 14, 10), blue_);
    const Drawn last = Draw(false, Transition::RightLeft, 27);
    EXPECT_TRUE(last.done);
    EXPECT_TRUE(All(last, kBackground));
}

TEST_F(TransitionTest, VerticalWipesAndCentreEffectsCoverTheirParts)
{
    const Drawn top = Draw(true, Transition::TopBottom, 3);  // background over y >= 51
    EXPECT_EQ(At(top, 5, 50), red_);
    EXPECT_EQ(At(top, 5, 51), blue_);
    const Drawn bottom = Draw(false, Transition::BottomTop, 3);  // background over y >= 415
    EXPECT_EQ(At(bottom, 5, 414), red_);
    EXPECT_EQ(At(bottom, 5, 415), blue_);

    // CENTER-FULL fade-in, frame 1: u = 12, v = 8 around (319, 233).
    const Drawn centre = Draw(true, Transition::CenterFull, 1);
    EXPECT_EQ(At(centre, 307, 225), red_);
    EXPECT_EQ(At(centre, 330, 240), yellow_);
    EXPECT_EQ(At(centre, 306, 233), blue_);
    EXPECT_EQ(At(centre, 331, 233), blue_);
    EXPECT_EQ(At(centre, 319, 224), blue_);
    EXPECT_EQ(At(centre, 319, 241), blue_);

    // Both directions of FULL-CENTER must finish within 14 steps of the 26.
    EXPECT_FALSE(Draw(false, Transition::FullCenter, 13).done);
    EXPECT_TRUE(Draw(false, Transition::FullCenter, 14).done);
    // FULL-CENTER fade-in frame 1 covers the middle (12, 8)-(626, 458).
    const Drawn full = Draw(true, Transition::FullCenter, 1);
    EXPECT_EQ(At(full, 11, 100), red_);
    EXPECT_EQ(At(full, 12, 100), blue_);
    EXPECT_EQ(At(full, 626, 100), yellow_);
}

TEST_F(TransitionTest, HorizontalStripesFadeInShrinksNineBands)
{
    // N = 26 doubled to 52: s = 26, bands every 52 rows from 0 to 416.
    for (int k : {1, 13, 25}) {
        const Drawn drawn = Draw(true, Transition::HorizontalStripes, k, 52);
        EXPECT_FALSE(drawn.done);
        // Band height shrinks by 2 rows a frame: 50 rows on frame 1, 26 on frame 13, 2 on frame
        // 25.
        const int bandHeight = 2 * (26 - k);
        for (int y = 0; y < kH; ++y) {
            // With 466 rows, `y / 52` is at most 8, so the nine-band limit only matters for taller
            // areas.
            const bool inBand = y / 52 <= 8 && y % 52 < bandHeight;
            ASSERT_EQ(At(drawn, 100, y), inBand ? blue_ : red_) << "frame " << k << ", row " << y;
        }
    }
    const Drawn last = Draw(true, Transition::HorizontalStripes, 26, 52);
    EXPECT_TRUE(last.done);
    EXPECT_EQ(At(last, 100, 0), red_);
}

TEST_F(TransitionTest, VerticalStripesFadeInEndsOneFrameLater)
{
    // On frame 1 each vertical band is 50 columns of background repeating every 52, so columns 50
    // and 51 show the picture and column 52 starts the next band.
    const Drawn first = Draw(true, Transition::VerticalStripes, 1, 52);
    EXPECT_EQ(At(first, 49, 5), blue_);
    EXPECT_EQ(At(first, 50, 5), red_);
    EXPECT_EQ(At(first, 52, 5), blue_);
    const Drawn empty = Draw(true, Transition::VerticalStripes, 26, 52);
    // On frame 26 the bands have no width left, yet done is reported only on frame 27.
    EXPECT_FALSE(empty.done);
    EXPECT_EQ(At(empty, 0, 5), red_);
    EXPECT_TRUE(Draw(true, Transition::VerticalStripes, 27, 52).done);
}

TEST_F(TransitionTest, StripesFadeOutGrowsBandsAndEndsAfterFrame13)
{
    // On the fade-out, bands grow 2 rows a frame within a 26-row period; step 3 covers rows 0 to
    // 5, and by step 13 the 26 rows are full, so step 14 reports done.
    const Drawn third = Draw(false, Transition::HorizontalStripes, 3);
    EXPECT_EQ(At(third, 10, 5), blue_);
    EXPECT_EQ(At(third, 10, 6), red_);
    EXPECT_EQ(At(third, 10, 26), blue_);
    EXPECT_FALSE(Draw(false, Transition::HorizontalStripes, 13).done);
    EXPECT_TRUE(Draw(false, Transition::HorizontalStripes, 14).done);
    EXPECT_TRUE(Draw(false, Transition::VerticalStripes, 14).done);
}

TEST_F(TransitionTest, MovesSlideTheWholePictureOverTheBackground)
{
    // MOVE-LEFTRIGHT fade-in, frame 1: the picture's right edge is at x = 24.
    const Drawn in = Draw(true, Transition::MoveLeftRight, 1);
    EXPECT_EQ(At(in, 23, 100), yellow_);
    EXPECT_EQ(At(in, 24, 100), blue_);
    // The move fade-in, like the wipes, reports done one step after the 26.
    EXPECT_TRUE(Draw(true, Transition::MoveLeftRight, 27).done);
    // MOVE-BOTTOMTOP fade-in, frame 2: the picture's top is at y = 466 - 34.
    const Drawn up = Draw(true, Transition::MoveBottomTop, 2);
    EXPECT_EQ(At(up, 10, 431), blue_);
    EXPECT_EQ(At(up, 10, 432), red_);
    // MOVE-RIGHTLEFT fade-out, frame 1: shifted left by 24.
    const Drawn out = Draw(false, Transition::MoveRightLeft, 1);
    // The red half, first at x 0 to 318, now ends at 294 after the shift of 24; the yellow half
    // runs from 295 to 613.
    EXPECT_EQ(At(out, 294, 10), red_);
    EXPECT_EQ(At(out, 295, 10), yellow_);
    EXPECT_EQ(At(out, 613, 10), yellow_);
    EXPECT_EQ(At(out, 614, 10), blue_);
    // On their last frames MOVE-RIGHTLEFT draws nothing and MOVE-LEFTRIGHT draws outside.
    const Drawn gone = Draw(false, Transition::MoveRightLeft, 27);
    EXPECT_TRUE(gone.done);
    EXPECT_TRUE(All(gone, kBackground));
    const Drawn outside = Draw(false, Transition::MoveLeftRight, 27);
    EXPECT_TRUE(outside.done);
    EXPECT_TRUE(All(outside, kBackground));
}

TEST_F(TransitionTest, RotateRightSqueezesBothPictures)
{
    CPicture next = MakePicture(Qt::green, Qt::green);
    next_ = &next;
    // Frame 10: a = 240. Next sheet in x 0..239, column 240 background, the current
    // picture squeezed into x 241..637, its halves meeting near 241 + 397 / 2.
    const Drawn drawn = Draw(false, Transition::RotateRight, 10);
    EXPECT_FALSE(drawn.done);
    EXPECT_EQ(At(drawn, 0, 100), QColor(Qt::green).rgb());
    EXPECT_EQ(At(drawn, 239, 100), QColor(Qt::green).rgb());
    EXPECT_EQ(At(drawn, 240, 100), blue_);
    EXPECT_EQ(At(drawn, 241, 100), red_);
    EXPECT_EQ(At(drawn, 437, 100), red_);
    EXPECT_EQ(At(drawn, 442, 100), yellow_);
    EXPECT_EQ(At(drawn, 637, 100), yellow_);
    // The rotate fade-out is still running on step 26 and finishes on step 27 with only the next
    // picture shown.
    EXPECT_FALSE(Draw(false, Transition::RotateRight, 26).done);
    const Drawn last = Draw(false, Transition::RotateRight, 27);
    EXPECT_TRUE(last.done);
    EXPECT_TRUE(All(last, Qt::green));

    // ROTATE_BOTTOM without a loaded next picture fills its part with the background.
    next_ = nullptr;
    const Drawn bottom = Draw(false, Transition::RotateBottom, 5);  // a = 85
    EXPECT_EQ(At(bottom, 10, 84), blue_);
    EXPECT_EQ(At(bottom, 10, 85), blue_);
    EXPECT_EQ(At(bottom, 10, 86), red_);
}

TEST_F(TransitionTest, RotateAsFadeInDrawsOneBackgroundFrame)
{
    // A rotate effect used as a fade-in has nothing to squeeze, and reports done on its first
    // frame, which holds only background.
    const Drawn drawn = Draw(true, Transition::RotateRight, 1);
    EXPECT_TRUE(drawn.done);
    EXPECT_TRUE(All(drawn, kBackground));
}

TEST_F(TransitionTest, FrameZeroShowsBackgroundForAFadeInAndThePictureForAFadeOut)
{
    // Step 0 is a valid step for every effect and never finishes it.
    const Drawn in = Draw(true, Transition::LeftRight, 0);
    EXPECT_FALSE(in.done);
    EXPECT_TRUE(All(in, kBackground));
    const Drawn out = Draw(false, Transition::LeftRight, 0);
    EXPECT_FALSE(out.done);
    EXPECT_EQ(At(out, 0, 0), red_);
    EXPECT_EQ(At(out, 637, 465), yellow_);
}

TEST(TransitionEndTest, EveryEffectEndsAlsoOnAreasSmallerThanItsStepCount)
{
    // Per-step increments are at least one pixel, so no effect takes more than about 2N
    // frames, however small the area.
    const QSize sizes[] = {{0, 0}, {1, 1}, {2, 16}, {38, 16}, {638, 16}, {16, 466}, {51, 51}, {638, 466}};
    for (const QSize size : sizes) {
        for (int steps : {8, 26, 52, 100}) {
            // This walks effect indices 1 to 14 in both directions, including areas of 0 x 0 and
            // one-pixel strips.
            for (int effect = 1; effect <= 14; ++effect) {
                for (bool fadeIn : {true, false}) {
                    TransitionFrame frame;
                    frame.width = size.width();
                    frame.height = size.height();
                    frame.steps = steps;
                    int k = 1;
                    // If no step reports done, `k` leaves the loop as `2 * steps + 3`, and the
                    // check below fails.
                    for (; k <= 2 * steps + 2; ++k) {
                        frame.step = k;
                        if (fadeIn ? DrawFadeIn(effect, frame) : DrawFadeOut(effect, frame)) {
                            break;
                        }
                    }
                    EXPECT_LE(k, 2 * steps + 2) << "effect " << effect << (fadeIn ? " in" : " out")
                                                << " on " << size.width() << " x " << size.height()
                                                << ", N = " << steps;
                }
            }
        }
    }
}

// The engine leaves out the background under a frame the rule says is covered: such a
// frame, drawn over pixels of another colour, must leave none of them. Every effect, both
// directions, every step, with a picture that covers the area and one that does not.
TEST(FadeCoverTest, AFrameSaidToCoverTheAreaSetsEveryPixel)
{
    // Green appears in none of the pictures (red, yellow, white, black) or in the blue background,
    // so any green pixel left after drawing was never painted.
    const QColor poison = Qt::green;
    const QSize sizes[] = {{64, 40}, {37, 23}};
    int covered = 0;
    for (const QSize size : sizes) {
        CPicture whole = MakePicture(Qt::red, Qt::yellow, size);
        // The half-size picture leaves part of the area bare, so it is checked with
        // `pictureCovers` false.
        CPicture smaller = MakePicture(Qt::red, Qt::yellow, size / 2);
        CPicture next = MakePicture(Qt::white, Qt::black, size);
        for (int steps : {8, 26}) {
            // The range also includes indices 0 and 15, outside the 1 to 14 used in the ending
            // test, so the cover rule is checked for them as well.
            for (int effect = 0; effect <= 15; ++effect) {
                for (bool fadeIn : {true, false}) {
                    for (CPicture* picture : {&whole, &smaller}) {
                        const bool pictureCovers = picture == &whole;
                        // Step 0 is included, because a fade-out's frame 0 draws the whole
                        // picture.
                        for (int k = 0; k <= 2 * steps + 2; ++k) {
                            QImage surface = test::SolidImage(size.width(), size.height(), poison);
                            QPainter painter(&surface);
                            TransitionFrame frame;
                            frame.surface = &painter;
                            frame.width = size.width();
                            frame.height = size.height();
                            frame.steps = steps;
                            frame.step = k;
                            frame.background = kBackground;
                            frame.picture = picture;
                            frame.nextPicture = &next;
                            // The done flag is not used here; only what was painted and the cover
                            // rule matter.
                            fadeIn ? DrawFadeIn(effect, frame) : DrawFadeOut(effect, frame);
                            // Painting is finished before the surface's pixels are read.
                            painter.end();
                            if (!FadeFrameCoversArea(effect, fadeIn, frame, pictureCovers)) {
                                continue;
                            }
                            ++covered;
                            bool poisonLeft = false;
                            for (int y = 0; y < surface.height() && !poisonLeft; ++y) {
                                for (int x = 0; x < surface.width() && !poisonLeft; ++x) {
                                    poisonLeft = surface.pixel(x, y) == poison.rgb();
                                }
                            }
                            EXPECT_FALSE(poisonLeft) << "effect " << effect << (fadeIn ? " in" : " out")
                                                     << ", step " << k << " of " << steps << " on "
                                                     << size.width() << " x " << size.height();
                        }
                    }
                }
            }
        }
    }
    // Without this, the test would also pass if the rule never claimed a covered frame.
    EXPECT_GT(covered, 0);
}

TEST(TransitionEngineTest, TheEngineDrawsFadeInFrameOneWithTheMeasuredStepCount)
{
    // Sheet 1 is given a left-to-right fade-in, so its first frame can be compared with the same
    // boundary at x = 61 / 62 that the renderer test checks.
    test::ShowFixture show(2);
    show.Sheet(1).fadeIn.SetIndex(static_cast<int>(Transition::LeftRight));
    ASSERT_TRUE(show.Start(QSize(kW, kH)));
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeIn));
    show.Next();
    ASSERT_EQ(show.engine.Step(), 1);
    const QImage& frame = show.engine.ComposeFrame();
    // 26 is the step count for speed 1 at a 40 ms tick, as in `FadeStepCount`'s first case.
    EXPECT_EQ(show.engine.FadeSteps(), 26);
    EXPECT_EQ(frame.pixel(61, 200), test::ShowFixture::SheetColour(1).rgb());
    EXPECT_EQ(frame.pixel(62, 200), QColor(Qt::blue).rgb());
    int frames = 1;
    // The limit of 100 stops the loop if the engine never leaves `FadeIn`.
    while (show.engine.State() == EngineState::FadeIn && frames < 100) {
        show.Next();
        ++frames;
    }
    // 25 frames, then the tick that moves on to the texts.
    EXPECT_EQ(frames, 26);
}

}  // namespace
}  // namespace zelba
