// Frames composed larger than the show area (a full screen): the fit on the screen, the
// mapping of edges, pictures decoded at the size shown, transitions and texts in
// proportion, and the part of a frame that changed.
#include <gtest/gtest.h>

#include <QPainter>

#include "engine_test_support.h"
#include "player/engine/show_scale.h"

namespace zelba {
namespace {

using test::ShowFixture;

TEST(ShowScaleTest, TheAreaFillsTheScreenKeepingItsAspectCentred)
{
    struct Case {
        QSize area;
        QSize screen;
        QRect fit;
    };
    const Case cases[] = {
        {{638, 466}, {1920, 1080}, {221, 0, 1478, 1080}},  // the height fills it
        {{638, 200}, {1920, 1080}, {0, 239, 1920, 601}},   // the width fills it
        {{640, 360}, {1920, 1080}, {0, 0, 1920, 1080}},    // the same aspect
        {{638, 466}, {638, 466}, {0, 0, 638, 466}},
        {{4000, 1}, {100, 100}, {0, 49, 100, 1}},         // never below one pixel
        {{0, 466}, {1920, 1080}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitAreaOnScreen(c.area, c.screen), c.fit) << c.area.width() << "x" << c.area.height();
    }
}

TEST(ShowScaleTest, EdgesMapOntoTheFrameAndTheIdentityChangesNothing)
{
    const ShowScale identity(QSize(638, 466), QSize(638, 466));
    EXPECT_TRUE(identity.Identity());
    for (const int v : {-700, -1, 0, 1, 319, 638, 5000}) {
        EXPECT_EQ(identity.X(v), v);
        EXPECT_EQ(identity.Y(v), v);
    }
    EXPECT_EQ(identity.Length(13), 13);

    const ShowScale scale(QSize(638, 466), QSize(1478, 1080));
    EXPECT_FALSE(scale.Identity());
    EXPECT_EQ(scale.X(0), 0);
    EXPECT_EQ(scale.X(638), 1478);
    EXPECT_EQ(scale.Y(466), 1080);
    EXPECT_EQ(scale.X(24), 55);     // 24 * 1478 / 638 = 55.6, down
    EXPECT_EQ(scale.X(-24), -56);   // toward minus infinity, so a rectangle keeps its width
    EXPECT_EQ(scale.X(-638), -1478);
    EXPECT_EQ(scale.Length(20), 46);  // 20 * 1080 / 466 = 46.35
    EXPECT_EQ(scale.Length(-20), -46);
    EXPECT_EQ(ShowScale(QSize(100, 100), QSize(50, 50)).Length(1), 1);  // an outline stays
}

// A picture of one-pixel checks: any rescaling after decoding would blur it.
QImage Checks(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    return image;
}

TEST(ScaledFrameTest, APictureIsDecodedForTheSizeItIsShownAt)
{
    ShowFixture show(1);
    const QSize frame(3 * ShowFixture::kWidth, 3 * ShowFixture::kHeight);
    const QByteArray bytes = test::EncodePicture(Checks(frame), "png");
    show.archive.Remove("sheet0.bmp");
    ASSERT_TRUE(show.archive.AddMemory("sheet0.bmp", bytes.constData(), static_cast<std::size_t>(bytes.size())));
    ASSERT_TRUE(show.Start());
    show.engine.SetFrameSize(frame);
    EXPECT_EQ(show.engine.FrameSize(), frame);
    const QImage composed = show.engine.ComposeFrame();
    ASSERT_EQ(composed.size(), frame);
    EXPECT_EQ(composed.convertToFormat(QImage::Format_RGB32), Checks(frame));

    // Back at the show's own size the picture is decoded at that size again.
    show.engine.SetFrameSize(QSize());
    EXPECT_EQ(show.engine.ComposeFrame().size(), QSize(ShowFixture::kWidth, ShowFixture::kHeight));
    EXPECT_EQ(show.engine.Sheet(0).picture.Image().size(), QSize(ShowFixture::kWidth, ShowFixture::kHeight));
}

// Plays a LEFT-RIGHT fade-out at the show's size and three times larger side by side:
// every frame at 3x is the frame at 1x with each edge mapped, and both end on the same tick.
TEST(ScaledFrameTest, TransitionsKeepTheirGeometryAndTiming)
{
    ShowFixture small(2);
    ShowFixture large(2);
    for (ShowFixture* show : {&small, &large}) {
        show->Sheet(0).fadeOut.SetIndex(static_cast<int>(Transition::LeftRight));
        ASSERT_TRUE(show->Start());
    }
    const ShowScale scale(QSize(ShowFixture::kWidth, ShowFixture::kHeight),
                          QSize(3 * ShowFixture::kWidth, 3 * ShowFixture::kHeight));
    large.engine.SetFrameSize(QSize(3 * ShowFixture::kWidth, 3 * ShowFixture::kHeight));
    ASSERT_TRUE(small.RunUntilState(EngineState::FadeOut));
    ASSERT_TRUE(large.RunUntilState(EngineState::FadeOut));
    int frames = 0;
    while (small.engine.State() == EngineState::FadeOut) {
        ASSERT_EQ(large.engine.State(), EngineState::FadeOut);
        ASSERT_EQ(large.engine.Step(), small.engine.Step());
        const QImage one = small.engine.ComposeFrame();
        const QImage three = large.engine.ComposeFrame();
        if (small.engine.Step() >= 1) {
            // The first column still showing the picture, at both sizes.
            int covered = 0;
            while (covered < one.width() && one.pixel(covered, 5) == QColor(Qt::blue).rgb()) {
                ++covered;
            }
            int coveredLarge = 0;
            while (coveredLarge < three.width() && three.pixel(coveredLarge, 15) == QColor(Qt::blue).rgb()) {
                ++coveredLarge;
            }
            EXPECT_EQ(coveredLarge, scale.X(covered)) << "step " << small.engine.Step();
            ++frames;
        }
        small.Next();
        large.Next();
    }
    EXPECT_GT(frames, 5);
    EXPECT_EQ(large.engine.State(), small.engine.State());
}

// The ink of a text drawn at three times the size: three times as tall and wide, at the
// mapped place, and animated on the same ticks.
TEST(ScaledFrameTest, TextsAreDrawnWithTheirFontScaled)
{
    auto inkBox = [](const QImage& image, QRgb ground) {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != ground) {
                    box = box.united(QRect(x, y, 1, 1));
                }
            }
        }
        return box;
    };
    std::array<QRect, 2> boxes;
    std::array<int, 2> ticks{};
    for (int i = 0; i < 2; ++i) {
        const int factor = i == 0 ? 1 : 3;
        ShowFixture show(1);
        show.engine.Show().backgroundColour = MakeColour(0, 0, 255);
        show.archive.Remove("sheet0.bmp");  // the background shows where the text is not
        TextRecord& text = show.Sheet(0).texts[0];
        text.text = "Hello";
        text.x = 6;
        text.y = 10;
        text.fontSize = 14;
        text.fontName = "Arial";
        text.colour = MakeColour(255, 255, 0);
        text.animation.SetIndex(static_cast<int>(TextAnimation::ShiftFromTop));
        ASSERT_TRUE(show.Start());
        show.engine.SetFrameSize(QSize(factor * ShowFixture::kWidth, factor * ShowFixture::kHeight));
        ASSERT_TRUE(show.RunUntilState(EngineState::TextAnimate));
        while (show.engine.State() == EngineState::TextAnimate) {
            show.Next();
            ++ticks[static_cast<std::size_t>(i)];
        }
        boxes[static_cast<std::size_t>(i)] = inkBox(show.engine.ComposeFrame(), QColor(Qt::blue).rgb());
    }
    EXPECT_EQ(ticks[0], ticks[1]);
    const QRect& one = boxes[0];
    const QRect& three = boxes[1];
    ASSERT_FALSE(one.isEmpty());
    EXPECT_NEAR(three.height(), 3 * one.height(), 3);
    EXPECT_NEAR(three.width(), 3 * one.width(), 4);
    EXPECT_NEAR(three.left(), 3 * one.left(), 3);
    EXPECT_NEAR(three.top(), 3 * one.top(), 3);
}

