// The engine driven tick by tick with synthetic times: calibration, the order of states,
// the end rules, loops, gaps and what each repaint shows.
#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine_test_support.h"
#include "player/engine/engine_state.h"
#include "player/engine/tick_time.h"

namespace zelba {
namespace {

using test::ShowFixture;
using enum EngineState;

// The states the engine passes through (each run of equal states once) until Tick
// returns false or `limit` ticks have passed.
std::vector<EngineState> StateSequence(ShowFixture& show, int limit, bool* ended = nullptr)
{
    // The list starts with the state Start left behind, so the sequence always opens with that
    // state (Calibrate in these tests) before any tick is taken.
    std::vector<EngineState> states{show.engine.State()};
    bool more = true;
    // Stops after `limit` ticks or on the first Next that returns false. The state after that last
    // tick is still recorded.
    for (int i = 0; i < limit && more; ++i) {
        more = show.Next();
        // Only a change from the last recorded state is appended. A state held for many ticks
        // appears once, but a state that is left and entered again appears again, as TextWait does
        // around each text.
        if (show.engine.State() != states.back()) {
            states.push_back(show.engine.State());
        }
    }
    // `ended` is true only if Next returned false. If the limit ran out first, it is false.
    if (ended != nullptr) {
        *ended = !more;
    }
    return states;
}

// Samples every 7th pixel in each direction from (0,0), so thin details between samples are not
// checked. A frame with no pixels counts as any colour.
bool FrameIsColour(const QImage& frame, QColor colour)
{
    for (int y = 0; y < frame.height(); y += 7) {
        for (int x = 0; x < frame.width(); x += 7) {
            if (frame.pixel(x, y) != colour.rgb()) {
                return false;
            }
        }
    }
    return true;
}

// The sheet colour is already on screen after the five calibration ticks, before any text.
TEST(PlaybackEngineTest, CalibratesOverFiveTicksShowingSheetZero)
{
    ShowFixture show(1);
    ASSERT_TRUE(show.Start());
    EXPECT_EQ(show.engine.State(), EngineState::Calibrate);
    // Start plus four ticks stay in Calibrate. The fifth tick ends calibration and moves to the
    // first text.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(show.Next());
        EXPECT_EQ(show.engine.State(), EngineState::Calibrate);
    }
    EXPECT_TRUE(show.Next());
    EXPECT_EQ(show.engine.State(), EngineState::TextWait);
    // The period is measured from the fixture's evenly spaced tick times. Five ticks 40 ms apart
    // give 40.
    EXPECT_EQ(show.engine.MillisecondsPerTick(), 40);
    EXPECT_EQ(show.window.Repaints(), 5);
    EXPECT_TRUE(FrameIsColour(show.window.Frame(), ShowFixture::SheetColour(0)));
}

// One way the show can end. `autoExit` goes into the show's termination setting and `soundFile`
// names the show's sound. `cancels` is how many cancels the window should have received.
struct EndCase {
    int autoExit;
    const char* soundFile;
    int cancels;  // posted by the engine itself
};

class OneSheetEndTest : public testing::TestWithParam<EndCase> {};

// Sheet 0 gets a fade-out. The state still passes through FadeOut, but the final frame shows the
// sheet unchanged.
TEST_P(OneSheetEndTest, EndsWithoutFadingOutTheLastSheet)
{
    ShowFixture show(1);
    show.engine.Show().termination = GetParam().autoExit;
    show.engine.Show().soundFile = GetParam().soundFile;
    show.Sheet(0).fadeOut.SetIndex(1);
    ASSERT_TRUE(show.Start());
    bool ended = false;
    // 200 ticks is far more than one sheet with an empty text needs, so the check on `ended` shows
    // that the show stopped by itself.
    const std::vector<EngineState> states = StateSequence(show, 200, &ended);
    EXPECT_EQ(states, (std::vector<EngineState>{Calibrate, TextWait, Hold, FadeOut, End}));
    EXPECT_TRUE(ended);
    // Only termination 0 makes the engine post a cancel to the window. Modes 1 and 2 end without
    // one.
    EXPECT_EQ(show.window.Cancels(), GetParam().cancels);
    // Calibration (5), the empty first text (1); Hold, FadeOut and End repaint nothing.
    EXPECT_EQ(show.window.Repaints(), 6);
    // The fade-out state left the picture untouched, because no sheet follows to fade to.
    EXPECT_TRUE(FrameIsColour(show.window.Frame(), ShowFixture::SheetColour(0)));
}

// Termination 1 without a sound ends like mode 2. The next test shows that, with a sound, mode 1
// waits for it.
INSTANTIATE_TEST_SUITE_P(AutoExit, OneSheetEndTest,
                         testing::Values(EndCase{0, "", 1}, EndCase{1, "", 0}, EndCase{2, "", 0},
                                         EndCase{2, "music.mp3", 0}));

// With termination 1 and a sound, End is not final. Next keeps returning true for 50 ticks until
// SoundEnded is called, and only the tick after that returns false, still without a cancel.
TEST(PlaybackEngineTest, EndsWithTheSoundWhenAutoExitIsOne)
{
    ShowFixture show(1);
    show.engine.Show().termination = 1;
    show.engine.Show().soundFile = "music.mp3";
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::End));
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(show.Next());
    }
    EXPECT_EQ(show.engine.State(), EngineState::End);
    show.engine.SoundEnded();
    EXPECT_FALSE(show.Next());
    EXPECT_EQ(show.window.Cancels(), 0);
}

