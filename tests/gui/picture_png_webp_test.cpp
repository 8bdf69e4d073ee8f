// PNG and WebP pictures: decoded by content at their pixel size, alpha drawn over what is
// below, and a PNG too big for the reader's allocation limit streamed down to a smaller
// size instead of refused.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <png.h>

#include <cstdlib>
#include <vector>

#include "show/gui/picture.h"
#include "support/encoded_image.h"

namespace zelba {
namespace {

using testing::EncodedImage;

bool Near(QRgb actual, QColor expected, int tolerance)
{
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

// Left half red, right half blue.
QImage Halves(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(Qt::red);
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

QImage Palette(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, x < width / 2 ? 0 : 1);
        }
    }
    return image;
}

void AppendPng(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data),
                                                          static_cast<qsizetype>(length));
}

void FlushNothing(png_structp) {}

// A two-colour PNG (left half red, right half blue) of any size, written row by row with a
// 1-bit palette, so even a picture of tens of millions of pixels takes a few kilobytes.
QByteArray BigHalvesPng(int width, int height, bool interlaced)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, AppendPng, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
                 PNG_COLOR_TYPE_PALETTE, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[2] = {{255, 0, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, colours, 2);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>((width + 7) / 8), 0);
    for (int x = width / 2; x < width; ++x) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<png_byte>(0x80 >> (x % 8));
    }
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

CPicture Load(const QByteArray& bytes, QSize displaySize = QSize())
{
    CPicture picture;
    EXPECT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()),
                                       displaySize));
    return picture;
}

TEST(PicturePngWebpTest, DecodesEachKindAtItsPixelSize)
{
    QImage deep = Halves(40, 20, QImage::Format_RGBA64);
    const QByteArray sixteenBit = EncodedImage(deep, "png");
    ASSERT_EQ(static_cast<unsigned char>(sixteenBit.at(24)), 16) << "the PNG is not 16-bit";
    struct Case {
        const char* name;
        QByteArray bytes;
        int tolerance;
    };
    const Case cases[] = {
        {"png", EncodedImage(Halves(40, 20, QImage::Format_RGB32), "png"), 0},
        {"palette png", EncodedImage(Palette(40, 20), "png"), 0},
        {"16-bit png", sixteenBit, 1},
        {"lossy webp", EncodedImage(Halves(40, 20, QImage::Format_RGB32), "webp", 80), 40},
        {"lossless webp", EncodedImage(Halves(40, 20, QImage::Format_RGB32), "webp", 100), 0},
    };
    for (const Case& c : cases) {
        const CPicture picture = Load(c.bytes);
        ASSERT_TRUE(picture.Loaded()) << c.name;
        EXPECT_EQ(picture.Width(), 40) << c.name;
        EXPECT_EQ(picture.Height(), 20) << c.name;
        EXPECT_TRUE(Near(picture.Image().pixel(2, 10), Qt::red, c.tolerance)) << c.name;
        EXPECT_TRUE(Near(picture.Image().pixel(37, 10), Qt::blue, c.tolerance)) << c.name;
    }
}

TEST(PicturePngWebpTest, AlphaIsDrawnOverWhatIsBelow)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(10, 0, 10, 10, QColor(255, 0, 0, 128));
    for (const char* format : {"png", "webp"}) {
        CPicture picture = Load(EncodedImage(image, format, 100));
        ASSERT_TRUE(picture.Loaded()) << format;
        QImage surface(20, 10, QImage::Format_RGB32);
        surface.fill(QColor(0, 0, 255));
        QPainter painter(&surface);
        EXPECT_TRUE(picture.Render(&painter, 0, 0, 20, 10));
        painter.end();
        EXPECT_TRUE(Near(surface.pixel(3, 5), QColor(0, 0, 255), 0)) << format;
        EXPECT_TRUE(Near(surface.pixel(15, 5), QColor(128, 0, 127), 3)) << format;
    }
}

TEST(PicturePngWebpTest, BytesThatOnlyBeginLikeAPictureLoadNothing)
{
    const QByteArray png = EncodedImage(Halves(40, 20, QImage::Format_RGB32), "png");
    const QByteArray webp = EncodedImage(Halves(40, 20, QImage::Format_RGB32), "webp", 100);
    const QByteArray cases[] = {
        QByteArray("\x89PNG\r\n\x1a\n", 8),
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x'),
        png.left(40),
        webp.left(30),
        QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16),
    };
    for (const QByteArray& bytes : cases) {
        const CPicture picture = Load(bytes);
        EXPECT_FALSE(picture.Loaded()) << bytes.left(16).toHex().constData();
        EXPECT_EQ(picture.Width(), 0);
    }
}

// 8192 x 4200 at 32 bits a pixel is just over the reader's 128 MiB.
constexpr int kBigWidth = 8192;
constexpr int kBigHeight = 4200;

