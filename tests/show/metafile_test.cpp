// The metafile parser: recognition, natural sizes, record decoding and hostile input.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "show/metafile/metafile.h"
#include "support/metafile_builder.h"

namespace zelba::metafile {
namespace {

using testing::ByteWriter;
using testing::EmfBuilder;
using testing::PackedDib;
using testing::WmfBuilder;

// Parses the whole vector. A null result means the bytes were refused as a whole.
std::shared_ptr<const Metafile> Parse(const std::vector<std::uint8_t>& bytes)
{
    return ParseMetafile(bytes.data(), bytes.size());
}

// Returns pointers into file.commands for one op, in file order. They stay valid as long as the
// file they point into.
std::vector<const Command*> Find(const Metafile& file, Op op)
{
    std::vector<const Command*> found;
    for (const Command& c : file.commands) {
        if (c.op == op) found.push_back(&c);
    }
    return found;
}

struct SizeCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Kind kind;
    int width;
    int height;
};

TEST(MetafileParser, NaturalSizeComesFromTheHeaderAt96PixelsPerInch)
{
    // A placeable file scales its box by units per inch to 96 pixels, so 1440 units at 1440 per
    // inch give 96 and 720 give 48. The offset box measures 2540 by 1270 from its corner. In the
    // rounding case, 1005 units at 1000 per inch is 96.48, which gives 96, and 10 units is 0.96,
    // which gives 1. EMF frames count hundredths of a millimetre, so 5080 by 2540 is 192 by 96. A
    // plain WMF keeps its first window extent and ignores the later one.
    const SizeCase cases[] = {
        {"placeable, 1440 per inch", WmfBuilder().Rectangle(0, 0, 10, 10).Build(8, 1440, 0, 0, 1440, 720),
         Kind::PlaceableWmf, 96, 48},
        {"placeable, 2540 per inch, offset box", WmfBuilder().Build(8, 2540, 100, 200, 2640, 1470),
         Kind::PlaceableWmf, 96, 48},
        {"placeable, rounds to nearest", WmfBuilder().Build(8, 1000, 0, 0, 1005, 10), Kind::PlaceableWmf, 96, 1},
        {"EMF frame in hundredths of a millimetre", EmfBuilder().Build(0, 0, 2540, 1270), Kind::Emf, 96, 48},
        {"EMF frame not at the origin", EmfBuilder().Build(1000, 1000, 6080, 3540), Kind::Emf, 192, 96},
        {"plain WMF takes its window extent", WmfBuilder().WindowOrg(5, 5).WindowExt(200, 100).WindowExt(7, 7).Build(),
         Kind::Wmf, 200, 100},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecogniseMetafile(c.bytes.data(), c.bytes.size()), c.kind);
        const auto file = Parse(c.bytes);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->kind, c.kind);
        EXPECT_EQ(file->width, c.width);
        EXPECT_EQ(file->height, c.height);
    }
}

TEST(MetafileParser, AcceptsAWrongPlaceableChecksumButNotesIt)
{
    // The final Build argument writes a correct or a wrong checksum. A wrong checksum only clears
    // checksumMatches, and the size is still read.
    const auto good = Parse(WmfBuilder().Build(8, 1440, 0, 0, 1440, 1440, true));
    const auto bad = Parse(WmfBuilder().Build(8, 1440, 0, 0, 1440, 1440, false));
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(good->checksumMatches);
    EXPECT_FALSE(bad->checksumMatches);
    EXPECT_EQ(bad->width, 96);
}

TEST(MetafileParser, RefusesWhatIsNoMetafileOrHasNoSize)
{
    std::vector<std::uint8_t> emfWithoutDevice = EmfBuilder().Build(0, 0, 100, 100, 8, 0, 0);
    std::vector<std::uint8_t> emfSignatureWrong = EmfBuilder().Build(0, 0, 100, 100);
    // Byte 41 lies inside the EMF signature, and changing it makes the parser refuse the file.
    emfSignatureWrong[41] = 'X';
    std::vector<std::uint8_t> wmfVersionWrong = WmfBuilder().WindowExt(10, 10).Build();
    // Byte 4 of a plain WMF belongs to its version field, and an unknown version refuses the file.
    wmfVersionWrong[4] = 0x07;
    // The refused inputs are empty bytes, another format, the placeable key without its header,
    // and files whose size would come out as zero.
    const std::vector<std::uint8_t> cases[] = {
        {},
        {'B', 'M', 0, 0},
        {0xD7, 0xCD, 0xC6, 0x9A},                              // placeable key alone
        WmfBuilder().Rectangle(0, 0, 1, 1).Build(),            // plain WMF without window extent
        WmfBuilder().WindowExt(0, 50).Build(),                 // extent 0
        WmfBuilder().Build(8, 0, 0, 0, 100, 100),              // placeable with 0 units per inch
        WmfBuilder().Build(8, 1440, 0, 0, 0, 100),             // empty bounding box
        EmfBuilder().Build(0, 0, 0, 100),                      // empty frame
        emfWithoutDevice,
        emfSignatureWrong,
        wmfVersionWrong,
    };
    for (const auto& bytes : cases) {
        EXPECT_EQ(Parse(bytes), nullptr) << bytes.size();
    }
    EXPECT_EQ(ParseMetafile(nullptr, 0), nullptr);
}