TEST(ScaledFrameTest, OnlyTheChangedPartOfAFrameIsReported)
{
    ShowFixture show(2);
    show.Sheet(0).fadeOut.SetIndex(static_cast<int>(Transition::LeftRight));
    ASSERT_TRUE(show.Start());
    const QSize frame(2 * ShowFixture::kWidth, 2 * ShowFixture::kHeight);
    show.engine.SetFrameSize(frame);
    EXPECT_EQ(show.engine.ComposeChanges(), QRegion(QRect(QPoint(0, 0), frame)));  // the first frame
    EXPECT_TRUE(show.engine.ComposeChanges().isEmpty());                  // a still one
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeOut));
    show.Next();
    show.Next();
    show.engine.ComposeChanges();
    const int before = show.engine.Step();
    show.Next();
    ASSERT_EQ(show.engine.Step(), before + 1);
    const QRegion changed = show.engine.ComposeChanges();
    // LEFT-RIGHT covers W div N more columns each step: 64 / 8 = 8, 16 at twice the size.
    const ShowScale scale(QSize(ShowFixture::kWidth, ShowFixture::kHeight), frame);
    const int step = ShowFixture::kWidth / show.engine.FadeSteps();
    EXPECT_EQ(changed, QRegion(scale.X(step * before), 0, scale.X(step * (before + 1)) - scale.X(step * before),
                               frame.height()));

    // Paint draws that frame as composed, without composing it again.
    QImage window(frame, QImage::Format_RGB32);
    QPainter painter(&window);
    show.engine.Paint(painter);
    painter.end();
    EXPECT_EQ(window, show.engine.ComposeFrame());
}

