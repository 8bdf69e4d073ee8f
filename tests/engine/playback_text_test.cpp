// Texts as the player draws them: the outline's three copies, the top-left reference point,
// Windows-1252 text, the cache, and the three animations.
#include <gtest/gtest.h>

#include <QPainter>

#include <cstdlib>
#include <limits>

#include "player/engine/playback_text.h"

namespace zelba {
namespace {

TEST(TextAnimationFrameTest, TypewriterAddsOneCharacterEvery50Ms)
{
    struct Case {
        int elapsed, characters;
        bool finished;
    };
    // Characters are 1 + elapsed div 50, up to 5: 49 gives 1 and 50 gives 2. At 200 ms the last
    // character is out, but `finished` waits until 250 ms, one step later.
    for (const Case c : {Case{0, 1, false}, Case{49, 1, false}, Case{50, 2, false}, Case{200, 5, false},
                         Case{249, 5, false}, Case{250, 5, true}}) {
        const TextAnimationFrame frame = ComputeTextAnimationFrame(3, 10, 20, 100, 5, c.elapsed);
        EXPECT_EQ(frame, (TextAnimationFrame{10, 20, c.characters, c.finished})) << c.elapsed;
    }
}

TEST(TextAnimationFrameTest, ShiftFromTopMovesDown20PixelsEvery60Ms)
{
    const int expectedY[] = {0, 20, 40, 60, 80, 100};
    for (int i = 0; i < 6; ++i) {
        // y is 20 times (elapsed div 60), starting at 0 instead of at Y. It reaches Y = 100 at 300
        // ms, the only case that reports finished. x stays 30.
        const TextAnimationFrame frame = ComputeTextAnimationFrame(2, 30, 100, 50, 4, i * 60);
        EXPECT_EQ(frame.x, 30);
        EXPECT_EQ(frame.y, expectedY[i]);
        EXPECT_EQ(frame.finished, i == 5) << i;
    }
    EXPECT_EQ(ComputeTextAnimationFrame(2, 30, 100, 50, 4, 359).y, 100);  // never past Y
}

TEST(TextAnimationFrameTest, ShiftFromLeftStartsOutsideAndStopsAtX)
{
    // x starts at -90, the negative of the fourth argument. At 240 ms it has reached 30, still
    // short of 40 and unfinished. By 300 ms it is held at 40 and finished. y and the character
    // count stay fixed.
    EXPECT_EQ(ComputeTextAnimationFrame(1, 40, 7, 90, 4, 0), (TextAnimationFrame{-90, 7, 4, false}));
    EXPECT_EQ(ComputeTextAnimationFrame(1, 40, 7, 90, 4, 240), (TextAnimationFrame{30, 7, 4, false}));
    EXPECT_EQ(ComputeTextAnimationFrame(1, 40, 7, 90, 4, 300), (TextAnimationFrame{40, 7, 4, true}));
}

class TextDrawingTest : public testing::Test {
protected:
    // Every test text uses Arial Bold at `size`.
    PlaybackText MakeText(const std::string& text, int x, int y, int effect, Colour colour, int size = 30)
    {
        TextRecord record;
        record.text = text;
        record.x = x;
        record.y = y;
        record.effect = effect;
        record.colour = colour;
        record.fontSize = size;
        record.fontName = "ARIAL";
        record.fontWeight = "BOLD";
        PlaybackText playback;
        playback.CopyFrom(record);
        // Done here because the tests dereference Font() and call Ascent(). For an empty text no
        // font is made.
        playback.EnsureFont();
        return playback;
    }

    // The image's pixels start undefined, and each test fills it with the ground.
    static QImage Surface() { return QImage(300, 150, QImage::Format_RGB32); }

    // The largest difference of any channel of any pixel.
    static int MaxDifference(const QImage& a, const QImage& b)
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

    // Rows holding any pixel other than the grey ground.
    static std::pair<int, int> InkRows(const QImage& image)
    {
        // `top` starts at the height and `bottom` at -1, so an image without ink gives {height,
        // -1}.
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != kGround.rgb()) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return {top, bottom};
    }