TEST(PicturePngWebpTest, APngOverTheAllocationLimitIsDecodedScaledWithItsNaturalSize)
{
    ASSERT_EQ(QImageReader::allocationLimit(), 128);
    for (const bool interlaced : {false, true}) {
        const QByteArray bytes = BigHalvesPng(kBigWidth, kBigHeight, interlaced);
        ASSERT_LT(bytes.size(), 200 * 1024);
        const CPicture toDisplay = Load(bytes, QSize(64, 32));
        ASSERT_TRUE(toDisplay.Loaded()) << interlaced;
        EXPECT_EQ(toDisplay.Width(), kBigWidth);
        EXPECT_EQ(toDisplay.Height(), kBigHeight);
        EXPECT_EQ(toDisplay.Image().size(), QSize(64, 32));
        EXPECT_TRUE(Near(toDisplay.Image().pixel(0, 0), Qt::red, 0)) << interlaced;
        EXPECT_TRUE(Near(toDisplay.Image().pixel(31, 31), Qt::red, 0)) << interlaced;
        EXPECT_TRUE(Near(toDisplay.Image().pixel(32, 0), Qt::blue, 0)) << interlaced;
        EXPECT_TRUE(Near(toDisplay.Image().pixel(63, 31), Qt::blue, 0)) << interlaced;

        // Without a display size the pixels kept fit well within the limit, aspect kept.
        const CPicture natural = Load(bytes);
        ASSERT_TRUE(natural.Loaded());
        EXPECT_EQ(natural.Width(), kBigWidth);
        const QSize kept = natural.Image().size();
        EXPECT_LE(static_cast<qint64>(kept.width()) * kept.height() * 4, 128LL * 1024 * 1024);
        EXPECT_GE(kept.width(), 64);
        EXPECT_NEAR(static_cast<double>(kept.width()) / kept.height(),
                    static_cast<double>(kBigWidth) / kBigHeight, 0.05);
    }
}

TEST(PicturePngWebpTest, ABigPngCutShortOrDamagedLoadsNothing)
{
    const QByteArray bytes = BigHalvesPng(kBigWidth, kBigHeight, false);
    QByteArray damaged = bytes;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);
    for (const QByteArray& broken : {bytes.left(bytes.size() / 2), bytes.left(60), damaged}) {
        const CPicture picture = Load(broken, QSize(64, 32));
        EXPECT_FALSE(picture.Loaded()) << broken.size();
        EXPECT_EQ(picture.Width(), 0);
    }
}

// The reader's allocation limit lowered for one test, so that a small WebP passes it.
class AllocationLimit {
public:
    explicit AllocationLimit(int mebibytes) : saved_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mebibytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(saved_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int saved_;
};

TEST(PicturePngWebpTest, ALossyWebpOverTheAllocationLimitIsDecodedScaledWithItsNaturalSize)
{
    // 1024 x 512 at 32 bits a pixel is 2 MiB, over a 1 MiB limit.
    const QByteArray lossy = EncodedImage(Halves(1024, 512, QImage::Format_RGB32), "webp", 90);
    const AllocationLimit limit(1);
    QByteArray copy = lossy;
    QBuffer buffer(&copy);
    ASSERT_TRUE(QImageReader(&buffer, "webp").read().isNull()) << "Qt's reader takes it whole";
    const CPicture toDisplay = Load(lossy, QSize(64, 32));
    ASSERT_TRUE(toDisplay.Loaded());
    EXPECT_EQ(toDisplay.Width(), 1024);
    EXPECT_EQ(toDisplay.Height(), 512);
    EXPECT_EQ(toDisplay.Image().size(), QSize(64, 32));
    EXPECT_TRUE(Near(toDisplay.Image().pixel(2, 16), Qt::red, 40));
    EXPECT_TRUE(Near(toDisplay.Image().pixel(61, 16), Qt::blue, 40));

    const CPicture natural = Load(lossy);
    ASSERT_TRUE(natural.Loaded());
    const QSize kept = natural.Image().size();
    EXPECT_LE(static_cast<qint64>(kept.width()) * kept.height() * 4, 1024LL * 1024);
    EXPECT_NEAR(static_cast<double>(kept.width()) / kept.height(), 2.0, 0.05);
}

TEST(PicturePngWebpTest, AWebpOverTheLimitWhoseDecoderHoldsFullPlanesLoadsNothing)
{
    QImage translucent(1024, 512, QImage::Format_ARGB32);
    translucent.fill(QColor(255, 0, 0, 128));
    const QByteArray lossless = EncodedImage(Halves(1024, 512, QImage::Format_RGB32), "webp", 100);
    const QByteArray lossyWithAlpha = EncodedImage(translucent, "webp", 90);
    QByteArray cut = EncodedImage(Halves(1024, 512, QImage::Format_RGB32), "webp", 90);
    cut.truncate(cut.size() / 2);
    const AllocationLimit limit(1);
    for (const QByteArray& bytes : {lossless, lossyWithAlpha, cut}) {
        const CPicture picture = Load(bytes, QSize(64, 32));
        EXPECT_FALSE(picture.Loaded()) << bytes.size();
        EXPECT_EQ(picture.Width(), 0);
    }
}

}  // namespace
}  // namespace zelba
