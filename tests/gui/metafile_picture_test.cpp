// Metafile pictures drawn through CPicture: each drawing family checked by its pixels,
// sizes, crisp stretching, and hostile files that must end as no picture or be skipped.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <string>
#include <vector>

#include "show/gui/picture.h"
#include "support/metafile_builder.h"

namespace zelba {
namespace {

using testing::ByteWriter;
using testing::EmfBuilder;
using testing::PackedDib;
using testing::WmfBuilder;

constexpr std::uint32_t kRed = 0x0000FF;  // colour values: red in the lowest byte
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr int kNullPen = 5;

CPicture Load(const std::vector<std::uint8_t>& bytes, QSize displaySize = QSize())
{
    CPicture picture;
    EXPECT_TRUE(picture.LoadFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), displaySize));
    return picture;
}

QImage Draw(CPicture& picture, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(picture.Render(&painter, 0, 0, width, height));
    painter.end();
    return image;
}

QImage DrawBytes(const std::vector<std::uint8_t>& bytes, int width = 100, int height = 100)
{
    CPicture picture = Load(bytes);
    EXPECT_TRUE(picture.Loaded());
    return Draw(picture, width, height);
}

// A 100 x 100 placeable WMF (96 units per inch: one unit one pixel) whose records follow
// a red brush and no pen (objects 0 and 1).
WmfBuilder RedNoPen()
{
    WmfBuilder b;
    b.Brush(0, kRed).Select(0).Pen(kNullPen, 0, 0).Select(1);
    return b;
}

std::vector<std::uint8_t> Placeable100(const WmfBuilder& b) { return b.Build(8, 96, 0, 0, 100, 100); }

// An EMF whose reference device has one pixel per logical unit and a 100 x 100 frame.
std::vector<std::uint8_t> Emf100(const EmfBuilder& b) { return b.Build(0, 0, 2540, 2540, 8, 1000, 254); }

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

constexpr QRgb kRedPixel = 0xFF0000;
constexpr QRgb kBluePixel = 0x0000FF;
constexpr QRgb kWhitePixel = 0xFFFFFF;

struct PixelCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<std::pair<QPoint, QRgb>> expected;
};