// A second sheet is needed so that sheet 0 moves on to a fade-out. The 400 ms delay is the time
// spent in Hold: ten ticks of 40 ms from entering Hold to entering FadeOut.
TEST(PlaybackEngineTest, HoldsTheSheetForItsDisplayTimeAfterItsLastText)
{
    ShowFixture show(2);
    show.Sheet(0).delay = 400;
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::Hold));
    const int holdStart = show.time;
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeOut));
    EXPECT_EQ(show.time - holdStart, 400);
}

TEST(PlaybackEngineTest, AFirstTextWaitsUntilItsDelayIsExceeded)
{
    ShowFixture show(1);
    TextRecord& text = show.Sheet(0).texts[0];
    text.text = "Hello";
    text.delay = 200;
    ASSERT_TRUE(show.Start());
    // Times are compared from the first calibration tick, not from the time before Start.
    const int start = show.time + 40;  // the first calibration tick
    ASSERT_TRUE(show.RunUntilState(EngineState::TextAnimate));
    // Counted from the start of playback; 200 ms is not enough, 240 ms is.
    EXPECT_EQ(show.time - start, 240);
    // One tick in TextAnimate finishes this text. It is marked shown, and the engine waits on text
    // 1.
    show.Next();
    EXPECT_TRUE(show.engine.Sheet(0).texts[0].Shown());
    EXPECT_EQ(show.engine.State(), EngineState::TextWait);
    EXPECT_EQ(show.engine.CurrentText(), 1);
}

// Five characters under the typewriter animation need 250 ms, so the animation lasts several ticks
// rather than one.
TEST(PlaybackEngineTest, ATextAnimationRunsUntilTheDrawingSaysItIsFinished)
{
    ShowFixture show(1);
    TextRecord& text = show.Sheet(0).texts[0];
    text.text = "ABCDE";
    text.delay = 0;
    text.animation.SetIndex(3);  // typewriter: one character every 50 ms
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::TextAnimate));
    // Capped at 100 ticks, so an animation that never finishes fails the count instead of hanging
    // the test.
    int ticks = 0;
    while (show.engine.State() == EngineState::TextAnimate && ticks < 100) {
        show.Next();
        ++ticks;
    }
    // Frames at e = 0, 40, ..., 240: finished at e = 280 > 250 (the 8th frame), then one
    // more tick moves on.
    EXPECT_EQ(ticks, 9);
    EXPECT_TRUE(show.engine.Sheet(0).texts[0].Shown());
    EXPECT_EQ(show.engine.State(), EngineState::TextWait);
}