TEST(MetafileParser, DecodesWmfParametersStoredLastFirst)
{
    // WMF records store their parameters last first. The arc's raw words 8, 7, 6, 5, 40, 30, 2, 1
    // read back as the rect 1, 2, 30, 40, then the point 5, 6, then the point 7, 8.
    const auto file = Parse(WmfBuilder()
                                .WindowExt(100, 100)
                                .Rectangle(1, 2, 30, 40)
                                .Record(0x0817, {8, 7, 6, 5, 40, 30, 2, 1})  // arc
                                .Polygon({{1, 2}, {3, 4}, {5, 6}})
                                .TextOut(9, 8, "\xe9t\xe9")
                                .Build());
    ASSERT_NE(file, nullptr);
    const auto rects = Find(*file, Op::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->rect, (Rect{1, 2, 30, 40}));
    const auto arcs = Find(*file, Op::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->rect, (Rect{1, 2, 30, 40}));
    EXPECT_EQ(arcs[0]->point, (Point{5, 6}));
    EXPECT_EQ(arcs[0]->point2, (Point{7, 8}));
    const auto polygons = Find(*file, Op::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->points, (std::vector<Point>{{1, 2}, {3, 4}, {5, 6}}));
    const auto texts = Find(*file, Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->point, (Point{9, 8}));
    EXPECT_EQ(texts[0]->text, "\xc3\xa9t\xc3\xa9");  // Windows-1252 to UTF-8
    EXPECT_FALSE(file->truncated);
}