TEST(MetafilePicture, EachDrawingFamilyLandsWhereTheMappingSays)
{
    const auto dib24 = PackedDib(2, 24, {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}});
    const auto dib1 = PackedDib(2, 1, {{0, 1}}, {0xFF0000, 0x00FFFF});
    const std::vector<std::pair<int, int>> twiceRound = {{10, 10}, {90, 10}, {90, 90}, {10, 90},
                                                         {10, 10}, {90, 10}, {90, 90}, {10, 90}};
    const PixelCase cases[] = {
        {"rectangle", Placeable100(RedNoPen().Rectangle(10, 10, 50, 50)),
         {{{10, 10}, kRedPixel}, {{49, 49}, kRedPixel}, {{50, 50}, kWhitePixel}, {{9, 30}, kWhitePixel}}},
        {"bounding box not at the origin", RedNoPen().Rectangle(110, 210, 150, 250).Build(8, 96, 100, 200, 200, 300),
         {{{10, 10}, kRedPixel}, {{49, 49}, kRedPixel}, {{51, 51}, kWhitePixel}}},
        {"window set by the file", Placeable100(RedNoPen().WindowOrg(0, 0).WindowExt(10, 10).Rectangle(5, 0, 10, 10)),
         {{{75, 50}, kRedPixel}, {{25, 50}, kWhitePixel}}},
        {"alternate fill leaves a twice-wound polygon empty", Placeable100(RedNoPen().PolyFill(1).Polygon(twiceRound)),
         {{{50, 50}, kWhitePixel}}},
        {"winding fill fills it", Placeable100(RedNoPen().PolyFill(2).Polygon(twiceRound)), {{{50, 50}, kRedPixel}}},
        {"ellipse", Placeable100(RedNoPen().Ellipse(20, 20, 80, 80)),
         {{{50, 50}, kRedPixel}, {{50, 22}, kRedPixel}, {{23, 23}, kWhitePixel}, {{77, 77}, kWhitePixel}}},
        {"clip rectangle", Placeable100(RedNoPen().IntersectClip(0, 0, 50, 100).Rectangle(0, 0, 100, 100)),
         {{{25, 50}, kRedPixel}, {{75, 50}, kWhitePixel}}},
        {"restored state brings the saved brush back",
         Placeable100(WmfBuilder().Brush(0, kBlue).Select(0).Pen(kNullPen, 0, 0).Select(1).SaveDc().Brush(0, kRed)
                          .Select(2).RestoreDc(-1).Rectangle(0, 0, 100, 100)),
         {{{50, 50}, kBluePixel}}},
        {"restored clipping", Placeable100(RedNoPen().SaveDc().IntersectClip(0, 0, 10, 10).RestoreDc(1).Rectangle(0, 0, 100, 100)),
         {{{50, 50}, kRedPixel}}},
        {"24-bit bitmap", Placeable100(WmfBuilder().StretchDib(0, 0, 100, 100, dib24, 2, 2)),
         {{{25, 25}, kRedPixel}, {{75, 25}, 0x00FF00}, {{25, 75}, kBluePixel}, {{75, 75}, kWhitePixel}}},
        {"1-bit bitmap", Placeable100(WmfBuilder().StretchDib(0, 0, 100, 100, dib1, 2, 1)),
         {{{25, 50}, kRedPixel}, {{75, 50}, 0x00FFFF}}},
        {"blackness", Placeable100(WmfBuilder().Record(0x061D, {0x0042, 0x0000, 50, 50, 0, 0})),
         {{{25, 25}, 0}, {{75, 75}, kWhitePixel}}},
        {"EMF rectangle", Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Select(0x80000008).Rectangle(10, 10, 50, 50)),
         {{{10, 10}, kRedPixel}, {{49, 49}, kRedPixel}, {{50, 50}, kWhitePixel}}},
        {"EMF world transform",
         Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Select(0x80000008).WorldTransform(1, 0, 0, 1, 50, 0)
                    .Rectangle(0, 0, 20, 20)),
         {{{60, 10}, kRedPixel}, {{10, 10}, kWhitePixel}}},
        {"EMF anisotropic mapping",
         Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Select(0x80000008).MapMode(8).WindowExt(1000, 1000)
                    .ViewportExt(100, 100).Rectangle(100, 100, 500, 500)),
         {{{11, 11}, kRedPixel}, {{48, 48}, kRedPixel}, {{52, 52}, kWhitePixel}, {{8, 8}, kWhitePixel}}},
        {"EMF metric mapping turns y upward",
         Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Select(0x80000008).MapMode(2).Rectangle(0, 0, 127, -127)),
         {{{25, 25}, kRedPixel}, {{75, 75}, kWhitePixel}}},
        {"EMF hatched brush on its background",
         Emf100(EmfBuilder().Brush(1, 2, kRed, 0).Select(1).Select(0x80000008).Rectangle(0, 0, 100, 100)),
         {}},
        {"EMF path filled",
         Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Record(59, {}).Poly(86, {{0, 0}, {60, 0}, {60, 60}, {0, 60}})
                    .Record(60, {}).Record(62, {0, 0, 0, 0})),
         {{{30, 30}, kRedPixel}, {{80, 80}, kWhitePixel}}},
        {"EMF clip path",
         Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Select(0x80000008).Record(59, {}).Ellipse(0, 0, 100, 100)
                    .Record(60, {}).Record(67, {5}).Rectangle(0, 0, 100, 100)),
         {{{50, 50}, kRedPixel}, {{2, 2}, kWhitePixel}}},
        {"DIB pattern brush",
         Placeable100(WmfBuilder().Raw(0x0142, [&] {
             ByteWriter p;
             p.U16(5).U16(0).Bytes(PackedDib(1, 24, {{0xFF0000}}));
             return p.Data();
         }()).Select(0).Pen(kNullPen, 0, 0).Select(1).Rectangle(0, 0, 50, 100)),
         {{{25, 50}, kRedPixel}, {{75, 50}, kWhitePixel}}},
        {"bitmap and-ed onto blue gives black",
         Placeable100(WmfBuilder().Brush(0, kBlue).Select(0).Pen(kNullPen, 0, 0).Select(1).Rectangle(0, 0, 50, 100)
                          .StretchDib(0, 0, 100, 100, PackedDib(1, 24, {{0xFF0000}}), 1, 1, 0x008800C6)),
         {{{25, 50}, 0}, {{75, 50}, kRedPixel}}},
        {"EMF pie counter-clockwise by default",
         Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Select(0x80000008).Record(47, {0, 0, 100, 100, 100, 50, 50, 0})),
         {{{75, 25}, kRedPixel}, {{25, 75}, kWhitePixel}, {{25, 25}, kWhitePixel}}},
        {"EMF pie clockwise",
         Emf100(EmfBuilder().Brush(1, 0, kRed).Select(1).Select(0x80000008).Record(57, {2})
                    .Record(47, {0, 0, 100, 100, 100, 50, 50, 0})),
         {{{75, 25}, kWhitePixel}, {{25, 75}, kRedPixel}, {{25, 25}, kRedPixel}}},
        {"EMF 24-bit bitmap", Emf100(EmfBuilder().StretchDiBits(0, 0, 100, 100, dib24, 40, 2, 2)),
         {{{25, 25}, kRedPixel}, {{75, 75}, kWhitePixel}}},
        // A closed figure, then a figure moved to elsewhere: nothing joins the two.
        {"EMF path of two figures",
         Emf100(EmfBuilder().Pen(1, 0, 1, kRed).Select(1).Select(0x80000005).Record(59, {})
                    .Record(27, {10, 10}).Record(54, {40, 10}).Record(54, {40, 40}).Record(61, {})
                    .Record(27, {60, 60}).Record(54, {90, 60}).Record(60, {}).Record(64, {0, 0, 0, 0})),
         {{{25, 10}, kRedPixel}, {{75, 60}, kRedPixel}, {{50, 50}, kWhitePixel}}},
        // A geometric pen 4 wide with a user style of 20 on, 20 off, flat ends.
        {"EMF user-style dashes",
         Emf100(EmfBuilder().Record(95, {1, 0, 0, 0, 0, 0x10207, 4, 0, static_cast<std::int32_t>(kRed), 0, 2, 20, 20})
                    .Select(1).Record(27, {0, 50}).Record(54, {100, 50})),
         {{{10, 50}, kRedPixel}, {{30, 50}, kWhitePixel}, {{50, 50}, kRedPixel}, {{70, 50}, kWhitePixel}}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = DrawBytes(c.bytes);
        for (const auto& [point, colour] : c.expected) {
            EXPECT_EQ(Rgb(image, point.x(), point.y()), colour) << point.x() << "," << point.y();
        }
    }
}

