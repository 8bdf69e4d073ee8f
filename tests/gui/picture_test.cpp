// CPicture: formats, the result and loaded rules of failures, stretched and fitted drawing,
// and display-size copies.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <initializer_list>

#include "show/gui/picture.h"
#include "support/encoded_image.h"
#include "support/grey_jpeg.h"

namespace zelba {
namespace {

using testing::EncodedImage;

QImage Solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Left half red, right half blue: shows where a stretched picture's middle lands.
QImage Halves(int width, int height)
{
    QImage image = Solid(width, height, Qt::red);
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// A 1 x 1 GIF with two frames: the first red, the second green.
QByteArray TwoFrameGif()
{
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen 1 x 1, 2 colours
        0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00,                    // red, green
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00,  // pixel 0
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x4C, 0x01, 0x00,  // pixel 1
        0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A grey progressive JPEG with `acScans` AC scans after its DC scan.
QByteArray GreyProgressiveJpeg(int width, int height, int acScans, bool withData = true)
{
    return testing::GreyJpeg(width, height, {true, acScans, withData});
}

bool Near(QRgb actual, QColor expected, int tolerance)
{
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

TEST(FittedRectangleTest, KeepsSmallPicturesAndScalesLargeOnesByTheirLargerRatio)
{
    struct Case {
        int pictureWidth, pictureHeight;
        PictureRectangle expected;
    };
    const Case cases[] = {
        {100, 50, {51, 76, 151, 126}},   // smaller both ways: own size, centred
        {400, 100, {1, 76, 201, 126}},   // width fills
        {100, 400, {76, 1, 126, 201}},   // height fills
        {200, 100, {1, 51, 201, 151}},   // equal width is not "smaller": width fills
        {300, 300, {1, 1, 201, 201}},    // equal ratios: height fills
        {199, 199, {1, 1, 200, 200}},    // just smaller: kept, offset truncated to 0
        {0, 0, {101, 101, 101, 101}},    // no picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittedRectangle(200, 200, 1, c.pictureWidth, c.pictureHeight), c.expected)
            << c.pictureWidth << " x " << c.pictureHeight;
    }
    EXPECT_EQ(FittedRectangle(0, 200, 1, 50, 50), (PictureRectangle{1, 1, 1, 1}));
}

TEST(PictureLoadTest, DecodesEveryShowFormatAtItsPixelSize)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int width, height;
        QColor colour;
    };
    const Case cases[] = {
        {"bmp", EncodedImage(Solid(37, 21, Qt::green), "bmp"), 37, 21, Qt::green},
        {"jpeg", EncodedImage(Solid(64, 48, Qt::blue), "jpeg", 95), 64, 48, Qt::blue},
        {"gif (first frame)", TwoFrameGif(), 1, 1, Qt::red},
    };
    for (const Case& c : cases) {
        CPicture picture;
        ASSERT_TRUE(picture.LoadFromMemory(c.bytes.constData(), static_cast<std::uint32_t>(c.bytes.size())))
            << c.name;
        EXPECT_TRUE(picture.Loaded()) << c.name;
        EXPECT_EQ(picture.Width(), c.width) << c.name;
        EXPECT_EQ(picture.Height(), c.height) << c.name;
        EXPECT_EQ(picture.DataSize(), static_cast<std::uint32_t>(c.bytes.size())) << c.name;
        EXPECT_TRUE(Near(picture.Image().pixel(0, 0), c.colour, 8)) << c.name;
    }
}

TEST(PictureLoadTest, TrailingPaddingOfAnArchiveEntryDoesNoHarm)
{
    for (const char* format : {"bmp", "jpeg"}) {
        QByteArray bytes = EncodedImage(Solid(30, 20, Qt::yellow), format);
        bytes.append(256 - bytes.size() % 256, '\0');
        CPicture picture;
        EXPECT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
        EXPECT_TRUE(picture.Loaded()) << format;
        EXPECT_EQ(picture.Width(), 30) << format;
    }
}

TEST(PictureLoadTest, BytesThatAreNoPictureGiveTrueButNothingLoaded)
{
    const QByteArray cases[] = {
        QByteArray("this is no picture at all"),
        QByteArray(1000, '\0'),
        EncodedImage(Solid(10, 10, Qt::red), "bmp").left(40),  // a header without pixels
        EncodedImage(Solid(10, 10, Qt::red), "ppm"),           // not a show format
    };
    for (const QByteArray& bytes : cases) {
        CPicture picture;
        EXPECT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
        EXPECT_FALSE(picture.Loaded());
        EXPECT_EQ(picture.Width(), 0);
        EXPECT_EQ(picture.Height(), 0);
        EXPECT_EQ(picture.DataSize(), static_cast<std::uint32_t>(bytes.size()));
    }
}

TEST(PictureLoadTest, ALoadReplacesThePictureAndReleaseDropsIt)
{
    const QByteArray big = EncodedImage(Solid(40, 30, Qt::red), "bmp");
    const QByteArray junk("junk");
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromMemory(big.constData(), static_cast<std::uint32_t>(big.size())));
    ASSERT_TRUE(picture.Loaded());
    ASSERT_TRUE(picture.LoadFromMemory(junk.constData(), 4));
    EXPECT_FALSE(picture.Loaded());
    EXPECT_TRUE(picture.Image().isNull());

    ASSERT_TRUE(picture.LoadFromMemory(big.constData(), static_cast<std::uint32_t>(big.size())));
    picture.Release();
    EXPECT_FALSE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_EQ(picture.DataSize(), 0u);
}

TEST(PictureFileTest, LoadsByContentWhateverTheExtensionAndReportsMissingOrJunkFiles)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return folder.filePath(name);
    };
    const QString dib = write(QStringLiteral("sheet.dib"), EncodedImage(Solid(12, 8, Qt::red), "bmp"));
    const QString jif = write(QStringLiteral("sheet.jif"), EncodedImage(Solid(16, 9, Qt::red), "jpeg"));
    const QString junk = write(QStringLiteral("junk.jpg"), QByteArray("not a jpeg"));