// Sheet 1's fade-in makes the run reach a FadeIn, so the TextWait found next belongs to sheet 1
// and not to sheet 0's first wait.
TEST(PlaybackEngineTest, AnEmptyFirstTextGoesStraightToHoldWithARepaint)
{
    ShowFixture show(2);
    show.Sheet(1).fadeIn.SetIndex(1);
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeIn));
    ASSERT_TRUE(show.RunUntilState(EngineState::TextWait));
    // The single tick from TextWait to Hold must repaint exactly once, showing sheet 1's colour
    // with no text.
    const int repaints = show.window.Repaints();
    show.Next();
    EXPECT_EQ(show.engine.State(), EngineState::Hold);
    EXPECT_EQ(show.window.Repaints(), repaints + 1);
    EXPECT_TRUE(FrameIsColour(show.window.Frame(), ShowFixture::SheetColour(1)));
}

// Both sheet 0's and sheet 1's fade-ins are set, so the gap is not skipped as it is in the next
// test.
TEST(PlaybackEngineTest, WaitsInTheGapAtLeast200MsShowingTheBackground)
{
    ShowFixture show(2);
    show.Sheet(0).fadeIn.SetIndex(1);
    show.Sheet(0).fadeOut.SetIndex(1);
    show.Sheet(1).fadeIn.SetIndex(1);
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::Gap));
    const int gapStart = show.time;
    // The gap frame is all blue, the background, with neither sheet drawn.
    EXPECT_TRUE(FrameIsColour(show.window.Frame(), Qt::blue));
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeIn));
    // 200 ms is five ticks of 40 ms. By FadeIn the sheet index has already moved to 1.
    EXPECT_EQ(show.time - gapStart, 200);
    EXPECT_EQ(show.engine.CurrentSheet(), 1);
}

TEST(PlaybackEngineTest, FadeInNoneSkipsTheGapAndTheFadeInWithoutRepainting)
{
    ShowFixture show(2);
    show.Sheet(0).fadeOut.SetIndex(1);  // sheet 0's own fade-in is NONE: no gap after it
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::Gap));
    // Gap and FadeIn each last exactly one tick here, and neither tick repaints.
    const int repaints = show.window.Repaints();
    show.Next();
    EXPECT_EQ(show.engine.State(), EngineState::FadeIn);
    show.Next();
    EXPECT_EQ(show.engine.State(), EngineState::TextWait);
    EXPECT_EQ(show.window.Repaints(), repaints);
}

// Both sheets have fade-ins and fade-outs, and only sheet 0 has a text. Looping replays sheet 0
// with a FadeIn and animates its text again.
TEST(PlaybackEngineTest, LoopFadesSheetZeroInAgainWithItsTextsHidden)
{
    ShowFixture show(2);
    show.engine.Show().loop = 1;
    for (int i = 0; i < 2; ++i) {
        show.Sheet(i).fadeIn.SetIndex(2);
        show.Sheet(i).fadeOut.SetIndex(3);
    }
    show.Sheet(0).texts[0].text = "Hello";
    ASSERT_TRUE(show.Start());
    // 400 ticks cover the first pass and the start of the second. Only the prefix is compared.
    const std::vector<EngineState> states = StateSequence(show, 400);
    // Sheet 0 with its text.
    const std::vector<EngineState> pass{FadeIn, TextWait, TextAnimate, TextWait, Hold, FadeOut, Gap};
    // Sheet 1's first text is empty, so its TextWait leads straight to Hold. End appears between
    // the passes, and then sheet 0 fades in again.
    std::vector<EngineState> expected{Calibrate, TextWait, TextAnimate, TextWait, Hold, FadeOut, Gap,
                                      FadeIn,    TextWait, Hold,        FadeOut,  Gap,  End};
    expected.insert(expected.end(), pass.begin(), pass.end());
    // Checked first so that slicing `states` to the expected length stays in range.
    ASSERT_GE(states.size(), expected.size());
    EXPECT_EQ(std::vector<EngineState>(states.begin(), states.begin() + static_cast<long>(expected.size())),
              expected);

    // The same loop without fades, to check the sheet index and the text flags around End.
    ShowFixture again(2);
    again.engine.Show().loop = 1;
    again.Sheet(0).texts[0].text = "Hello";
    ASSERT_TRUE(again.Start());
    ASSERT_TRUE(again.RunUntilState(EngineState::Hold));
    ASSERT_TRUE(again.engine.Sheet(0).texts[0].Shown());
    ASSERT_TRUE(again.RunUntilState(EngineState::End));
    // At End the index has run past the last sheet: 2 for a two-sheet show.
    EXPECT_EQ(again.engine.CurrentSheet(), 2);
    again.Next();
    // One tick after End goes back to sheet 0 in FadeIn, with its text hidden so that it is shown
    // again.
    EXPECT_EQ(again.engine.State(), EngineState::FadeIn);
    EXPECT_EQ(again.engine.CurrentSheet(), 0);
    EXPECT_FALSE(again.engine.Sheet(0).texts[0].Shown());
}

