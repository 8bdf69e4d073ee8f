// CPicture: why a load gave no picture (not a picture, damaged, too large, unreadable), and
// camera-size pictures kept only at the size they are shown, exactly or fitted.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <vector>

#include "show/gui/picture.h"
#include "support/encoded_image.h"
#include "support/grey_jpeg.h"
#include "support/metafile_builder.h"

namespace zelba {
namespace {

using testing::EncodedImage;
using testing::GreyJpeg;

QByteArray FromVector(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The headers of a 24-bit BMP of width x height, with no pixels after them.
QByteArray BmpHeaderOnly(int width, int height)
{
    testing::ByteWriter w;
    w.U8('B').U8('M').U32(54).U32(0).U32(54);
    w.U32(40).I32(width).I32(height).U16(1).U16(24).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    return FromVector(w.Data());
}

CPicture Load(const QByteArray& bytes, QSize display = QSize(), DisplayFit fit = DisplayFit::kExact)
{
    CPicture picture;
    EXPECT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), display, fit));
    return picture;
}

TEST(PictureFaultTest, EachFailureSaysWhyAndAPictureSaysNothing)
{
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray wmf = FromVector(testing::WmfBuilder().Rectangle(0, 0, 50, 50).Build(8, 1440, 0, 0, 100, 100));
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureFault fault;
    } const cases[] = {
        {"a picture", EncodedImage(red, "bmp"), PictureFault::kNone},
        {"a metafile", wmf, PictureFault::kNone},
        {"text", QByteArray("Dear author, this is a letter."), PictureFault::kNotAPicture},
        {"nothing", QByteArray(), PictureFault::kNotAPicture},
        {"a JPEG cut after its start", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00junk", 16), PictureFault::kDamaged},
        {"a PNG with junk chunks", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x'), PictureFault::kDamaged},
        {"a GIF without frames", QByteArray("GIF89a\x01\x00\x01\x00", 10), PictureFault::kDamaged},
        {"a metafile cut inside a record", wmf.left(wmf.size() - 10), PictureFault::kDamaged},
        {"a BMP of 10000 x 10000", BmpHeaderOnly(10000, 10000), PictureFault::kTooLarge},
        {"a progressive JPEG of 30000 x 30000", GreyJpeg(30000, 30000, {true, 0, false}), PictureFault::kTooLarge},
    };
    for (const Case& c : cases) {
        for (const QSize display : {QSize(), QSize(140, 105)}) {
            const CPicture picture = Load(c.bytes, display);
            EXPECT_EQ(picture.Fault(), c.fault) << c.name;
            EXPECT_EQ(picture.Loaded(), c.fault == PictureFault::kNone) << c.name;
        }
    }
}

TEST(PictureFaultTest, AFileThatCannotBeReadIsSaidSoAndAGoodLoadClearsTheFault)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CPicture picture;
    EXPECT_FALSE(picture.LoadFromFile(folder.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_EQ(picture.Fault(), PictureFault::kUnreadable);
    EXPECT_FALSE(picture.LoadFromFile(folder.path()));
    EXPECT_EQ(picture.Fault(), PictureFault::kUnreadable);

    const QString junk = folder.filePath(QStringLiteral("junk.jpg"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    EXPECT_FALSE(picture.LoadFromFile(junk));
    EXPECT_EQ(picture.Fault(), PictureFault::kNotAPicture);

    const QString grey = folder.filePath(QStringLiteral("grey.jpg"));
    QFile good(grey);
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(GreyJpeg(64, 48));
    good.close();
    EXPECT_TRUE(picture.LoadFromFile(grey));
    EXPECT_EQ(picture.Fault(), PictureFault::kNone);
}

// 8000 x 6000 at 32 bits a pixel is 183 MiB, over the reader's 128 MiB: whole, such a
// camera picture cannot be decoded; for the size it is shown at, it can.
TEST(PictureFaultTest, ACameraPictureIsKeptOnlyAtTheSizeItIsShown)
{
    ASSERT_EQ(QImageReader::allocationLimit(), 128);
    const QByteArray camera = GreyJpeg(8000, 6000);
    ASSERT_LT(camera.size(), 400 * 1024);

    const CPicture whole = Load(camera);
    EXPECT_FALSE(whole.Loaded());
    EXPECT_EQ(whole.Fault(), PictureFault::kTooLarge);

    struct Case {
        QSize natural;
        QSize display;
        DisplayFit fit;
        QSize kept;
    } const cases[] = {
        {QSize(8000, 6000), QSize(140, 105), DisplayFit::kExact, QSize(140, 105)},
        {QSize(8000, 6000), QSize(638, 466), DisplayFit::kExact, QSize(638, 466)},
        {QSize(8000, 6000), QSize(480, 300), DisplayFit::kWithin, QSize(400, 300)},
        {QSize(9000, 3000), QSize(480, 300), DisplayFit::kWithin, QSize(480, 160)},
        {QSize(200, 100), QSize(480, 300), DisplayFit::kWithin, QSize(200, 100)},
    };
    for (const Case& c : cases) {
        const CPicture shown = Load(GreyJpeg(c.natural.width(), c.natural.height()), c.display, c.fit);
        ASSERT_TRUE(shown.Loaded()) << c.natural.width();
        EXPECT_EQ(shown.Fault(), PictureFault::kNone);
        EXPECT_EQ(QSize(shown.Width(), shown.Height()), c.natural);
        EXPECT_EQ(shown.Image().size(), c.kept) << c.natural.width() << " in " << c.display.width();
        EXPECT_NEAR(qGray(shown.Image().pixel(c.kept.width() / 2, c.kept.height() / 2)), 128, 2);
    }

    // A metafile fitted within keeps its aspect too.
    // 14400 x 7200 twips at 1440 a inch: 960 x 480 pixels.
    const QByteArray wmf =
        FromVector(testing::WmfBuilder().Rectangle(0, 0, 50, 50).Build(8, 1440, 0, 0, 14400, 7200));
    const CPicture metafile = Load(wmf, QSize(480, 300), DisplayFit::kWithin);
    ASSERT_TRUE(metafile.Loaded());
    EXPECT_EQ(metafile.Image().size(), QSize(480, 240));
}

}  // namespace
}  // namespace zelba
