// EMF records: 32-bit little-endian fields, explicit object indices, and bitmaps and
// texts reached through offsets from the record's start.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "show/metafile/decoder.h"
#include "show/windows1252.h"

namespace zelba::metafile {
namespace {

// Record type numbers, as stored in the first 32-bit field of each record. Types that Decode's
// switch does not name fall to its default case and are skipped.
enum : std::uint32_t {
    kHeader = 1, kPolyBezier = 2, kPolygon = 3, kPolyline = 4, kPolyBezierTo = 5,
    kPolylineTo = 6, kPolyPolyline = 7, kPolyPolygon = 8, kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10, kSetViewportExtEx = 11, kSetViewportOrgEx = 12, kEof = 14,
    kSetPixelV = 15, kSetMapMode = 17, kSetBkMode = 18, kSetPolyFillMode = 19, kSetRop2 = 20,
    kSetTextAlign = 22, kSetTextColor = 24, kSetBkColor = 25, kOffsetClipRgn = 26,
    kMoveToEx = 27, kExcludeClipRect = 29, kIntersectClipRect = 30,
    kScaleViewportExtEx = 31, kScaleWindowExtEx = 32, kSaveDc = 33, kRestoreDc = 34,
    kSetWorldTransform = 35, kModifyWorldTransform = 36, kSelectObject = 37, kCreatePen = 38,
    kCreateBrushIndirect = 39, kDeleteObject = 40, kEllipse = 42, kRectangle = 43,
    kRoundRect = 44, kArc = 45, kChord = 46, kPie = 47, kCreatePalette = 49, kLineTo = 54,
    kArcTo = 55, kSetArcDirection = 57, kBeginPath = 59, kEndPath = 60, kCloseFigure = 61,
    kFillPath = 62, kStrokeAndFillPath = 63, kStrokePath = 64, kSelectClipPath = 67,
    kAbortPath = 68, kFillRgn = 71, kFrameRgn = 72, kPaintRgn = 74, kExtSelectClipRgn = 75,
    kBitBlt = 76, kStretchBlt = 77, kSetDiBitsToDevice = 80, kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82, kExtTextOutA = 83, kExtTextOutW = 84, kPolyBezier16 = 85,
    kPolygon16 = 86, kPolyline16 = 87, kPolyBezierTo16 = 88, kPolylineTo16 = 89,
    kPolyPolyline16 = 90, kPolyPolygon16 = 91, kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94, kExtCreatePen = 95,
};

// The raster operation that copies the source unchanged. It is stored for bitmap records that
// carry no raster operation of their own.
constexpr std::int32_t kRopSrcCopy = 0x00CC0020;
// The value in the low four bits of a pen's style meaning that a dash array follows in the record.
constexpr std::uint32_t kUserStylePen = 7;
// The clip combine mode tested when a select-clip record has no region data.
constexpr std::int32_t kRgnCopy = 5;

// Turns one record at a time into commands on the sink. Decode points r_ at the record, and every
// helper reads its fields relative to the record's start through that pointer. The helpers are
// therefore only meaningful during a Decode call.
class EmfDecoder {
public:
    explicit EmfDecoder(CommandSink& sink) : sink_(sink) {}
    void Decode(std::uint32_t type, const ByteView& r);

private:
    // Points and rectangles are signed 32-bit fields. A read past the record returns zero and sets
    // the record's overrun flag.
    Point PointAt(std::size_t at) const { return Point{r_->I32(at), r_->I32(at + 4)}; }
    Rect RectAt(std::size_t at) const
    {
        return Rect{r_->I32(at), r_->I32(at + 4), r_->I32(at + 8), r_->I32(at + 12)};
    }
    bool ReadPoints(Command& command, std::size_t at, std::uint64_t count, bool small);
    void Poly(Op op, bool small);
    void PolyPoly(Op op, bool small);
    void Create(std::shared_ptr<Object> object);
    // Accepts a stock object index (kStockObject or above), or a slot from 1 up to, but not
    // including, objectSlots. Slot 0 never passes.
    bool ValidIndex(std::uint32_t index) const
    {
        return index >= kStockObject || (index >= 1 && index < sink_.File().objectSlots);
    }
    bool ReadRegion(Region& region, std::size_t at, std::uint32_t size);
    std::shared_ptr<const Bitmap> ReadBitmap(std::size_t bmiAt, std::size_t bmiSizeAt,
                                             std::size_t bitsAt, std::size_t bitsSizeAt);
    void Text(bool wide);