    CPicture picture;
    EXPECT_TRUE(picture.LoadFromFile(dib));
    EXPECT_EQ(picture.Width(), 12);
    EXPECT_EQ(picture.SourcePath(), dib);
    EXPECT_TRUE(picture.LoadFromFile(jif));
    EXPECT_EQ(picture.Width(), 16);

    EXPECT_FALSE(picture.LoadFromFile(junk));
    EXPECT_FALSE(picture.Loaded());
    EXPECT_EQ(picture.SourcePath(), junk);  // read whole: the source is named though nothing decoded

    EXPECT_TRUE(picture.LoadFromFile(dib));
    EXPECT_FALSE(picture.LoadFromFile(folder.filePath(QStringLiteral("missing.bmp"))));
    EXPECT_FALSE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 0);
}

TEST(PictureRenderTest, StretchesTheWholePictureToExactlyTheRectangle)
{
    const QByteArray bytes = EncodedImage(Halves(10, 10), "bmp");
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
    QImage surface = Solid(100, 50, Qt::black);
    QPainter painter(&surface);
    ASSERT_TRUE(picture.Render(&painter, 20, 10, 80, 40));
    painter.end();
    EXPECT_EQ(surface.pixel(19, 20), QColor(Qt::black).rgb());
    EXPECT_EQ(surface.pixel(20, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(49, 39), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(50, 39), QColor(Qt::blue).rgb());
    EXPECT_EQ(surface.pixel(79, 39), QColor(Qt::blue).rgb());
    EXPECT_EQ(surface.pixel(80, 20), QColor(Qt::black).rgb());
    EXPECT_EQ(surface.pixel(50, 40), QColor(Qt::black).rgb());
}

TEST(PictureRenderTest, ClipsToTheSurfaceAndDrawsNothingIntoAnEmptyOrInvertedRectangle)
{
    const QByteArray bytes = EncodedImage(Halves(40, 10), "bmp");
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
    QImage surface = Solid(40, 10, Qt::black);
    QPainter painter(&surface);
    // Shifted half out to the left: the blue half now fills x 0..19.
    ASSERT_TRUE(picture.Render(&painter, -20, 0, 20, 10));
    EXPECT_EQ(surface.pixel(0, 5), QColor(Qt::blue).rgb());
    EXPECT_EQ(surface.pixel(19, 5), QColor(Qt::blue).rgb());
    EXPECT_EQ(surface.pixel(20, 5), QColor(Qt::black).rgb());
    // Wholly outside, zero width and negative width change nothing.
    const QImage before = surface.copy();
    EXPECT_TRUE(picture.Render(&painter, 40, 0, 80, 10));
    EXPECT_TRUE(picture.Render(&painter, 30, 0, 30, 10));
    EXPECT_TRUE(picture.Render(&painter, 31, 0, 30, 10));
    painter.end();
    EXPECT_EQ(surface, before);
}

TEST(PictureRenderTest, FailsWithoutSurfaceOrPicture)
{
    CPicture empty;
    QImage surface = Solid(10, 10, Qt::black);
    QPainter painter(&surface);
    EXPECT_FALSE(empty.Render(&painter, 0, 0, 10, 10));
    const QByteArray bytes = EncodedImage(Solid(4, 4, Qt::red), "bmp");
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_FALSE(picture.Render(nullptr, 0, 0, 10, 10));
}

TEST(PictureRenderTest, DrawFittedCentresASmallPictureAtItsSizeFromTheSurfaceOrigin)
{
    const QByteArray bytes = EncodedImage(Solid(100, 50, Qt::red), "bmp");
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
    QImage surface = Solid(210, 210, Qt::black);
    QPainter painter(&surface);
    // Only the width and height of the given rectangle count: (51, 76)-(151, 126).
    ASSERT_TRUE(picture.DrawFitted(&painter, 5, 5, 205, 205));
    painter.end();
    EXPECT_EQ(surface.pixel(51, 76), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(150, 125), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(50, 76), QColor(Qt::black).rgb());
    EXPECT_EQ(surface.pixel(151, 125), QColor(Qt::black).rgb());
    EXPECT_EQ(surface.pixel(51, 126), QColor(Qt::black).rgb());
}

TEST(PictureDisplayCopyTest, KeepsOneCopyOfTheDisplaySizeAndTheNaturalSize)
{
    struct Case {
        const char* format;
        QSize natural;
    };
    const Case cases[] = {
        {"jpeg", QSize(2400, 1600)},  // decoded through the decoder's own scaling
        {"bmp", QSize(900, 700)},     // decoded whole, scaled once
        {"bmp", QSize(100, 60)},      // smaller than the area: scaled up once
    };
    const QSize display(320, 233);
    for (const Case& c : cases) {
        const QByteArray bytes = EncodedImage(Halves(c.natural.width(), c.natural.height()), c.format, 90);
        CPicture picture;
        ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), display));
        EXPECT_TRUE(picture.Loaded());
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), c.natural) << c.format;
        EXPECT_EQ(picture.Image().size(), display) << c.format;
        EXPECT_TRUE(Near(picture.Image().pixel(10, 100), Qt::red, 24)) << c.format;
        EXPECT_TRUE(Near(picture.Image().pixel(310, 100), Qt::blue, 24)) << c.format;
    }
}