TEST(PlaybackEngineTest, ARepaintWhileTheSheetIndexEqualsTheSheetCountShowsTheBackground)
{
    ShowFixture show(2);
    show.engine.Show().loop = 1;
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::End));
    ASSERT_EQ(show.engine.CurrentSheet(), show.engine.SheetCount());
    // Composing at that moment must not draw a sheet. The whole frame is the blue background.
    EXPECT_TRUE(FrameIsColour(show.engine.ComposeFrame(), Qt::blue));
}

TEST(PlaybackEngineTest, LoopWithARotateFadeOutCarriesOnWithSheetZerosTexts)
{
    ShowFixture show(2);
    show.engine.Show().loop = 1;
    // Sheet 0 gets a fade-in of 1 before Start so that the check further down can see it changed.
    show.Sheet(0).fadeIn.SetIndex(1);
    show.Sheet(1).fadeOut.SetIndex(13);  // OUTIN_ROTATE_RIGHT
    show.Sheet(0).texts[0].text = "Again";
    ASSERT_TRUE(show.Start());
    // The first pass ends with sheet 0's text shown.
    ASSERT_TRUE(show.RunUntilState(EngineState::Hold));
    ASSERT_TRUE(show.engine.Sheet(0).texts[0].Shown());
    // On to sheet 1 and its fade-out.
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeIn));
    ASSERT_EQ(show.engine.CurrentSheet(), 1);
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeOut));
    // After sheet 1's rotate fade-out, the loop arrives at sheet 0's first text. The text is
    // hidden again and the frame already shows sheet 0.
    ASSERT_TRUE(show.RunUntilState(EngineState::TextWait));
    EXPECT_EQ(show.engine.CurrentSheet(), 0);
    EXPECT_EQ(show.engine.CurrentText(), 0);
    EXPECT_FALSE(show.engine.Sheet(0).texts[0].Shown());
    // The index was 1 before Start and reads 0 here.
    EXPECT_EQ(show.engine.Sheet(0).fadeIn.Index(), 0);  // never faded in again
    EXPECT_TRUE(FrameIsColour(show.window.Frame(), ShowFixture::SheetColour(0)));
    // Its text follows; later passes reach sheet 0 without a fade-in.
    ASSERT_TRUE(show.RunUntilState(EngineState::TextAnimate));
    EXPECT_EQ(show.engine.CurrentSheet(), 0);
}

// Only sheets 0, 1 and 3 name a picture.
TEST(PlaybackEngineTest, CountsNamedSheetsAndPlaysThatManyFromIndexZero)
{
    ShowFixture show(2);
    show.Sheet(3).imageFile = "sheet3.bmp";
    show.AddPicture("sheet3.bmp", Qt::yellow);
    ASSERT_TRUE(show.Start());
    // Three sheets name a picture, so three are played: indices 0 to 2. Sheet 3 is never reached,
    // and sheet 2 is played without a picture.
    EXPECT_EQ(show.engine.SheetCount(), 3);
    std::vector<int> fadedIn;
    bool more = true;
    for (int i = 0; i < 1000 && more; ++i) {
        const EngineState before = show.engine.State();
        more = show.Next();
        // A sheet is recorded only on the tick its FadeIn is entered. Sheet 0 is missing because
        // calibration shows it.
        if (show.engine.State() == EngineState::FadeIn && before != EngineState::FadeIn) {
            fadedIn.push_back(show.engine.CurrentSheet());
        }
        if (show.engine.CurrentSheet() == 2 && show.engine.State() == EngineState::Hold) {
            // Sheet 2 names no picture: the background shows where it would be.
            EXPECT_TRUE(FrameIsColour(show.window.Frame(), Qt::blue));
        }
    }
    // The show ends by itself within the 1000 ticks.
    EXPECT_FALSE(more);
    EXPECT_EQ(fadedIn, (std::vector<int>{1, 2}));
}