    CommandSink& sink_;
    // Set by Decode before any helper runs.
    const ByteView* r_ = nullptr;
};

// Reads count points starting at offset at, each point two 16-bit or two 32-bit signed values, and
// charges one work unit a point. The count-by-size test comes first, so count * each cannot
// overflow: a count of 0x40000000 in a 100-byte record fails at once. On failure no points are
// read and the caller adds nothing.
bool EmfDecoder::ReadPoints(Command& command, std::size_t at, std::uint64_t count, bool small)
{
    const std::size_t each = small ? 4 : 8;
    if (count > r_->Size() / each || !r_->Has(at, count * each) || !sink_.Spend(count)) {
        return false;
    }
    command.points.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 16-bit coordinate pairs sit at 4-byte steps and are widened to the Point fields.
        command.points[i] = small ? Point{r_->I16(at + 4 * i), r_->I16(at + 4 * i + 2)}
                                  : PointAt(at + 8 * i);
    }
    return true;
}

// Single polylines, polygons and beziers share one layout: the point count at 24 and the points
// from 28. The command is built aside and appended only when every point was read, so a bad record
// leaves no half-filled command.
void EmfDecoder::Poly(Op op, bool small)
{
    Command command;
    command.op = op;
    if (ReadPoints(command, 28, r_->U32(24), small) && !r_->Overrun()) {
        sink_.Add(op) = std::move(command);
    }
}

// Reads the polygon count at 24, the total point count at 28 and one count a polygon from 32, then
// all the points after those counts. The per-polygon counts must add up exactly to the total, or
// nothing is added: counts 3 and 4 need a total of 7. A count above the int32 range is stored
// clamped, but its points cannot fit the record, so ReadPoints refuses it.
void EmfDecoder::PolyPoly(Op op, bool small)
{
    const std::uint32_t polygons = r_->U32(24);
    const std::uint32_t total = r_->U32(28);
    // The polygon cap and the Has test run before the loop, so every count read below lies inside
    // the record. One work unit is charged per polygon.
    if (r_->Overrun() || polygons > kMaxPolygons || !r_->Has(32, std::size_t{polygons} * 4) ||
        !sink_.Spend(polygons)) {
        return;
    }
    Command command;
    command.op = op;
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint32_t count = r_->U32(32 + 4 * std::size_t{i});
        command.counts.push_back(static_cast<std::int32_t>(std::min<std::uint32_t>(count, 0x7FFFFFFF)));
        sum += count;
    }
    if (sum != total) {
        return;
    }
    if (ReadPoints(command, 32 + std::size_t{polygons} * 4, total, small)) {
        sink_.Add(op) = std::move(command);
    }
}

// Object-creating records carry their slot index at offset 8. An overrun, slot 0 or a slot at or
// beyond objectSlots drops the object without adding a command.
void EmfDecoder::Create(std::shared_ptr<Object> object)
{
    const std::uint32_t index = r_->U32(8);
    if (r_->Overrun() || index == 0 || index >= sink_.File().objectSlots) {
        return;
    }
    Command& command = sink_.Add(Op::CreateObject);
    command.index = index;
    command.object = std::move(object);
}

// Takes size bytes at offset at as the region data, reads the rectangle count at its offset 8, and
// reads the rectangles from offset 32, four 32-bit fields each; a count of 2 needs at least 64
// bytes. A size that does not fit marks the record overrun through Sub, and that stops the
// decoding of the file.
bool EmfDecoder::ReadRegion(Region& region, std::size_t at, std::uint32_t size)
{
    // A region data header of 32 bytes (size, type, count, bytes, bounds), then rectangles.
    const ByteView data = r_->Sub(at, size);
    const std::uint32_t count = data.U32(8);
    if (data.Overrun() || count > kMaxRegionRects || !data.Has(32, std::size_t{count} * 16) ||
        !sink_.Spend(count)) {
        return false;
    }
    region.rects.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t p = 32 + 16 * std::size_t{i};
        region.rects[i] = Rect{data.I32(p), data.I32(p + 4), data.I32(p + 8), data.I32(p + 12)};
    }
    return true;
}