// Pictures that decoded before keep decoding the same, progressive ones included.
TEST(PictureJpegLimitTest, OrdinaryJpegsDecodeAsTheDecoderAlone)
{
    const QImage source = Halves(320, 200);
    for (const bool progressive : {false, true}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(85);
        writer.setProgressiveScanWrite(progressive);
        ASSERT_TRUE(writer.write(source));
        CPicture picture;
        ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
        EXPECT_TRUE(picture.Loaded()) << progressive;
        EXPECT_EQ(picture.Image(), QImage::fromData(bytes, "jpeg")) << progressive;
    }
}

// A scan can take a dozen bytes and each one has the decoder walk the picture again: more
// than 500 scans and the picture is refused before decoding, as bytes that are no picture.
TEST(PictureJpegLimitTest, RefusesProgressivePicturesOfMoreThan500Scans)
{
    for (const int acScans : {499, 500, 5000}) {
        const QByteArray bytes = GreyProgressiveJpeg(16, 16, acScans);
        CPicture picture;
        ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), QSize(8, 8)));
        const bool within = acScans + 1 <= 500;
        EXPECT_EQ(picture.Loaded(), within) << acScans;
        if (within) {
            EXPECT_TRUE(Near(picture.Image().pixel(4, 4), QColor(128, 128, 128), 2));
        } else {
            EXPECT_EQ(picture.Width(), 0);
            EXPECT_TRUE(picture.Image().isNull());
        }
    }
}

// A progressive picture's coefficients are all kept at full size, whatever the output
// scale: a 30,000 x 30,000 one would take 1.8 GB. Its frame header alone refuses it.
TEST(PictureJpegLimitTest, RefusesProgressivePicturesWhoseCoefficientsPassTheBound)
{
    struct Case {
        int side;
        bool loaded;
    };
    for (const Case c : {Case{2000, true}, Case{30000, false}}) {
        const QByteArray bytes = GreyProgressiveJpeg(c.side, c.side, 0, false);
        for (const QSize display : {QSize(), QSize(320, 240)}) {
            CPicture picture;
            ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), display));
            EXPECT_EQ(picture.Loaded(), c.loaded) << c.side;
            EXPECT_EQ(picture.Width(), c.loaded ? c.side : 0);
        }
    }
}

}  // namespace
}  // namespace zelba