TEST(MetafileParser, ExtendedTextKeepsItsRectangleAndAdvances)
{
    // Both records store y 20 before x 10 and the character count before a 16-bit field. The
    // record whose field is 2 also carries the rectangle 1, 2, 3, 4, its text padded to an even
    // length, and one advance per character. The record whose field is 0 carries neither the
    // rectangle nor advances.
    ByteWriter opaque;
    opaque.I16(20).I16(10).I16(3).U16(2).I16(1).I16(2).I16(3).I16(4).Text("abc").PadTo(2).I16(7).I16(8).I16(9);
    ByteWriter plain;
    plain.I16(20).I16(10).I16(2).U16(0).Text("ab");
    const auto file = Parse(WmfBuilder().WindowExt(10, 10).Raw(0x0A32, opaque.Data()).Raw(0x0A32, plain.Data()).Build());
    ASSERT_NE(file, nullptr);
    const auto texts = Find(*file, Op::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->point, (Point{10, 20}));
    EXPECT_EQ(texts[0]->rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(texts[0]->text, "abc");
    EXPECT_EQ(texts[0]->counts, (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(texts[1]->text, "ab");
    EXPECT_TRUE(texts[1]->counts.empty());
}

TEST(MetafileParser, WmfObjectsTakeTheLowestFreeSlotWithinTheHeaderCount)
{
    // Build(3) gives 3 object slots. The two brushes and the pen fill slots 0, 1 and 2. Deleting 1
    // frees it, so the next brush reuses slot 1, and the brush after that finds no free slot and
    // creates nothing, which leaves 4 creates. Selecting 7 lies outside the table and is dropped.
    const auto file = Parse(WmfBuilder()
                                .WindowExt(10, 10)
                                .Brush(0, 0x0000FF)
                                .Brush(0, 0x00FF00)
                                .Pen(0, 1, 0)
                                .Delete(1)
                                .Brush(0, 0xFF0000)  // takes slot 1 again
                                .Brush(0, 0xFFFFFF)  // no slot left of 3
                                .Select(7)           // out of range
                                .Select(2)
                                .Build(3));
    ASSERT_NE(file, nullptr);
    const auto creates = Find(*file, Op::CreateObject);
    ASSERT_EQ(creates.size(), 4u);
    EXPECT_EQ(creates[3]->index, 1u);
    EXPECT_EQ(creates[3]->object->brush.colour, (Colour{0, 0, 255}));
    const auto selects = Find(*file, Op::SelectObject);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0]->index, 2u);
}

TEST(MetafileParser, DecodesEmfRecordsAndBitmaps)
{
    // Two bitmaps are built: a 2 x 2 24-bit DIB and a 9 x 1 one-bit DIB with a black and white
    // palette. The one-bit pixels alternate between the two palette entries. Pixels come out as
    // 0xAARRGGBB with full alpha, top row first.
    const auto dib = PackedDib(2, 24, {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}});
    const auto mono = PackedDib(9, 1, {{1, 0, 1, 0, 1, 0, 1, 0, 1}}, {0x000000, 0xFFFFFF});
    // Record 86 keeps negative coordinates. The UTF-16 text is converted to UTF-8, which turns the
    // euro sign into three bytes.
    const auto file = Parse(EmfBuilder()
                                .Poly(86, {{1, 2}, {-3, 4}, {5, -6}})
                                .StretchDiBits(0, 0, 10, 10, dib, 40, 2, 2)
                                .StretchDiBits(0, 0, 10, 10, mono, 48, 9, 1)
                                .TextOutW(3, 4, u"A\u20ac")
                                .Build(0, 0, 1000, 1000));
    ASSERT_NE(file, nullptr);
    const auto polygons = Find(*file, Op::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->points, (std::vector<Point>{{1, 2}, {-3, 4}, {5, -6}}));
    const auto bitmaps = Find(*file, Op::Bitmap);
    ASSERT_EQ(bitmaps.size(), 2u);
    const Bitmap& colour = *bitmaps[0]->bitmap;
    ASSERT_EQ(colour.pixels.size(), 4u);
    EXPECT_EQ(colour.pixels[0], 0xFFFF0000u);  // top-left red
    EXPECT_EQ(colour.pixels[3], 0xFFFFFFFFu);
    const Bitmap& bits = *bitmaps[1]->bitmap;
    ASSERT_EQ(bits.pixels.size(), 9u);
    EXPECT_EQ(bits.pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(bits.pixels[1], 0xFF000000u);
    EXPECT_EQ(bits.pixels[8], 0xFFFFFFFFu);
    const auto texts = Find(*file, Op::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "A\xe2\x82\xac");
}

// Hostile files: each is either refused as a whole or its bad record is skipped, and
// nothing is read outside the bytes.
TEST(MetafileParser, HostileRecordsAreSkippedOrEndTheFile)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Op absent;
        bool truncated;
    };
    // Cuts the plain WMF's 6-byte end record, so the tail bytes become its last records.
    auto wmfWith = [](std::vector<std::uint8_t> tail) {
        auto bytes = WmfBuilder().WindowExt(10, 10).Build();
        bytes.resize(bytes.size() - 6);  // no end record
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    ByteWriter hugePolygon;
    // The polygon count 0xFFFF is followed by only one point.
    hugePolygon.U16(0xFFFF).I16(1).I16(1);
    ByteWriter hugeDib;
    // A 100000 x 100000 bitmap header, wider than the side limit.
    hugeDib.U32(40).I32(100000).I32(100000).U16(1).U16(24).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    ByteWriter wideDib;  // within the side limit, but its rows are not in the record
    wideDib.U32(40).I32(16000).I32(16000).U16(1).U16(32).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    ByteWriter emfHugeCount;
    // A point count of 0x40000000, far beyond the bytes the record holds.
    emfHugeCount.I32(0).I32(0).I32(0).I32(0).U32(0x40000000u).I32(1).I32(1);
    ByteWriter emfTextPastEnd;
    emfTextPastEnd.I32(0).I32(0).I32(0).I32(0).U32(1).F32(1).F32(1).I32(0).I32(0).U32(5).U32(0xFFFFFFF0u).U32(0)
        .I32(0).I32(0).I32(0).I32(0).U32(0);
    ByteWriter emfPolyPoly;  // counts that do not add up to the total
    // The per-polygon counts, one of them 0xFFFFFFFF, cannot add up to the stated total of 3.
    emfPolyPoly.I32(0).I32(0).I32(0).I32(0).U32(2).U32(3).U32(2).U32(0xFFFFFFFFu).I32(0).I32(0).I32(0).I32(0);
    std::vector<std::uint8_t> emfZeroSize = EmfBuilder().Rectangle(0, 0, 1, 1).Build(0, 0, 100, 100);
    // The rectangle record starts at offset 88, right after the header. A size of 0 would never
    // advance the walk, so parsing ends there.
    emfZeroSize[88 + 4] = 0;  // the rectangle record's size
    // truncated is set only when the record frame itself cannot be walked: a zero size, a record
    // past the end, or a cut frame. A record that is merely wrong for its kind is skipped, and
    // parsing goes on.
    const Case cases[] = {
        {"WMF record of length 0", wmfWith({0, 0, 0, 0, 0x1B, 0x04}), Op::Rectangle, true},
        {"WMF record past the end", wmfWith({0x40, 0, 0, 0, 0x1B, 0x04, 1, 2}), Op::Rectangle, true},
        {"WMF truncated record frame", wmfWith({0x07, 0}), Op::Rectangle, true},
        {"WMF rectangle too short", WmfBuilder().WindowExt(10, 10).Record(0x041B, {1, 2}).Build(), Op::Rectangle, false},
        {"WMF polygon count beyond the record", WmfBuilder().WindowExt(10, 10).Raw(0x0324, hugePolygon.Data()).Build(),
         Op::Polygon, false},
        {"WMF DIB wider than the limit",
         WmfBuilder().WindowExt(10, 10).Raw(0x0F43, [&] {
             ByteWriter p;
             p.U32(0x00CC0020).U16(0).I16(1).I16(1).I16(0).I16(0).I16(1).I16(1).I16(0).I16(0).Bytes(hugeDib.Data());
             return p.Data();
         }()).Build(),
         Op::Bitmap, false},
        {"WMF DIB rows missing",
         WmfBuilder().WindowExt(10, 10).Raw(0x0F43, [&] {
             ByteWriter p;
             p.U32(0x00CC0020).U16(0).I16(1).I16(1).I16(0).I16(0).I16(1).I16(1).I16(0).I16(0).Bytes(wideDib.Data());
             return p.Data();
         }()).Build(),
         Op::Bitmap, false},
        {"WMF delete of a free slot", WmfBuilder().WindowExt(10, 10).Delete(3).Build(), Op::DeleteObject, false},
        {"EMF point count beyond the record", EmfBuilder().Record(86, emfHugeCount).Build(0, 0, 100, 100), Op::Polygon,
         false},
        {"EMF text offset past the record", EmfBuilder().Record(84, emfTextPastEnd).Build(0, 0, 100, 100), Op::Text,
         false},
        {"EMF poly-polygon counts disagree", EmfBuilder().Record(8, emfPolyPoly).Build(0, 0, 100, 100),
         Op::PolyPolygon, false},
        {"EMF object index past the table", EmfBuilder().Brush(500, 0, 0).Select(500).Build(0, 0, 100, 100, 4),
         Op::SelectObject, false},
        {"EMF record size 0", emfZeroSize, Op::Rectangle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Parse(c.bytes);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(Find(*file, c.absent).empty());
        EXPECT_EQ(file->truncated, c.truncated);
    }
}

TEST(MetafileParser, TheWorkBudgetEndsAFloodOfRecords)
{
    EmfBuilder flood;
    // 150,000 rectangles exceed the work budget. The parser stops, marks the file truncated, and
    // keeps more than half of kMaxCommands but never more than kMaxCommands.
    for (int i = 0; i < 150000; ++i) {
        flood.Rectangle(0, 0, i, i);
    }
    const auto file = Parse(flood.Build(0, 0, 100, 100));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->truncated);
    EXPECT_LE(file->commands.size(), kMaxCommands);
    EXPECT_GT(file->commands.size(), kMaxCommands / 2);
}

TEST(MetafileParser, ObjectTableIsBoundedByAFixedCap)
{
    // The header asks for 0xFFFF slots, but the table is capped at kMaxObjects. A brush at
    // kMaxObjects + 10 then falls outside the table and creates nothing.
    const auto file = Parse(EmfBuilder().Brush(kMaxObjects + 10, 0, 0).Build(0, 0, 100, 100, 0xFFFF));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->objectSlots, kMaxObjects);
    EXPECT_TRUE(Find(*file, Op::CreateObject).empty());
}

}  // namespace
}  // namespace zelba::metafile