// Each argument is the record offset of a field: the info header's offset, its size, the pixel
// bytes' offset and their size, all measured from the record's start. Testing with Has before
// calling Sub means a bad offset only loses this bitmap and does not mark the record overrun.
// DecodeDib does the rest.
std::shared_ptr<const Bitmap> EmfDecoder::ReadBitmap(std::size_t bmiAt, std::size_t bmiSizeAt,
                                                     std::size_t bitsAt, std::size_t bitsSizeAt)
{
    const std::uint32_t bmiOffset = r_->U32(bmiAt);
    const std::uint32_t bmiSize = r_->U32(bmiSizeAt);
    const std::uint32_t bitsOffset = r_->U32(bitsAt);
    const std::uint32_t bitsSize = r_->U32(bitsSizeAt);
    if (r_->Overrun() || bmiSize == 0 || !r_->Has(bmiOffset, bmiSize) || !r_->Has(bitsOffset, bitsSize)) {
        return nullptr;
    }
    return DecodeDib(r_->Sub(bmiOffset, bmiSize), r_->Sub(bitsOffset, bitsSize), sink_);
}

// Reads the text's fixed fields, converts its characters to UTF-8 and keeps the per-character
// advances when they are present. One work unit is charged per character before the command is
// added.
void EmfDecoder::Text(bool wide)
{
    // The text's reference point, length and offsets follow the bounds, graphics mode and
    // scales.
    const ByteView& r = *r_;
    const Point reference = PointAt(36);
    const std::uint32_t length = r.U32(44);
    const std::uint32_t textOffset = r.U32(48);
    const std::uint32_t options = r.U32(52);
    const Rect rect = RectAt(56);
    const std::uint32_t dxOffset = r.U32(72);
    const std::size_t unit = wide ? 2 : 1;
    // The length is capped before it is multiplied by the unit size, and the whole text must lie
    // within the record.
    if (r.Overrun() || length > kMaxTextLength || !r.Has(textOffset, std::size_t{length} * unit) ||
        !sink_.Spend(length)) {
        return;
    }
    Command& command = sink_.Add(Op::Text);
    command.point = reference;
    // The options word is stored in a bit for bit.
    command.a = static_cast<std::int32_t>(options);
    command.rect = rect;
    if (wide) {
        std::u16string units(length, u'\0');
        for (std::uint32_t i = 0; i < length; ++i) {
            units[i] = r.U16(textOffset + 2 * std::size_t{i});
        }
        // To UTF-8; a lone surrogate becomes the replacement character, one unit as before.
        std::string& out = command.text;
        for (std::size_t i = 0; i < units.size(); ++i) {
            char32_t c = units[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] <= 0xDFFF) {
                // The units D83D DE00 combine to 0x1F600, which the branches below encode as F0 9F
                // 98 80.
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                c = 0xFFFD;
            }
            // Below 0x80 a code point takes one byte, below 0x800 two bytes, below 0x10000 three,
            // and above that four; U+00E9 becomes C3 A9.
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                out.push_back(static_cast<char>(0xE0 | (c >> 12)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                out.push_back(static_cast<char>(0xF0 | (c >> 18)));
                out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
    } else {
        // 8-bit text is read as Windows-1252. The Has test above keeps all length bytes inside the
        // record.
        command.text = Windows1252ToUtf8(
            std::string_view(reinterpret_cast<const char*>(r.Data() + textOffset), length));
    }
    // The advances are optional. An offset of 0, an empty text or an array that runs past the
    // record leaves counts empty; the text itself is still kept.
    if (dxOffset != 0 && length > 0 && r.Has(dxOffset, std::size_t{length} * 4)) {
        command.counts.resize(length);
        for (std::uint32_t i = 0; i < length; ++i) {
            command.counts[i] = r.I32(dxOffset + 4 * std::size_t{i});
        }
    }
}

// Dispatches on the record type. Fixed-layout records test the record size first, so a short one
// is skipped quietly. Object, selection and region records read first and test the overrun flag
// instead, so a short one of those stops the decoding of the whole file.
void EmfDecoder::Decode(std::uint32_t type, const ByteView& r)
{
    r_ = &r;
    // Most cases add their command at once; polylines, bitmaps and text build theirs aside and
    // append it only when it is complete.
    auto add = [&](Op op) -> Command& { return sink_.Add(op); };
    switch (type) {
    case kPolyBezier: Poly(Op::PolyBezier, false); return;
    case kPolygon: Poly(Op::Polygon, false); return;
    case kPolyline: Poly(Op::Polyline, false); return;
    case kPolyBezierTo: Poly(Op::PolyBezierTo, false); return;
    case kPolylineTo: Poly(Op::PolylineTo, false); return;
    case kPolyBezier16: Poly(Op::PolyBezier, true); return;
    case kPolygon16: Poly(Op::Polygon, true); return;
    case kPolyline16: Poly(Op::Polyline, true); return;
    case kPolyBezierTo16: Poly(Op::PolyBezierTo, true); return;
    case kPolylineTo16: Poly(Op::PolylineTo, true); return;
    case kPolyPolyline: PolyPoly(Op::PolyPolyline, false); return;
    case kPolyPolygon: PolyPoly(Op::PolyPolygon, false); return;
    case kPolyPolyline16: PolyPoly(Op::PolyPolyline, true); return;
    case kPolyPolygon16: PolyPoly(Op::PolyPolygon, true); return;
    case kSetWindowExtEx: case kSetWindowOrgEx: case kSetViewportExtEx: case kSetViewportOrgEx:
    case kMoveToEx: case kLineTo: case kOffsetClipRgn: {
        // One point at offset 8; 16 bytes covers the 8-byte record head and the point.
        if (r.Size() < 16) return;
        const Op op = type == kSetWindowExtEx     ? Op::SetWindowExt
                      : type == kSetWindowOrgEx   ? Op::SetWindowOrg
                      : type == kSetViewportExtEx ? Op::SetViewportExt
                      : type == kSetViewportOrgEx ? Op::SetViewportOrg
                      : type == kMoveToEx         ? Op::MoveTo
                      : type == kLineTo           ? Op::LineTo
                                                  : Op::OffsetClipRegion;
        add(op).point = PointAt(8);
        return;
    }
    case kSetPixelV: {
        if (r.Size() < 20) return;
        Command& c = add(Op::SetPixel);
        c.point = PointAt(8);
        c.colour = ReadColourRef(r, 16);
        return;
    }
    case kSetMapMode: case kSetBkMode: case kSetPolyFillMode: case kSetRop2: case kSetTextAlign:
    case kSetArcDirection: case kRestoreDc: case kSelectClipPath: {
        // One 32-bit value at offset 8, stored in a without interpretation.
        if (r.Size() < 12) return;
        const Op op = type == kSetMapMode        ? Op::SetMapMode
                      : type == kSetBkMode       ? Op::SetBkMode
                      : type == kSetPolyFillMode ? Op::SetPolyFillMode
                      : type == kSetRop2         ? Op::SetRop2
                      : type == kSetTextAlign    ? Op::SetTextAlign
                      : type == kRestoreDc       ? Op::RestoreDc
                      : type == kSelectClipPath  ? Op::SelectClipPath
                                                 : Op::SetArcDirection;
        add(op).a = r.I32(8);
        return;
    }
    case kSetTextColor: case kSetBkColor:
        if (r.Size() < 12) return;
        // The first three bytes at offset 8 form the colour; the fourth byte is not read.
        add(type == kSetTextColor ? Op::SetTextColor : Op::SetBkColor).colour = ReadColourRef(r, 8);
        return;
    case kExcludeClipRect: case kIntersectClipRect: case kEllipse: case kRectangle: {
        // A rectangle at offset 8, 16 bytes long, so 24 bytes in all.
        if (r.Size() < 24) return;
        const Op op = type == kExcludeClipRect     ? Op::ExcludeClipRect
                      : type == kIntersectClipRect ? Op::IntersectClipRect
                      : type == kEllipse           ? Op::Ellipse
                                                   : Op::Rectangle;
        add(op).rect = RectAt(8);
        return;
    }
    case kScaleViewportExtEx: case kScaleWindowExtEx: {
        if (r.Size() < 24) return;
        Command& c = add(type == kScaleWindowExtEx ? Op::ScaleWindowExt : Op::ScaleViewportExt);
        // Four 32-bit values, copied into a to d in record order.
        c.a = r.I32(8);
        c.b = r.I32(12);
        c.c = r.I32(16);
        c.d = r.I32(20);
        return;
    }
    // Records without parameters add a bare command and need no size test.
    case kSaveDc: add(Op::SaveDc); return;
    case kBeginPath: add(Op::BeginPath); return;
    case kEndPath: add(Op::EndPath); return;
    case kCloseFigure: add(Op::CloseFigure); return;
    case kAbortPath: add(Op::AbortPath); return;
    case kFillPath: add(Op::FillPath); return;
    case kStrokePath: add(Op::StrokePath); return;
    case kStrokeAndFillPath: add(Op::StrokeAndFillPath); return;
    case kSetWorldTransform: case kModifyWorldTransform: {
        // SetWorldTransform holds six floats after the head, 32 bytes in all; ModifyWorldTransform
        // adds a mode word, 36 bytes in all.
        if (r.Size() < (type == kSetWorldTransform ? 32u : 36u)) return;
        Transform t{r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28)};
        // A NaN or infinite element drops the whole record, so no command carries an unusable
        // matrix.
        for (float v : {t.m11, t.m12, t.m21, t.m22, t.dx, t.dy}) {
            if (!std::isfinite(v)) return;
        }
        Command& c = add(type == kSetWorldTransform ? Op::SetWorldTransform : Op::ModifyWorldTransform);
        c.transform = t;
        // For a plain set, a holds 4, the EMF modify mode that replaces the transform.
        c.a = type == kSetWorldTransform ? 4 : r.I32(32);
        return;
    }
    case kSelectObject: case kDeleteObject: {
        const std::uint32_t index = r.U32(8);
        // The index may name a stock object or a created slot; one that fails ValidIndex drops the
        // record.
        if (r.Overrun() || !ValidIndex(index)) return;
        add(type == kSelectObject ? Op::SelectObject : Op::DeleteObject).index = index;
        return;
    }
    case kRoundRect: {
        if (r.Size() < 32) return;
        Command& c = add(Op::RoundRect);
        c.rect = RectAt(8);
        c.a = r.I32(24);
        c.b = r.I32(28);
        return;
    }
    case kArc: case kChord: case kPie: case kArcTo: {
        // A rectangle at offset 8, then the two points at 24 and 32.
        if (r.Size() < 40) return;
        Command& c = add(type == kArc ? Op::Arc : type == kChord ? Op::Chord : type == kPie ? Op::Pie : Op::ArcTo);
        c.rect = RectAt(8);
        c.point = PointAt(24);
        c.point2 = PointAt(32);
        return;
    }
    case kCreatePen: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Pen;
        // Style at 12, width at 16 and colour at 24; the width's second coordinate, at 20, is not
        // read.
        object->pen.style = r.U32(12);
        object->pen.width = r.I32(16);
        object->pen.colour = ReadColourRef(r, 24);
        if (r.Overrun()) return;
        Create(object);
        return;
    }
    case kExtCreatePen: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Pen;
        object->pen.style = r.U32(28);
        // The width is unsigned in the record and is clamped to the int32 maximum, so a huge value
        // cannot turn negative.
        object->pen.width = static_cast<std::int32_t>(std::min<std::uint32_t>(r.U32(32), 0x7FFFFFFF));
        object->pen.colour = ReadColourRef(r, 40);
        const std::uint32_t dashCount = r.U32(48);
        if (r.Overrun()) return;
        // Dash lengths are kept only for user-styled pens with at most kMaxDashes entries that fit
        // in the record. Any other pen is still created, just without dashes.
        if ((object->pen.style & 0x0F) == kUserStylePen && dashCount <= Pen::kMaxDashes &&
            r.Has(52, std::size_t{4} * dashCount)) {
            for (std::uint32_t i = 0; i < dashCount; ++i) {
                object->pen.dashes.push_back(r.U32(52 + std::size_t{4} * i));
            }
        }
        Create(object);
        return;
    }
    case kCreateBrushIndirect: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Brush;
        const std::uint32_t style = r.U32(12);
        // Style 1 is null and 2 is hatched; every other value, patterns included, becomes solid.
        object->brush.style = style == 1 ? BrushStyle::Null : style == 2 ? BrushStyle::Hatched : BrushStyle::Solid;
        object->brush.colour = ReadColourRef(r, 16);
        object->brush.hatch = r.U32(20);
        if (r.Overrun()) return;
        Create(object);
        return;
    }
    case kCreateDibPatternBrushPt: case kCreateMonoBrush: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Brush;
        object->brush.style = BrushStyle::Pattern;
        // The info header offset and size and the pixel offset and size are the fields at 16, 20,
        // 24 and 28.
        object->brush.pattern = ReadBitmap(16, 20, 24, 28);
        // An unreadable pattern turns the object into a mid-grey solid brush, so the slot still
        // receives a brush.
        if (!object->brush.pattern) {
            object->brush.style = BrushStyle::Solid;
            object->brush.colour = Colour{128, 128, 128};
        }
        Create(object);
        return;
    }
    case kExtCreateFontIndirectW: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Font;
        Font& font = object->font;
        // Fields at their LOGFONTW offsets; the orientation at 24 and the fields from 36 to 39 are
        // not read.
        font.height = r.I32(12);
        font.width = r.I32(16);
        font.escapement = r.I32(20);
        font.weight = r.I32(28);
        font.italic = r.U8(32) != 0;
        font.underline = r.U8(33) != 0;
        font.strikeOut = r.U8(34) != 0;
        font.charSet = r.U8(35);
        // At most 32 UTF-16 units, ending at the first zero unit. Units from 0x80 to 0xFF go
        // through the Windows-1252 conversion.
        for (std::size_t i = 0; i < 32; ++i) {
            const std::uint16_t c = r.U16(40 + 2 * i);
            if (c == 0) break;
            // Face names are matched by the font system; non-Latin-1 letters are kept as ?.
            font.face.append(c < 0x80 ? std::string(1, static_cast<char>(c))
                                      : Windows1252ToUtf8(std::string(1, c < 0x100 ? static_cast<char>(c) : '?')));
        }
        if (r.Overrun()) return;
        Create(object);
        return;
    }
    // Palette contents are not read; an empty palette object still fills the slot.
    case kCreatePalette: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Palette;
        Create(object);
        return;
    }
    case kExtSelectClipRgn: {
        // The region data size at 8, the mode at 12 and the region data from 16. The command's b
        // records whether region data was present.
        const std::uint32_t size = r.U32(8);
        const std::int32_t mode = r.I32(12);
        if (r.Overrun()) return;
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Region;
        // Without region data only the copy mode means something: no clipping.
        if (!(size == 0 && mode == kRgnCopy) && !ReadRegion(object->region, 16, size)) return;
        Command& c = add(Op::SelectClipRegion);
        c.object = object;
        c.a = mode;
        c.b = size == 0 ? 0 : 1;
        return;
    }
    case kFillRgn: case kPaintRgn: case kFrameRgn: {
        const std::uint32_t size = r.U32(24);
        const std::uint32_t brush = type == kPaintRgn ? 0 : r.U32(28);
        // The region size is at 24. FillRgn and FrameRgn hold a brush index at 28, and FrameRgn
        // also a frame width and height that are not read, so the region data starts at 28, 32 or
        // 40.
        const std::size_t dataAt = type == kPaintRgn ? 28 : type == kFillRgn ? 32 : 40;
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Region;
        if (r.Overrun() || (type != kPaintRgn && !ValidIndex(brush)) || !ReadRegion(object->region, dataAt, size)) return;
        Command& c = add(type == kFillRgn ? Op::FillRegion : type == kPaintRgn ? Op::PaintRegion : Op::FrameRegion);
        c.object = object;
        // For PaintRgn the index is 0, which names no brush.
        c.index = brush;
        return;
    }
    case kBitBlt: case kStretchBlt: {
        // BitBlt needs 100 bytes, through its pixel-size field; StretchBlt adds the source width
        // and height at 100 and 104.
        if (r.Size() < (type == kBitBlt ? 100u : 108u)) return;
        Command command;
        command.op = Op::Bitmap;
        command.rect = RectAt(24);  // x, y, width, height
        command.a = r.I32(40);
        // The source position comes from 44; it takes the destination's width and height unless
        // StretchBlt supplies its own.
        command.source = Rect{r.I32(44), r.I32(48), command.rect.right, command.rect.bottom};
        if (type == kStretchBlt) {
            command.source.right = r.I32(100);
            command.source.bottom = r.I32(104);
        }
        // A zero info header size means the record has no source bitmap, and the command is added
        // without one. A bitmap that is present but unreadable drops the record.
        if (r.U32(88) != 0) {
            command.bitmap = ReadBitmap(84, 88, 92, 96);
            if (!command.bitmap) return;
        }
        sink_.Add(Op::Bitmap) = std::move(command);
        return;
    }
    case kStretchDiBits: case kSetDiBitsToDevice: {
        if (r.Size() < (type == kStretchDiBits ? 80u : 76u)) return;
        Command command;
        command.op = Op::Bitmap;
        // The source rectangle at 32 fills all four fields. For SetDIBitsToDevice, the destination
        // takes its width and height from it and the copy operation is assumed.
        command.source = RectAt(32);  // x, y, width, height
        const bool stretch = type == kStretchDiBits;
        command.rect = Rect{r.I32(24), r.I32(28), stretch ? r.I32(72) : command.source.right,
                            stretch ? r.I32(76) : command.source.bottom};
        command.a = stretch ? r.I32(68) : kRopSrcCopy;
        command.bitmap = ReadBitmap(48, 52, 56, 60);
        // Without a readable bitmap these records have nothing to draw and are dropped.
        if (!command.bitmap) return;
        sink_.Add(Op::Bitmap) = std::move(command);
        return;
    }
    case kExtTextOutA: case kExtTextOutW:
        // 76 bytes covers every fixed field that Text reads, since the advances offset ends at 76.
        if (r.Size() < 76) return;
        Text(type == kExtTextOutW);
        return;
    default:
        // Comments (including EMF+ drawing, whose records are drawn again as EMF records),
        // escapes and device-specific records are ignored.
        return;
    }
}

}  // namespace