// Stripes change a band of rows in each stripe: each band is a rectangle of its own, so
// the rows between them are not sent again.
TEST(ScaledFrameTest, EachChangedBandIsARectangleOfItsOwn)
{
    ShowFixture show(2);
    show.Sheet(0).fadeOut.SetIndex(static_cast<int>(Transition::HorizontalStripes));
    ASSERT_TRUE(show.Start());
    ASSERT_TRUE(show.RunUntilState(EngineState::FadeOut));
    show.Next();
    show.Next();
    show.engine.ComposeChanges();
    show.Next();
    const QRegion changed = show.engine.ComposeChanges();
    // Bands every 2s rows (s = N / 2), each growing by 2 rows a step.
    const int s = show.engine.FadeSteps() / 2;
    const int k = show.engine.Step();
    QRegion expected;
    int bands = 0;
    for (int y = 0; y < ShowFixture::kHeight; y += 2 * s) {
        expected += QRect(0, y + 2 * (k - 1), ShowFixture::kWidth, 2);
        ++bands;
    }
    EXPECT_GE(bands, 2);
    EXPECT_EQ(changed, expected & QRect(0, 0, ShowFixture::kWidth, ShowFixture::kHeight));
    EXPECT_EQ(changed.rectCount(), bands);
}

}  // namespace
}  // namespace zelba

namespace zelba {
namespace {

// Ticks that draw nothing make the next sheet's text images ahead, so that its first
// frames do not wait for a large font's glyphs; what is shown stays as it was.
TEST(ScaledFrameTest, TheNextSheetsTextsAreMadeAheadOnIdleTicks)
{
    test::ShowFixture show(2);
    for (int sheet = 0; sheet < 2; ++sheet) {
        TextRecord& text = show.Sheet(sheet).texts[0];
        text.text = "Hello";
        text.fontSize = 20;
        text.fontName = "Arial";
    }
    ASSERT_TRUE(show.Start());
    show.engine.SetFrameSize(QSize(4 * test::ShowFixture::kWidth, 4 * test::ShowFixture::kHeight));
    EXPECT_FALSE(show.engine.Sheet(1).texts[0].FontCreated());
    ASSERT_TRUE(show.RunUntilState(EngineState::Hold));
    show.Next();
    show.Next();
    EXPECT_TRUE(show.engine.Sheet(1).texts[0].FontCreated());
    EXPECT_FALSE(show.engine.Sheet(1).texts[0].Shown());
    EXPECT_TRUE(show.engine.Sheet(0).texts[0].Shown());
}

}  // namespace
}  // namespace zelba