// A picture named by several sheets is decoded once and shared: a slow picture on 20
// sheets costs one decode. Each sheet still shows it.
TEST(PlaybackEngineTest, SheetsNamingTheSameEntryShareOneDecodedPicture)
{
    // Sheet 1 copies sheet 0's entry name, and sheet 3 writes it in capitals. Sheet 2 keeps a name
    // of its own.
    ShowFixture show(4);
    show.Sheet(1).imageFile = show.Sheet(0).imageFile;
    show.Sheet(3).imageFile = "SHEET0.BMP";  // entry names compare without letter case
    ASSERT_TRUE(show.Start());
    for (int i = 1; i < 4; ++i) {
        // Decoding sheets 1 to 3 ahead lets their pictures be compared before play reaches them.
        ASSERT_TRUE(show.engine.PrepareSheet(i));
    }
    // Equal bit pointers mean one shared pixel buffer, not equal copies.
    const uchar* first = show.engine.Sheet(0).picture.Image().constBits();
    EXPECT_EQ(show.engine.Sheet(1).picture.Image().constBits(), first);
    EXPECT_EQ(show.engine.Sheet(3).picture.Image().constBits(), first);
    EXPECT_NE(show.engine.Sheet(2).picture.Image().constBits(), first);
    // The shared picture still has the full show width when reached through sheet 3.
    EXPECT_EQ(show.engine.Sheet(3).picture.Width(), ShowFixture::kWidth);

    std::vector<int> heldSheets;
    for (int i = 0; i < 1000 && show.Next(); ++i) {
        const int sheet = show.engine.CurrentSheet();
        if (show.engine.State() == EngineState::Hold &&
            (heldSheets.empty() || heldSheets.back() != sheet)) {
            heldSheets.push_back(sheet);
            // Sheets 0, 1 and 3 show sheet 0's colour. Only sheet 2 shows its own.
            EXPECT_TRUE(FrameIsColour(show.window.Frame(), ShowFixture::SheetColour(sheet == 2 ? 2 : 0)))
                << "sheet " << sheet;
        }
    }
    EXPECT_EQ(heldSheets, (std::vector<int>{0, 1, 2, 3}));
    // After all four sheets have played, sheet 1 still points at the same buffer.
    EXPECT_EQ(show.engine.Sheet(1).picture.Image().constBits(), first);
}

// Every sheet has fades and an animated text, so every state that paints is reached while painting
// is refused.
TEST(PlaybackEngineTest, AWindowThatCannotPaintDoesNotStopTheShow)
{
    ShowFixture show(3);
    for (int i = 0; i < 3; ++i) {
        show.Sheet(i).fadeIn.SetIndex(7);
        show.Sheet(i).fadeOut.SetIndex(5);
        show.Sheet(i).texts[0].text = "Text";
        show.Sheet(i).texts[0].animation.SetIndex(1);
    }
    show.window.SetCanPaint(false);
    ASSERT_TRUE(show.Start());
    bool ended = false;
    StateSequence(show, 2000, &ended);
    EXPECT_TRUE(ended);
    // Without looping, the show stops with the index on its last sheet, 2, not past it as in a
    // loop.
    EXPECT_EQ(show.engine.CurrentSheet(), 2);
}

// A show whose first sheet has no picture is refused by both Start and Next.
TEST(PlaybackEngineTest, AShowWhoseFirstSheetNamesNoPictureIsNotPlayedAndPaintsWhite)
{
    ShowFixture show(2);
    show.Sheet(0).imageFile.clear();
    EXPECT_FALSE(show.Start());
    EXPECT_FALSE(show.Next());
    // The window is larger than the show area, so the paint can be seen to stop at the area's
    // edges.
    QImage window(100, 80, QImage::Format_RGB32);
    window.fill(Qt::black);
    QPainter painter(&window);
    show.engine.Paint(painter);
    painter.end();
    // Paint fills exactly the show area, kWidth by kHeight from (0,0), with white. The pixel just
    // right of it keeps its black.
    EXPECT_EQ(window.pixel(0, 0), QColor(Qt::white).rgb());
    EXPECT_EQ(window.pixel(ShowFixture::kWidth - 1, ShowFixture::kHeight - 1), QColor(Qt::white).rgb());
    EXPECT_EQ(window.pixel(ShowFixture::kWidth, 0), QColor(Qt::black).rgb());
}