    // Any pixel other than this grey counts as ink.
    static inline const QColor kGround{128, 128, 128};
};

TEST_F(TextDrawingTest, OutlineDrawsWhiteUpLeftThenBlackDownRightThenTheColour)
{
    // Effect 1 is the outline. The expected drawing puts white at (-1,-1), black at (+1,+1) and
    // the colour at the point, each with its baseline at y plus the ascent.
    PlaybackText text = MakeText("Hgx", 100, 50, 1, MakeColour(255, 0, 0));
    text.SetShown(true);
    QImage drawn = Surface();
    drawn.fill(kGround);
    {
        QPainter painter(&drawn);
        text.DrawShownText(painter);  // from the cached image
    }
    QImage expected = Surface();
    expected.fill(kGround);
    {
        QPainter painter(&expected);
        painter.setFont(*text.Font());
        const int ascent = text.Ascent();
        painter.setPen(Qt::white);
        painter.drawText(QPoint(99, 49 + ascent), QStringLiteral("Hgx"));
        painter.setPen(Qt::black);
        painter.drawText(QPoint(101, 51 + ascent), QStringLiteral("Hgx"));
        painter.setPen(Qt::red);
        painter.drawText(QPoint(100, 50 + ascent), QStringLiteral("Hgx"));
    }
    EXPECT_LE(MaxDifference(drawn, expected), 3);

    // The copies in another order give a visibly different picture.
    QImage reordered = Surface();
    reordered.fill(kGround);
    {
        QPainter painter(&reordered);
        painter.setFont(*text.Font());
        const int ascent = text.Ascent();
        painter.setPen(Qt::black);
        painter.drawText(QPoint(101, 51 + ascent), QStringLiteral("Hgx"));
        painter.setPen(Qt::white);
        painter.drawText(QPoint(99, 49 + ascent), QStringLiteral("Hgx"));
        painter.setPen(Qt::red);
        painter.drawText(QPoint(100, 50 + ascent), QStringLiteral("Hgx"));
    }
    // Swapping the white and black copies changes some channel by more than 100, so the order is
    // tested, not only the offsets.
    EXPECT_GT(MaxDifference(drawn, reordered), 100);
}

TEST_F(TextDrawingTest, TheReferencePointIsTheTopLeftOfTheCell)
{
    // At size 40 drawn at (10,20), the ink starts no higher than row 20, stays above row 60 and
    // starts before row 30. The point is therefore the top of the cell, not the baseline.
    PlaybackText text = MakeText("Hg", 10, 20, 0, MakeColour(0, 0, 0), 40);
    QImage drawn = Surface();
    drawn.fill(kGround);
    QPainter painter(&drawn);
    text.DrawTextAt(painter, 10, 20);
    painter.end();
    const auto [top, bottom] = InkRows(drawn);
    EXPECT_GE(top, 20);
    EXPECT_LT(bottom, 60);
    EXPECT_LT(top, 30);  // capital H reaches well up into the cell
}

TEST_F(TextDrawingTest, ShowTextsAreWindows1252)
{
    // The string is given in the show's single-byte encoding. The expected drawing writes the same
    // words in UTF-8.
    PlaybackText text = MakeText("K\xF6ln \x80", 5, 5, 0, MakeColour(0, 0, 0));
    text.SetShown(true);
    QImage drawn = Surface();
    drawn.fill(kGround);
    {
        QPainter painter(&drawn);
        text.DrawShownText(painter);
    }
    QImage expected = Surface();
    expected.fill(kGround);
    {
        QPainter painter(&expected);
        painter.setFont(*text.Font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(5, 5 + text.Ascent()), QString::fromUtf8("Köln €"));
    }
    EXPECT_LE(MaxDifference(drawn, expected), 3);
}

TEST_F(TextDrawingTest, AnimationFramesAreTheFinishedTextAtTheirPositionOrPrefix)
{
    PlaybackText falling = MakeText("Drop", 40, 100, 1, MakeColour(0, 200, 0));
    TextRecord record = falling.Record();
    record.animation.SetIndex(2);
    falling.CopyFrom(record);
    QImage frame = Surface();
    frame.fill(kGround);
    {
        QPainter painter(&frame);
        // At 120 ms the falling text is at y 40. It is drawn where DrawTextAt would put it, and
        // the call reports unfinished.
        EXPECT_FALSE(falling.AnimateText(&painter, 120));  // y = 40
    }
    QImage expected = Surface();
    expected.fill(kGround);
    {
        QPainter painter(&expected);
        falling.DrawTextAt(painter, 40, 40);
    }
    EXPECT_LE(MaxDifference(frame, expected), 3);
    EXPECT_FALSE(falling.Shown());
    // With a null painter, AnimateText draws nothing, yet still reports finished at 300 ms and
    // marks the text shown.
    EXPECT_TRUE(falling.AnimateText(nullptr, 300));
    EXPECT_TRUE(falling.Shown());

    PlaybackText typed = MakeText("Typed", 10, 10, 0, MakeColour(0, 0, 0));
    record = typed.Record();
    record.animation.SetIndex(3);
    typed.CopyFrom(record);
    frame.fill(kGround);
    {
        QPainter painter(&frame);
        // 50 ms into the typewriter animation, two characters are out: "Ty".
        EXPECT_FALSE(typed.AnimateText(&painter, 50));  // "Ty"
    }
    expected.fill(kGround);
    {
        QPainter painter(&expected);
        painter.setFont(*typed.Font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 10 + typed.Ascent()), QStringLiteral("Ty"));
    }
    // No tolerance here: the prefix matches a plain draw of "Ty" exactly.
    EXPECT_EQ(MaxDifference(frame, expected), 0);
}

TEST_F(TextDrawingTest, FontsAreCreatedOnceAndOnlyForTexts)
{
    // An empty text gets no font even though MakeText calls EnsureFont.
    PlaybackText empty = MakeText("", 0, 0, 0, 0);
    EXPECT_FALSE(empty.FontCreated());
    PlaybackText text = MakeText("Once", 0, 0, 0, 0, 20);
    const QFont first = *text.Font();
    TextRecord bigger = text.Record();
    bigger.fontSize = 60;
    // The record now asks for size 60, but the font already exists.
    text.CopyFrom(bigger);
    text.SetShown(true);
    text.EnsureFont();
    // After CopyFrom, SetShown(true) and EnsureFont, the text reads as not shown, and its font is
    // still the size-20 one.
    EXPECT_FALSE(text.Shown());
    EXPECT_EQ(*text.Font(), first);
}

TEST_F(TextDrawingTest, TextsFarOutsideTheAreaDrawNothing)
{
    // The int extremes and ±5000, used for both coordinates.
    for (int position : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -5000, 5000}) {
        PlaybackText text = MakeText("Far", position, position, 1, MakeColour(255, 0, 0));
        text.SetShown(true);
        QImage drawn = Surface();
        drawn.fill(kGround);
        QPainter painter(&drawn);
        text.DrawShownText(painter);
        // Both drawing paths are tried. Neither may put ink on the surface, so InkRows reports no
        // bottom row.
        text.DrawTextAt(painter, position, 10);
        painter.end();
        EXPECT_EQ(InkRows(drawn).second, -1) << position;
    }
}

}  // namespace
}  // namespace zelba
