// Show texts as both programs draw them: cell-height fonts, their extent, and the outline's
// three copies around the top-left reference point.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <set>

#include "show/gui/show_font.h"

namespace zelba {
namespace {

// Cell height is ascent plus descent as ShowFontMetrics reports them, so the tests compare fonts
// by this value and not by their pixel size.
int CellHeight(const QFont& font)
{
    const QFontMetrics metrics = ShowFontMetrics(font);
    return metrics.ascent() + metrics.descent();
}

TEST(ShowFontTest, FontSizeIsTheCellHeightAndBoldComesFromTheWeightName)
{
    for (const char* face : {"ARIAL", "Times New Roman", "Courier New"}) {
        // The cell heights some whole pixel size gives; the others fall between two sizes.
        std::set<int> reachable;
        QFont font{QString::fromLatin1(face)};
        font.setWeight(QFont::Bold);
        // Pixel sizes 1 to 100 are scanned so the set holds every cell height that some whole
        // pixel size produces in the range checked below.
        for (int size = 1; size <= 100; ++size) {
            font.setPixelSize(size);
            reachable.insert(CellHeight(font));
        }
        // A cell that a whole size can reach must come out exact; any other comes out one pixel
        // short. For example, if sizes give cells 22 and 24 but none gives 23, asking for 23
        // yields 22.
        for (int cell = 8; cell <= 80; ++cell) {
            const int height = CellHeight(MakeShowFont(face, "BOLD", cell));
            if (reachable.count(cell) != 0) {
                EXPECT_EQ(height, cell) << face;
            } else {
                EXPECT_EQ(height, cell - 1) << face;
            }
        }
    }
    // With normal weight these cell heights must all be reached exactly.
    for (int cell : {16, 20, 22, 26}) {
        EXPECT_EQ(CellHeight(MakeShowFont("ARIAL", "NORMAL", cell)), cell);
    }
    EXPECT_EQ(QFontInfo(MakeShowFont("ARIAL", "BOLD", 22)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(MakeShowFont("ARIAL", "BOLD", 22).weight(), QFont::Bold);
    // SEMIBOLD gets the same Bold weight as BOLD, not a weight in between.
    EXPECT_EQ(MakeShowFont("ARIAL", "SEMIBOLD", 22).weight(), QFont::Bold);
    EXPECT_EQ(MakeShowFont("ARIAL", "NORMAL", 22).weight(), QFont::Normal);
    EXPECT_FALSE(MakeShowFont("ARIAL", "NORMAL", 22).italic());
}

// Both images start from this 200 x 80 mid-grey canvas, so any pixel difference comes only from
// the drawing.
QImage Ground()
{
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

TEST(ShowTextDrawingTest, OutlineIsWhiteUpLeftBlackDownRightUnderTheColour)
{
    const QFont font = MakeShowFont("ARIAL", "BOLD", 30);
    // The point handed to DrawShowText is the top-left of the text, so the expected drawing puts
    // its baseline at y + ascent.
    const int ascent = ShowFontMetrics(font).ascent();
    const QString text = QStringLiteral("Hgx");
    for (const bool outlined : {false, true}) {
        QImage drawn = Ground();
        {
            QPainter painter(&drawn);
            DrawShowText(painter, text, ShowTextStyle{&font, ascent, MakeColour(255, 0, 0), outlined}, 20, 10);
        }
        QImage expected = Ground();
        {
            QPainter painter(&expected);
            painter.setFont(font);
            // Expected order: white one pixel up-left, black one pixel down-right, then the colour
            // at the point itself. Because red is painted last, it covers both outline copies
            // wherever they overlap.
            if (outlined) {
                painter.setPen(Qt::white);
                painter.drawText(QPoint(19, 9 + ascent), text);
                painter.setPen(Qt::black);
                painter.drawText(QPoint(21, 11 + ascent), text);
            }
            painter.setPen(Qt::red);
            painter.drawText(QPoint(20, 10 + ascent), text);
        }
        // QImage equality compares every pixel, so the one-call drawing must match the three
        // separate passes exactly, with and without the outline.
        EXPECT_EQ(drawn, expected) << outlined;
    }
}

TEST(ShowTextDrawingTest, DrawsTheFirstCharactersAndMeasuresTheWholeText)
{
    const QFont font = MakeShowFont("ARIAL", "NORMAL", 24);
    const QFontMetrics metrics = ShowFontMetrics(font);
    const ShowTextStyle style{&font, metrics.ascent(), MakeColour(0, 0, 0), false};
    QImage prefix = Ground();
    QImage whole = Ground();
    {
        QPainter painter(&prefix);
        // The trailing 2 limits drawing to the first two characters, so the image must equal
        // drawing "Ty" on its own.
        DrawShowText(painter, QStringLiteral("Typed"), style, 5, 5, 2);
    }
    {
        QPainter painter(&whole);
        DrawShowText(painter, QStringLiteral("Ty"), style, 5, 5);
    }
    EXPECT_EQ(prefix, whole);
    // The extent ignores any character limit: its width is the advance of the whole text and its
    // height is the cell height.
    EXPECT_EQ(ShowTextExtent(font, QStringLiteral("Typed")),
              QSize(metrics.horizontalAdvance(QStringLiteral("Typed")), metrics.ascent() + metrics.descent()));
}

}  // namespace
}  // namespace zelba