TEST(PlaybackEngineTest, AShowNotLoadedIsNotPlayable)
{
    ShowFixture show(1);
    show.engine.Show().version.clear();
    EXPECT_FALSE(show.Start());
    EXPECT_FALSE(show.Next());
}

// The engine is set up by hand instead of through Start. The 3 and 12 given to Configure appear
// below as the offset at which the frame is drawn.
TEST(PlaybackEngineTest, PaintDrawsTheFrameAtTheDrawingOffset)
{
    ShowFixture show(1);
    show.engine.SetArchive(&show.archive);
    show.engine.SetLoaded(true);
    ASSERT_TRUE(show.engine.Configure(QRect(0, 0, ShowFixture::kWidth, ShowFixture::kHeight), 3, 12,
                                      &show.window, 40));
    show.engine.Rewind();
    QImage window(80, 70, QImage::Format_RGB32);
    window.fill(Qt::black);
    QPainter painter(&window);
    show.engine.Paint(painter);
    painter.end();
    // The pixels just left of and just above the frame's corner stay black.
    EXPECT_EQ(window.pixel(2, 12), QColor(Qt::black).rgb());
    EXPECT_EQ(window.pixel(3, 11), QColor(Qt::black).rgb());
    EXPECT_EQ(window.pixel(3, 12), ShowFixture::SheetColour(0).rgb());
    EXPECT_EQ(window.pixel(3 + ShowFixture::kWidth - 1, 12 + ShowFixture::kHeight - 1),
              ShowFixture::SheetColour(0).rgb());
    // The frame ends exactly kWidth columns right of its offset.
    EXPECT_EQ(window.pixel(3 + ShowFixture::kWidth, 12), QColor(Qt::black).rgb());
}

// Traced: 10000 is returned as given. The repeated 10000 gives 10040, then 10080, each 40 after
// the last result. 10100, later than 10080, is returned unchanged although only 20 ms on.
TEST(TickTimeTest, TwoTicksWithTheSameStampAreOnePeriodApart)
{
    TickTime time(40);
    EXPECT_EQ(time.Next(10000), 10000);
    EXPECT_EQ(time.Next(10000), 10040);
    EXPECT_EQ(time.Next(10000), 10080);
    EXPECT_EQ(time.Next(10100), 10100);
}

TEST(PlaybackEngineTest, SameStampTicksStillCalibrateAndAdvance)
{
    ShowFixture show(1);
    ASSERT_TRUE(show.Start());
    TickTime time(40);
    // These stamps turn into 10000, 10040, 10080, 10120 and 10160, evenly 40 apart, so calibration
    // still measures 40 and ends on the fifth tick.
    for (int stamp : {10000, 10000, 10080, 10080, 10160}) {
        show.engine.Tick(time.Next(stamp));
    }
    EXPECT_EQ(show.engine.State(), EngineState::TextWait);
    EXPECT_EQ(show.engine.MillisecondsPerTick(), 40);
}

TEST(PlaybackEngineTest, TickTimesMayWrapAroundTheCounter)
{
    ShowFixture show(2);
    show.Sheet(0).texts[0].text = "Wrap";
    show.Sheet(0).texts[0].delay = 100;
    show.Sheet(0).texts[0].animation.SetIndex(2);
    // Starting 100 below the int maximum, the tick times pass the top of the counter within the
    // first three calibration ticks.
    show.time = std::numeric_limits<int>::max() - 100;
    ASSERT_TRUE(show.Start());
    for (int i = 0; i < 5; ++i) {
        show.Next();
    }
    EXPECT_EQ(show.engine.MillisecondsPerTick(), 40);
    // The text's 100 ms delay and its animation run across the wrap and still finish, within 100
    // ticks.
    ASSERT_TRUE(show.RunUntilState(EngineState::Hold, 100));
    EXPECT_TRUE(show.engine.Sheet(0).texts[0].Shown());
}

// Loops over a's size, so b must be at least as large as a. Alpha is ignored.
int MaxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

