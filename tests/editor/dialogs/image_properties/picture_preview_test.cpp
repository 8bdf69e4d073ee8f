// The picture preview's pixels: light grey everywhere, the picture fitted inside a
// one-pixel margin, whole and upright; and SetPicture repaints at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "editor/dialogs/image_properties/picture_preview.h"
#include "show/gui/picture.h"
#include "support/test_show.h"

namespace zelba {
namespace {

const QColor kGrey(192, 192, 192);
const QColor kQuadrants[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// Four quadrants of distinct colours (top left, top right, bottom left, bottom right), so
// a picture drawn cropped, mirrored or misplaced shows it at its corners.
CPicture QuadrantPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, kQuadrants[0]);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, kQuadrants[1]);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, kQuadrants[2]);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, kQuadrants[3]);
    painter.end();
    const QByteArray bytes = test::EncodePicture(image);
    CPicture picture;
    picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    return picture;
}

QImage PaintPreview(QSize size, CPicture* picture)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintPicturePreview(painter, size, picture);
    return image;
}

::testing::AssertionResult IsColour(const QImage& image, int x, int y, QColor expected)
{
    const QColor actual = image.pixelColor(x, y);
    if (actual.rgb() == expected.rgb()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << qPrintable(actual.name())
                                         << ", expected " << qPrintable(expected.name());
}

// The picture covers exactly `left, top`-`right, bottom` (right and bottom exclusive) with
// its quadrants at the corners, and grey lies on every side around it.
void ExpectPictureAt(const QImage& image, int left, int top, int right, int bottom)
{
    EXPECT_TRUE(IsColour(image, left, top, kQuadrants[0]));
    EXPECT_TRUE(IsColour(image, right - 1, top, kQuadrants[1]));
    EXPECT_TRUE(IsColour(image, left, bottom - 1, kQuadrants[2]));
    EXPECT_TRUE(IsColour(image, right - 1, bottom - 1, kQuadrants[3]));
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    EXPECT_TRUE(IsColour(image, left - 1, midY, kGrey));
    EXPECT_TRUE(IsColour(image, right, midY, kGrey));
    EXPECT_TRUE(IsColour(image, midX, top - 1, kGrey));
    EXPECT_TRUE(IsColour(image, midX, bottom, kGrey));
    // The frame: the outermost pixels are always grey.
    EXPECT_TRUE(IsColour(image, 0, 0, kGrey));
    EXPECT_TRUE(IsColour(image, image.width() - 1, image.height() - 1, kGrey));
    EXPECT_TRUE(IsColour(image, 0, midY, kGrey));
    EXPECT_TRUE(IsColour(image, image.width() - 1, midY, kGrey));
    EXPECT_TRUE(IsColour(image, midX, 0, kGrey));
    EXPECT_TRUE(IsColour(image, midX, image.height() - 1, kGrey));
}

struct FitCase {
    QSize picture;
    int left, top, right, bottom;
};

TEST(PicturePreviewTest, PictureIsFittedInsideAOnePixelFrame)
{
    // The preview of the dialog, 240 x 164 dialog units: 360 x 267 pixels; the picture's
    // area is 358 x 265 from (1, 1).
    const QSize preview(360, 267);
    const FitCase cases[] = {
        // Smaller both ways: its own size, centred.
        {{100, 50}, 130, 108, 230, 158},
        // Wider: scaled to the full width, centred up and down.
        {{716, 100}, 1, 108, 359, 158},
        // Taller: scaled to the full height, centred left and right.
        {{100, 530}, 155, 1, 205, 266},
        // Exactly the area: fills it, one grey pixel all round.
        {{358, 265}, 1, 1, 359, 266},
        // As wide as the area but lower: not smaller both ways, so the width fills.
        {{358, 100}, 1, 83, 359, 183},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        CPicture picture = QuadrantPicture(c.picture.width(), c.picture.height());
        ASSERT_TRUE(picture.Loaded());
        ExpectPictureAt(PaintPreview(preview, &picture), c.left, c.top, c.right, c.bottom);
    }
}

TEST(PicturePreviewTest, WithoutALoadedPictureAllIsGrey)
{
    CPicture notAPicture;
    const char bytes[] = "no picture here";
    notAPicture.LoadFromMemory(bytes, sizeof bytes);
    ASSERT_FALSE(notAPicture.Loaded());
    for (CPicture* picture : {static_cast<CPicture*>(nullptr), &notAPicture}) {
        const QImage image = PaintPreview(QSize(40, 30), picture);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ASSERT_TRUE(IsColour(image, x, y, kGrey));
            }
        }
    }
}

TEST(PicturePreviewTest, TheWidgetPaintsThePreviewAndRepaintsOnSetPicture)
{
    CPicturePreview preview;
    preview.resize(360, 267);
    preview.show();
    QApplication::processEvents();

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    preview.installEventFilter(&counter);

    CPicture picture = QuadrantPicture(100, 50);
    preview.SetPicture(&picture);
    // Painted before SetPicture returned, without the event loop.
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(preview.Picture(), &picture);

    ExpectPictureAt(preview.grab().toImage(), 130, 108, 230, 158);
    preview.SetPicture(nullptr);
    EXPECT_TRUE(IsColour(preview.grab().toImage(), 180, 133, kGrey));
}

}  // namespace
}  // namespace zelba
