// Metafiles made by real drawing programs, drawn by us and compared with an independent
// renderer's drawing of the same file (tests/fixtures/metafiles/references.txt lists them
// with their natural size and tolerances).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "show/gui/picture.h"

namespace zelba {
namespace {

const QString kFolder = QStringLiteral(ZELBA_SOURCE_DIR "/tests/fixtures/metafiles/");

struct ReferenceRow {
    QString file;
    QString reference;
    int width = 0;
    int height = 0;
    QString renderer;
    double maxMean = 0;
    double maxShare = 0;
    bool pending = true;
};

std::vector<ReferenceRow> ReadManifest()
{
    std::vector<ReferenceRow> rows;
    QFile manifest(kFolder + QStringLiteral("references.txt"));
    EXPECT_TRUE(manifest.open(QIODevice::ReadOnly)) << "references.txt";
    const QStringList lines = QString::fromUtf8(manifest.readAll()).split(u'\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) {
            continue;
        }
        const QStringList f = trimmed.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(f.size(), 8) << trimmed.toStdString();
        if (f.size() != 8) {
            continue;
        }
        EXPECT_TRUE(f[7] == QLatin1String("pending") || f[7] == QLatin1String("active")) << f[7].toStdString();
        rows.push_back({f[0], f[1], f[2].toInt(), f[3].toInt(), f[4], f[5].toDouble(), f[6].toDouble(),
                        f[7] == QLatin1String("pending")});
    }
    EXPECT_GE(rows.size(), 6u);
    return rows;
}

QByteArray ReadFixture(const QString& name)
{
    QFile file(kFolder + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QImage OnWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

int Rounded(std::int64_t numerator, std::int64_t denominator)
{
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

std::int32_t Signed32(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
}

std::int16_t Signed16(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

// The natural size at 96 pixels per inch, read straight from the header: a placeable WMF's
// bounding box over its units per inch, an EMF's frame in hundredths of a millimetre.
QSize NaturalSizeFromHeader(const QByteArray& b)
{
    if (b.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)) && b.size() >= 22) {
        const int width = std::abs(Signed16(b, 10) - Signed16(b, 6));
        const int height = std::abs(Signed16(b, 12) - Signed16(b, 8));
        const int unitsPerInch = static_cast<std::uint16_t>(Signed16(b, 14));
        return unitsPerInch == 0 ? QSize() : QSize(Rounded(width * 96LL, unitsPerInch), Rounded(height * 96LL, unitsPerInch));
    }
    if (b.size() >= 88 && Signed32(b, 0) == 1 && b.mid(40, 4) == " EMF") {
        const std::int64_t width = static_cast<std::int64_t>(Signed32(b, 32)) - Signed32(b, 24);
        const std::int64_t height = static_cast<std::int64_t>(Signed32(b, 36)) - Signed32(b, 28);
        return QSize(Rounded(width * 96, 2540), Rounded(height * 96, 2540));
    }
    return {};
}

struct Difference {
    double mean = 0;   // mean absolute difference per channel, 0-255
    double share = 0;  // share of pixels off by more than 64 in any channel
};

Difference Compare(const QImage& ours, const QImage& reference)
{
    std::int64_t total = 0;
    std::int64_t off = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            const int dr = std::abs(qRed(a[x]) - qRed(b[x]));
            const int dg = std::abs(qGreen(a[x]) - qGreen(b[x]));
            const int db = std::abs(qBlue(a[x]) - qBlue(b[x]));
            total += dr + dg + db;
            off += std::max({dr, dg, db}) > 64 ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(ours.width()) * ours.height();
    return {static_cast<double>(total) / (3 * pixels), static_cast<double>(off) / pixels};
}

QImage Reference(const ReferenceRow& row)
{
    QImage reference(kFolder + row.reference);
    EXPECT_FALSE(reference.isNull()) << row.reference.toStdString();
    return OnWhite(reference);
}

TEST(MetafileReferenceTest, EachHeaderGivesTheRecordedNaturalSizeAndTheReferenceHasIt)
{
    for (const ReferenceRow& row : ReadManifest()) {
        const std::string name = row.file.toStdString();
        EXPECT_EQ(NaturalSizeFromHeader(ReadFixture(row.file)), QSize(row.width, row.height)) << name;
        EXPECT_EQ(Reference(row).size(), QSize(row.width, row.height)) << name;
    }
}

// A tolerance that a blank white picture would meet would let a renderer that draws
// nothing pass: every row's limits must lie well below the blank picture's difference
// (half of it for the mean, two thirds for the share).
TEST(MetafileReferenceTest, TolerancesRejectAPictureThatDrawsNothing)
{
    for (const ReferenceRow& row : ReadManifest()) {
        const QImage reference = Reference(row);
        QImage blank(reference.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        const Difference d = Compare(blank, reference);
        EXPECT_GT(d.mean, 2 * row.maxMean) << row.file.toStdString();
        EXPECT_GT(d.share, 1.5 * row.maxShare) << row.file.toStdString();
    }
}

TEST(MetafileReferenceTest, OurRenderingMatchesTheIndependentRenderer)
{
    QStringList pending;
    for (const ReferenceRow& row : ReadManifest()) {
        if (row.pending) {
            pending << row.file;
            continue;
        }
        const std::string name = row.file.toStdString();
        const QByteArray bytes = ReadFixture(row.file);
        CPicture picture;
        ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()))) << name;
        ASSERT_TRUE(picture.Loaded()) << name;
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(row.width, row.height)) << name;
        QImage ours(row.width, row.height, QImage::Format_RGB32);
        ours.fill(Qt::white);
        QPainter painter(&ours);
        painter.setRenderHint(QPainter::Antialiasing);
        ASSERT_TRUE(picture.Render(&painter, 0, 0, row.width, row.height)) << name;
        painter.end();
        const Difference d = Compare(ours, Reference(row));
        std::printf("%s: mean difference %.2f, share off by more than 64 %.4f (against %s)\n", name.c_str(),
                    d.mean, d.share, row.renderer.toUtf8().constData());
        EXPECT_LE(d.mean, row.maxMean) << name;
        EXPECT_LE(d.share, row.maxShare) << name;
    }
    // The compared rows decide the outcome; a pending row is only named, so that a
    // passing comparison is not reported as skipped.
    if (!pending.isEmpty()) {
        std::printf("rows marked pending, not compared: %s\n",
                    pending.join(QStringLiteral(", ")).toUtf8().constData());
    }
}