int CountPixels(const QImage& image, QRect area, const std::function<bool(QRgb)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += match(Rgb(image, x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool Reddish(QRgb p) { return qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100; }

TEST(MetafilePicture, HatchedBrushShowsItsLinesOnTheBackground)
{
    const QImage image = DrawBytes(
        Emf100(EmfBuilder().Brush(1, 2, kRed, 0).Select(1).Select(0x80000008).Record(25, {0x00FF00}).Rectangle(0, 0, 100, 100)));
    const int red = CountPixels(image, QRect(0, 0, 100, 100), Reddish);
    const int green = CountPixels(image, QRect(0, 0, 100, 100), [](QRgb p) { return p == 0x00FF00; });
    EXPECT_GT(red, 500);
    EXPECT_GT(green, 5000);
}

TEST(MetafilePicture, TextIsDrawnInItsColourAtItsPlace)
{
    for (const bool emf : {false, true}) {
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        const auto bytes = emf ? Emf100(EmfBuilder().Font(1, -40, u"DejaVu Sans").Select(1).Record(24, {kRed})
                                            .Record(18, {1}).TextOutW(10, 10, u"MMM"))
                               : Placeable100(WmfBuilder().Font(-40, "DejaVu Sans").Select(0).TextColour(kRed).BkMode(1)
                                                  .TextOut(10, 10, "MMM"));
        const QImage image = DrawBytes(bytes);
        EXPECT_GT(CountPixels(image, QRect(10, 10, 80, 40), Reddish), 100);
        EXPECT_EQ(CountPixels(image, QRect(0, 60, 100, 40), Reddish), 0);
        EXPECT_EQ(CountPixels(image, QRect(0, 0, 100, 8), Reddish), 0);
    }
}

TEST(MetafilePicture, TextAlignmentMovesTheText)
{
    // Right-aligned at x 90: ink ends near 90; centred at 50: ink on both sides of 50.
    auto ink = [](int align, int x) {
        const QImage image = DrawBytes(Placeable100(WmfBuilder().Font(-30, "DejaVu Sans").Select(0).TextColour(kRed).BkMode(1)
                                                        .Record(0x012E, {align}).TextOut(x, 50, "MM")));
        int left = 100;
        int right = -1;
        for (int px = 0; px < 100; ++px) {
            if (CountPixels(image, QRect(px, 0, 1, 100), Reddish) > 0) {
                left = std::min(left, px);
                right = std::max(right, px);
            }
        }
        return std::pair{left, right};
    };
    const auto [rightLeft, rightRight] = ink(2 | 24, 90);
    EXPECT_LE(rightRight, 91);
    EXPECT_GE(rightRight, 80);
    const auto [centreLeft, centreRight] = ink(6 | 24, 50);
    EXPECT_LT(centreLeft, 45);
    EXPECT_GT(centreRight, 55);
    const auto [baseTop, unused] = ink(0, 10);
    EXPECT_GE(baseTop, 9);
    (void)unused;
}

TEST(MetafilePicture, StretchedThreeTimesALineStaysAboutOnePixelWide)
{
    CPicture picture = Load(Placeable100(WmfBuilder().Pen(0, 0, 0).Select(0).Record(0x0214, {50, 0}).Record(0x0213, {50, 100})));
    const QImage image = Draw(picture, 300, 300);
    const int dark = CountPixels(image, QRect(150, 140, 1, 20), [](QRgb p) { return qRed(p) < 128; });
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, 2);
}

TEST(MetafilePicture, SizesDisplayCopyAndFittedDrawing)
{
    const auto bytes = RedNoPen().Rectangle(0, 0, 1440, 720).Build(8, 1440, 0, 0, 1440, 720);  // 96 x 48 pixels
    CPicture natural = Load(bytes);
    EXPECT_TRUE(natural.Loaded());
    EXPECT_EQ(natural.Width(), 96);
    EXPECT_EQ(natural.Height(), 48);
    EXPECT_TRUE(natural.Image().isNull());
    ASSERT_NE(natural.Metafile(), nullptr);

    CPicture display = Load(bytes, QSize(64, 48));
    EXPECT_TRUE(display.Loaded());
    EXPECT_EQ(display.Width(), 96);
    ASSERT_EQ(display.Image().size(), QSize(64, 48));
    EXPECT_EQ(Rgb(display.Image(), 32, 24), kRedPixel);
    // The shared copy draws from the same parsed file.
    CPicture copy = natural.SharedCopy();
    EXPECT_EQ(copy.Metafile(), natural.Metafile());

    // Fitted into 300 x 300: its own size, centred, with the one-pixel margin.
    QImage canvas(300, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    EXPECT_TRUE(natural.DrawFitted(&painter, 0, 0, 300, 300));
    painter.end();
    const PictureRectangle r = FittedRectangle(300, 300, 1, 96, 48);
    EXPECT_EQ(Rgb(canvas, r.left + 1, r.top + 1), kRedPixel);
    EXPECT_EQ(Rgb(canvas, r.right - 2, r.bottom - 2), kRedPixel);
    EXPECT_EQ(Rgb(canvas, r.left - 2, r.top), kWhitePixel);
    EXPECT_EQ(Rgb(canvas, r.right + 1, r.bottom + 1), kWhitePixel);
}

TEST(MetafilePicture, RefusedFilesLoadAsNoPicture)
{
    // A good picture whose last record is cut off, or whose rectangle record says it is
    // longer than the file.
    std::vector<std::uint8_t> cut = Placeable100(RedNoPen().Rectangle(0, 0, 50, 50));
    cut.resize(cut.size() - 10);
    std::vector<std::uint8_t> overlong = Emf100(EmfBuilder().Rectangle(0, 0, 50, 50));
    overlong[88 + 4] = 0x40;
    EmfBuilder flood;
    for (int i = 0; i < 150000; ++i) {
        flood.Rectangle(0, 0, i % 100, i % 100);
    }
    const std::vector<std::uint8_t> cases[] = {
        WmfBuilder().Rectangle(0, 0, 1, 1).Build(),
        WmfBuilder().Build(8, 0, 0, 0, 100, 100),
        EmfBuilder().Build(0, 0, 100, 100, 8, 0, 0),
        EmfBuilder().Build(0, 0, 0, 0),
        cut,
        overlong,
        Emf100(flood),  // past the work budget
    };
    for (const auto& bytes : cases) {
        CPicture picture = Load(bytes, QSize(64, 48));
        EXPECT_FALSE(picture.Loaded());
        EXPECT_EQ(picture.Width(), 0);
        EXPECT_EQ(picture.DataSize(), bytes.size());
    }
}

// Crafted files that parse: drawing them must neither crash nor run away.
TEST(MetafilePicture, HostileFilesDrawWithinBounds)
{
    WmfBuilder saveStorm = RedNoPen();
    for (int i = 0; i < 20000; ++i) saveStorm.SaveDc();
    for (int i = 0; i < 300; ++i) saveStorm.RestoreDc(-1000).RestoreDc(30000).RestoreDc(0);
    saveStorm.Rectangle(0, 0, 100, 100);
    WmfBuilder fills = RedNoPen();
    for (int i = 0; i < 30000; ++i) fills.Rectangle(-32768, -32768, 32767, 32767);
    EmfBuilder transforms;
    transforms.Brush(1, 0, kRed).Select(1).WorldTransform(1e30f, 0, 0, 1e30f, 0, 0).Rectangle(0, 0, 1, 1)
        .WorldTransform(0, 0, 0, 0, 0, 0).Rectangle(0, 0, 1, 1)
        .WorldTransform(1e-30f, 0, 0, 1e-30f, 0, 0).Rectangle(0, 0, 1, 1)
        .MapMode(8).WindowExt(0, 0).ViewportExt(1, 1).WindowExt(1, 1).ViewportExt(32767, 32767)
        .Record(32, {0, 0, 0, 0}).Record(31, {1, 0, 1, 0}).Pen(2, 2, 100000, 0).Select(2).Rectangle(-1000, -1000, 1000, 1000)
        .Pen(3, 1, 0, 0).Select(3).Poly(87, {{-30000, -30000}, {30000, 30000}, {-30000, 30000}})
        .Font(4, -2000000000, u"x").Select(4).TextOutW(0, 0, u"huge");
    const std::vector<std::uint8_t> cases[] = {
        Placeable100(saveStorm),
        Placeable100(fills),
        Placeable100(WmfBuilder().WindowExt(0, 0).Rectangle(0, 0, 10, 10).Record(0x0410, {0, 0, 0, 0})),
        Emf100(transforms),
    };
    for (const auto& bytes : cases) {
        CPicture picture = Load(bytes, QSize(64, 48));
        EXPECT_TRUE(picture.Loaded());
        Draw(picture, 640, 480);
        CPicture vector = Load(bytes);
        Draw(vector, 640, 480);
    }
    EXPECT_EQ(Rgb(DrawBytes(Placeable100(saveStorm)), 50, 50), kRedPixel);
}

}  // namespace
}  // namespace zelba