// Walks the records by their size fields from the start of the file, charging one work unit a
// record and handing each one except the header to the decoder. Ending exactly at the last byte
// without an EOF record does not count as cut short. Leftover bytes, a bad size, a record past the
// end or an overrun inside a record mark the file truncated.
void DecodeEmfRecords(ByteView file, CommandSink& sink)
{
    EmfDecoder decoder(sink);
    std::size_t at = 0;
    while (true) {
        if (!file.Has(at, 8)) {
            sink.File().truncated = at != file.Size();
            return;
        }
        const std::uint32_t type = file.U32(at);
        const std::uint32_t size = file.U32(at + 4);
        // 8 bytes is the smallest record, the head alone. Requiring a multiple of 4 keeps every
        // record start 4-aligned, so a size of 10 stops the walk.
        if (size < 8 || size % 4 != 0 || !file.Has(at, size)) {
            sink.File().truncated = true;
            return;
        }
        // EOF ends the walk normally; any bytes after it are ignored without marking the file.
        if (type == kEof) {
            return;
        }
        // Charging before decoding means no record is decoded once the budget is gone; Spend then
        // marks the file cut short.
        if (!sink.Spend(1)) {
            return;
        }
        // The header record is counted but yields no command.
        if (type != kHeader) {
            const ByteView record = file.Sub(at, size);
            decoder.Decode(type, record);
            // An overrun means the record was shorter than its type needs; decoding stops there
            // and the file is marked cut short.
            if (record.Overrun()) {
                sink.File().truncated = true;
                return;
            }
        }
        // Stops as soon as a record has used up the last of the budget, even though its own Spend
        // succeeded.
        if (sink.Exhausted()) {
            return;
        }
        // The size was checked to lie within the file, so advancing by it never passes the end.
        at += size;
    }
}

}  // namespace zelba::metafile