// Where a rendering puts its ink (dark pixels, text and lines), away from the border.
struct Ink {
    QRect box;
    int pixels = 0;
};

Ink InkOf(const QImage& image)
{
    Ink ink;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::min({qRed(p), qGreen(p), qBlue(p)}) < 128) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
        }
    }
    return ink;
}

// The pending WMF text row has no usable reference, but the producer wrote the same
// drawing as an EMF too. Glyph edges a pixel apart defeat a per-pixel comparison, so the
// two renderings are compared by where their text lies and how much ink it has. A wrong
// alignment moves the text by its ascent, a wrong height interpretation changes its size.
TEST(MetafileReferenceTest, TheWmfTextLiesWhereItsEmfTwinPutsIt)
{
    auto render = [](const QString& file) {
        const QByteArray bytes = ReadFixture(file);
        CPicture picture;
        EXPECT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
        QImage image(228, 68, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.Render(&painter, 0, 0, image.width(), image.height());
        return image;
    };
    const Ink wmf = InkOf(render(QStringLiteral("text_libreoffice.wmf")));
    const Ink emf = InkOf(render(QStringLiteral("text_libreoffice.emf")));
    std::printf("ink: wmf (%d,%d)-(%d,%d) %d px; emf (%d,%d)-(%d,%d) %d px\n", wmf.box.left(), wmf.box.top(),
                wmf.box.right(), wmf.box.bottom(), wmf.pixels, emf.box.left(), emf.box.top(), emf.box.right(),
                emf.box.bottom(), emf.pixels);
    ASSERT_GT(emf.pixels, 500);
    EXPECT_LE(std::abs(wmf.box.left() - emf.box.left()), 2);
    EXPECT_LE(std::abs(wmf.box.top() - emf.box.top()), 2);
    EXPECT_LE(std::abs(wmf.box.right() - emf.box.right()), 6);
    EXPECT_LE(std::abs(wmf.box.bottom() - emf.box.bottom()), 4);
    // Texts drawn whole are hinted darker than texts placed letter by letter at the
    // advances the EMF gives.
    EXPECT_NEAR(wmf.pixels, emf.pixels, emf.pixels * 0.3);
}

// Shown on a sheet of another shape, an EMF is stretched as a whole: its texts grow with
// the picture in each direction, rather than taking the height's scale for their letters
// and the width's for their places (which piles the letters onto each other).
TEST(MetafileReferenceTest, AnEmfStretchedOutOfProportionStretchesItsText)
{
    const QByteArray bytes = ReadFixture(QStringLiteral("text_libreoffice.emf"));
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromMemory(bytes.constData(), static_cast<std::uint32_t>(bytes.size())));
    auto inkAt = [&](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        picture.Render(&painter, 0, 0, width, height);
        painter.end();
        return InkOf(image).box;
    };
    const QRect natural = inkAt(228, 68);
    const QRect stretched = inkAt(2 * 228, 8 * 68);
    ASSERT_FALSE(natural.isEmpty());
    EXPECT_NEAR(stretched.width(), 2.0 * natural.width(), 0.04 * 2 * natural.width());
    EXPECT_NEAR(stretched.height(), 8.0 * natural.height(), 0.04 * 8 * natural.height());
}

}  // namespace
}  // namespace zelba