TEST(PlaybackEngineTest, FramesDrawThePictureTheRunningAnimationAndTheShownTexts)
{
    ShowFixture show(1);
    // Text 0 has no animation. Text 1 is a white copy 28 pixels lower that falls in from the top.
    TextRecord& first = show.Sheet(0).texts[0];
    first.text = "One";
    first.x = 2;
    first.y = 2;
    first.fontSize = 16;
    first.delay = 0;
    TextRecord& second = show.Sheet(0).texts[1];
    second = first;
    second.text = "Two";
    second.y = 30;
    second.colour = MakeColour(255, 255, 255);
    second.animation.SetIndex(2);  // from the top, 20 pixels every 60 ms
    ASSERT_TRUE(show.Start());
    // copy() takes a deep copy of the frame with only the picture, so composing later frames
    // cannot change it.
    const QImage plain = show.engine.ComposeFrame().copy();

    // Runs until the engine animates text 1, which means text 0 has already been shown.
    for (int i = 0; i < 100 && !(show.engine.State() == EngineState::TextAnimate &&
                                 show.engine.CurrentText() == 1); ++i) {
        show.Next();
    }
    ASSERT_EQ(show.engine.CurrentText(), 1);
    show.Next();  // the animation's first frame: "Two" at y = 0
    PlaybackSheet& sheet = show.engine.Sheet(0);
    // In the expected frame the animating text is drawn first and the shown text over it.
    QImage expected = plain.copy();
    {
        QPainter painter(&expected);
        sheet.texts[1].DrawTextAt(painter, 2, 0);
        sheet.texts[0].DrawTextAt(painter, 2, 2);
    }
    // Three levels per channel allow for anti-aliasing differences between the two drawings.
    EXPECT_LE(MaxDifference(show.window.Frame(), expected), 3);

    ASSERT_TRUE(show.RunUntilState(EngineState::Hold));
    // In Hold both texts sit at their own places, drawn in index order.
    expected = plain.copy();
    {
        QPainter painter(&expected);
        sheet.texts[0].DrawTextAt(painter, 2, 2);
        sheet.texts[1].DrawTextAt(painter, 2, 30);
    }
    EXPECT_LE(MaxDifference(show.window.Frame(), expected), 3);
    // The texts really change the frame: some channel differs by more than 100.
    EXPECT_GT(MaxDifference(show.window.Frame(), plain), 100);
    // Hidden again, the texts leave the frame.
    show.engine.HideAllTexts();
    // Hiding the texts gives back exactly the plain frame.
    EXPECT_EQ(show.engine.ComposeFrame(), plain);
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

// A show loaded in place of another forgets the other's fonts too: a text of the new show
// at the same place is drawn in its own face and size.
TEST(PlaybackEngineTest, ForgettingTheShowLetsGoOfItsFontsAndPictures)
{
    test::ShowFixture show(1);
    TextRecord& text = show.Sheet(0).texts[0];
    text.text = "Hello";
    text.fontSize = 12;
    text.fontName = "Arial";
    ASSERT_TRUE(show.Start());
    // Both the font and the picture exist before ForgetShow, so the checks below show it dropping
    // them.
    ASSERT_TRUE(show.engine.Sheet(0).texts[0].FontCreated());
    ASSERT_TRUE(show.engine.Sheet(0).pictureLoaded);
    show.engine.ForgetShow();
    EXPECT_FALSE(show.engine.Sheet(0).texts[0].FontCreated());
    EXPECT_FALSE(show.engine.Sheet(0).pictureLoaded);
    // The sheet's `origin` is cleared as well.
    EXPECT_FALSE(show.engine.Sheet(0).origin.has_value());

    // `text` refers to the fixture's record, so the second Start loads size 30 at the same place.
    text.fontSize = 30;
    ASSERT_TRUE(show.Start());
    ASSERT_NE(show.engine.Sheet(0).texts[0].Font(), nullptr);
    // The new font follows the record's 30, not the 12 of the forgotten show.
    EXPECT_EQ(show.engine.Sheet(0).texts[0].Font()->pixelSize(),
              MakeShowFont("Arial", "", 30).pixelSize());
}

}  // namespace
}  // namespace zelba
