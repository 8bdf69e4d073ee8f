// WMF records: 16-bit coordinates, parameters mostly stored last-first, and an object
// table whose slots are taken lowest-free-first by every object-creating record.
#include <cstdint>
#include <memory>
#include <vector>

#include "show/metafile/decoder.h"
#include "show/windows1252.h"

namespace zelba::metafile {
namespace {

// The high byte of each function number is the parameter word count of the record's shortest form;
// Blit uses it to tell whether a bitmap follows.
enum : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kRealizePalette = 0x0035,
    kSetPalEntries = 0x0037,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kInvertRegion = 0x012A,
    kPaintRegion = 0x012B,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kResizePalette = 0x0139,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kOffsetClipRgn = 0x0220,
    kFillRegion = 0x0228,
    kSelectPalette = 0x0234,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kFrameRegion = 0x0429,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kEscape = 0x0626,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kSetDibToDev = 0x0D33,
    kStretchDib = 0x0F43,
};

// When either bit is set, ExtTextOut carries a rectangle of four words before its text.
constexpr std::uint32_t kEtoOpaque = 0x0002;
constexpr std::uint32_t kEtoClipped = 0x0004;

// One decoder serves a whole file. used_ mirrors the file's object table so creations get the same
// slot numbers a reader would assign. r_ points at the record under decoding and is valid only
// during Decode.
class WmfDecoder {
public:
    // The table starts with objectSlots free slots, taken from the header count clamped to
    // kMaxObjects.
    WmfDecoder(CommandSink& sink, std::uint32_t slots) : sink_(sink), used_(slots, false) {}

    // Decodes one record (`r` spans the whole record); false when it was refused.
    bool Decode(std::uint16_t function, const ByteView& r);

private:
    // The i-th signed 16-bit parameter after the 6-byte frame (a 4-byte size and a 2-byte
    // function).
    std::int32_t P(std::size_t i) const { return r_->I16(6 + 2 * i); }
    Point PointAt(std::size_t i) const { return Point{P(i + 1), P(i)}; }  // y stored first
    // Rectangles are stored bottom, right, top, left, so P(i) is the bottom and P(i + 3) the left.
    Rect RectAt(std::size_t i) const { return Rect{P(i + 3), P(i + 2), P(i + 1), P(i)}; }
    bool Points(Command& command, std::size_t offset, std::uint32_t count);
    bool CreateObject(std::shared_ptr<Object> object);
    bool Text(const ByteView& r, std::int32_t x, std::int32_t y, std::size_t textAt,
              std::uint32_t length, std::uint32_t options, Rect rect, bool advances);
    bool Blit(std::uint16_t function, const ByteView& r);
    std::shared_ptr<Object> RegionObject(const ByteView& r);

    CommandSink& sink_;
    std::vector<bool> used_;
    const ByteView* r_ = nullptr;
};

bool WmfDecoder::Points(Command& command, std::size_t offset, std::uint32_t count)
{
    // The extent is checked before the budget is spent, so an oversized count costs nothing. Each
    // point is two 16-bit words, x first, unlike the single points read by PointAt.
    if (!r_->Has(offset, std::size_t{count} * 4) || !sink_.Spend(count)) {
        return false;
    }
    command.points.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        command.points[i] = Point{r_->I16(offset + 4 * i), r_->I16(offset + 4 * i + 2)};
    }
    return true;
}

bool WmfDecoder::CreateObject(std::shared_ptr<Object> object)
{
    // The record takes a slot even when its object is of no use to drawing, so later
    // indices stay right; without a free slot the object is dropped.
    for (std::size_t slot = 0; slot < used_.size(); ++slot) {
        // The loop takes the lowest free slot, matching how deleted slots are reused by later
        // creations.
        if (!used_[slot]) {
            used_[slot] = true;
            Command& command = sink_.Add(Op::CreateObject);
            command.index = static_cast<std::uint32_t>(slot);
            command.object = std::move(object);
            return true;
        }
    }
    // With every slot taken, the record is refused and no command is added.
    return false;
}

std::shared_ptr<Object> WmfDecoder::RegionObject(const ByteView& r)
{
    auto object = std::make_shared<Object>();
    object->kind = ObjectKind::Region;
    // The scan count sits at parameter byte 14, and the scans begin 22 bytes into the parameters.
    const std::uint32_t scans = r.U16(6 + 14);
    std::size_t at = 6 + 22;
    for (std::uint32_t s = 0; s < scans && !r.Overrun(); ++s) {
        const std::uint32_t count = r.U16(at);
        const std::int32_t top = r.I16(at + 2);
        const std::int32_t bottom = r.I16(at + 4);
        // Each scan holds a count of x values, top and bottom, count/2 left-right pairs and a
        // trailing word. An odd count, a short record, the rectangle cap or an empty budget ends
        // the region with the rectangles already read.
        if (count % 2 != 0 || !r.Has(at + 6, std::size_t{count} * 2 + 2) ||
            object->region.rects.size() + count / 2 > kMaxRegionRects || !sink_.Spend(count / 2 + 1)) {
            break;
        }
        for (std::uint32_t i = 0; i < count / 2; ++i) {
            object->region.rects.push_back(
                Rect{r.I16(at + 6 + 4 * i), top, r.I16(at + 8 + 4 * i), bottom});
        }
        // Example: a scan with count 4 spans 6 + 8 + 2 = 16 bytes.
        at += 6 + std::size_t{count} * 2 + 2;
    }
    // The object is returned even when empty, so the record still takes its slot.
    return object;
}

bool WmfDecoder::Text(const ByteView& r, std::int32_t x, std::int32_t y, std::size_t textAt,
                      std::uint32_t length, std::uint32_t options, Rect rect, bool advances)
{
    // Length is in single-byte characters; text and budget are checked before any command is
    // added.
    if (length > kMaxTextLength || !r.Has(textAt, length) || !sink_.Spend(length)) {
        return false;
    }
    Command& command = sink_.Add(Op::Text);
    command.point = Point{x, y};
    command.a = static_cast<std::int32_t>(options);
    command.rect = rect;
    // Each Windows-1252 character maps to one code point in the basic plane, hence to one UTF-16
    // unit, matching one advance per byte.
    command.text = Windows1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(r.Data() + textAt), length));
    // Advances may follow an extended text, padded to a whole word.
    const std::size_t dxAt = textAt + length + (length % 2);
    // When advances are absent or short, counts stays empty and the text is still kept.
    if (advances && r.Has(dxAt, std::size_t{length} * 2) && length > 0) {
        command.counts.resize(length);
        for (std::uint32_t i = 0; i < length; ++i) {
            command.counts[i] = r.I16(dxAt + 2 * i);
        }
    }
    return true;
}

bool WmfDecoder::Blit(std::uint16_t function, const ByteView& r)
{
    // Without a bitmap, the record is its high-byte word count plus the 3-word frame. Example:
    // DibBitBlt 0x0940 is 12 words (24 bytes) bare, and any other size means a bitmap follows. The
    // bare form has one extra word, so its destination sits one parameter later.
    const bool withBitmap = r.Size() / 2 != static_cast<std::size_t>((function >> 8) + 3);
    Command command;
    command.op = Op::Bitmap;
    // The raster operation is the first two parameter words, read as one 32-bit value.
    command.a = static_cast<std::int32_t>(r.U32(6));
    std::size_t dibAt = 0;
    switch (function) {
    case kStretchDib:
        command.source = Rect{P(6), P(5), P(4), P(3)};
        command.rect = Rect{P(10), P(9), P(8), P(7)};
        // dibAt is the byte where the packed bitmap starts: 6 + 2 x 11 parameter words.
        dibAt = 28;
        break;
    case kDibStretchBlt:
        command.source = Rect{P(5), P(4), P(3), P(2)};
        command.rect = withBitmap ? Rect{P(9), P(8), P(7), P(6)} : Rect{P(10), P(9), P(8), P(7)};
        dibAt = 26;
        break;
    case kDibBitBlt:
        command.rect = withBitmap ? Rect{P(7), P(6), P(5), P(4)} : Rect{P(8), P(7), P(6), P(5)};
        // Right and bottom hold width and height here, and a bit-block copy does not scale, so the
        // source takes the destination's size.
        command.source = Rect{P(3), P(2), command.rect.right, command.rect.bottom};
        dibAt = 22;
        break;
    case kSetDibToDev:
        command.a = 0x00CC0020;  // a plain copy
        command.rect = Rect{P(9), P(8), P(6), P(5)};
        command.source = Rect{P(4), P(3), P(6), P(5)};
        dibAt = 24;
        break;
    default:  // pattern blit: a raster operation on a rectangle, no bitmap
        command.rect = Rect{P(5), P(4), P(3), P(2)};
        break;
    }
    // One Overrun test covers every parameter read above.
    if (r.Overrun()) {
        return false;
    }
    // StretchDib and SetDibToDev always carry a bitmap, PatBlt never, and the other two only when
    // the size says so.
    if (function != kPatBlt && (withBitmap || function == kStretchDib || function == kSetDibToDev)) {
        // min keeps the length from wrapping when the record is shorter than dibAt; the bitmap
        // view then has length 0 and fails to decode.
        command.bitmap = DecodePackedDib(r.Sub(dibAt, r.Size() - std::min(dibAt, r.Size())), sink_);
        if (!command.bitmap) {
            return false;
        }
    }
    // The command is built locally and added only after every check passes, so a refused record
    // leaves no partial command.
    sink_.Add(Op::Bitmap) = std::move(command);
    return true;
}

bool WmfDecoder::Decode(std::uint16_t function, const ByteView& r)
{
    r_ = &r;
    // simple adds the command at once, so each case checks the record size before calling it.
    auto simple = [&](Op op) -> Command& { return sink_.Add(op); };
    switch (function) {
    case kSaveDc:
        simple(Op::SaveDc);
        return true;
    case kRestoreDc:
        // Eight bytes are the 6-byte frame plus one parameter word.
        if (r.Size() < 8) return false;
        simple(Op::RestoreDc).a = P(0);
        return true;
    case kSetBkMode: case kSetMapMode: case kSetRop2: case kSetPolyFillMode: case kSetTextAlign: {
        if (r.Size() < 8) return false;
        const Op op = function == kSetBkMode      ? Op::SetBkMode
                      : function == kSetMapMode   ? Op::SetMapMode
                      : function == kSetRop2      ? Op::SetRop2
                      : function == kSetTextAlign ? Op::SetTextAlign
                                                  : Op::SetPolyFillMode;
        // Only the low word of the parameter is kept.
        simple(op).a = r.U16(6);
        return true;
    }
    case kSetBkColor: case kSetTextColor:
        if (r.Size() < 10) return false;
        simple(function == kSetBkColor ? Op::SetBkColor : Op::SetTextColor).colour = ReadColourRef(r, 6);
        return true;
    case kSetWindowOrg: case kSetWindowExt: case kSetViewportOrg: case kSetViewportExt:
    case kOffsetWindowOrg: case kOffsetViewportOrg: case kLineTo: case kMoveTo: case kOffsetClipRgn: {
        if (r.Size() < 10) return false;
        const Op op = function == kSetWindowOrg        ? Op::SetWindowOrg
                      : function == kSetWindowExt      ? Op::SetWindowExt
                      : function == kSetViewportOrg    ? Op::SetViewportOrg
                      : function == kSetViewportExt    ? Op::SetViewportExt
                      : function == kOffsetWindowOrg   ? Op::OffsetWindowOrg
                      : function == kOffsetViewportOrg ? Op::OffsetViewportOrg
                      : function == kLineTo            ? Op::LineTo
                      : function == kMoveTo            ? Op::MoveTo
                                                       : Op::OffsetClipRegion;
        simple(op).point = PointAt(0);
        return true;
    }
    case kScaleWindowExt: case kScaleViewportExt: {
        if (r.Size() < 14) return false;
        Command& c = simple(function == kScaleWindowExt ? Op::ScaleWindowExt : Op::ScaleViewportExt);
        c.d = P(0);  // y denominator
        c.c = P(1);  // y numerator
        c.b = P(2);  // x denominator
        c.a = P(3);  // x numerator
        return true;
    }
    case kExcludeClipRect: case kIntersectClipRect: case kEllipse: case kRectangle: {
        if (r.Size() < 14) return false;
        const Op op = function == kExcludeClipRect     ? Op::ExcludeClipRect
                      : function == kIntersectClipRect ? Op::IntersectClipRect
                      : function == kEllipse           ? Op::Ellipse
                                                       : Op::Rectangle;
        simple(op).rect = RectAt(0);
        return true;
    }
    case kRoundRect: {
        if (r.Size() < 18) return false;
        Command& c = simple(Op::RoundRect);
        // Here a takes the second stored parameter and b the first, reversing the stored order.
        c.rect = RectAt(2);
        c.a = P(1);
        c.b = P(0);
        return true;
    }
    case kArc: case kPie: case kChord: {
        if (r.Size() < 22) return false;
        Command& c = simple(function == kArc ? Op::Arc : function == kPie ? Op::Pie : Op::Chord);
        // Stored last-first: the end point comes first, then the start point, then the rectangle.
        c.rect = RectAt(4);
        c.point = PointAt(2);
        c.point2 = PointAt(0);
        return true;
    }
    case kSetPixel: {
        if (r.Size() < 14) return false;
        Command& c = simple(Op::SetPixel);
        c.colour = ReadColourRef(r, 6);
        c.point = PointAt(2);
        return true;
    }
    case kPolygon: case kPolyline: {
        Command command;
        command.op = function == kPolygon ? Op::Polygon : Op::Polyline;
        // The Overrun test catches a count word that lay past the record's end.
        if (!Points(command, 8, r.U16(6)) || r.Overrun()) return false;
        sink_.Add(command.op) = std::move(command);
        return true;
    }
    case kPolyPolygon: {
        const std::uint32_t polygons = r.U16(6);
        // The counts are bounds-checked and paid for before any is read.
        if (!r.Has(8, std::size_t{polygons} * 2) || !sink_.Spend(polygons)) return false;
        Command command;
        command.op = Op::PolyPolygon;
        std::uint32_t total = 0;
        for (std::uint32_t i = 0; i < polygons; ++i) {
            command.counts.push_back(r.U16(8 + 2 * i));
            // At most 65535 counts of at most 65535 each, so the sum fits in 32 bits. Points then
            // checks it against the record.
            total += r.U16(8 + 2 * i);
        }
        if (!Points(command, 8 + std::size_t{polygons} * 2, total)) return false;
        sink_.Add(Op::PolyPolygon) = std::move(command);
        return true;
    }
    case kTextOut: {
        const std::uint32_t length = r.U16(6);
        // The string is padded to a whole word, then y and x follow. Example: a length of 3 puts y
        // at byte 12 and x at byte 14.
        const std::size_t after = 8 + length + (length % 2);
        if (r.Overrun() || !r.Has(after, 4)) return false;
        return Text(r, r.I16(after + 2), r.I16(after), 8, length, 0, Rect{}, false);
    }
    case kExtTextOut: {
        const std::int32_t y = P(0);
        const std::int32_t x = P(1);
        const std::uint32_t length = r.U16(10);
        const std::uint32_t options = r.U16(12);
        Rect rect;
        std::size_t textAt = 14;
        if ((options & (kEtoOpaque | kEtoClipped)) != 0) {
            // Unlike RectAt, this rectangle is stored in reading order: left, top, right, bottom.
            rect = Rect{P(4), P(5), P(6), P(7)};
            textAt = 22;
        }
        if (r.Overrun()) return false;
        return Text(r, x, y, textAt, length, options, rect, true);
    }
    case kSelectObject: case kDeleteObject: case kSelectClipRegion: {
        if (r.Size() < 8) return false;
        const std::uint32_t index = r.U16(6);
        // Only a slot that is created and not yet deleted may be named; anything else is refused.
        if (index >= used_.size() || !used_[index]) return false;
        if (function == kDeleteObject) {
            // Freeing the slot lets the next created object reuse it.
            used_[index] = false;
        }
        Command& c = simple(function == kSelectObject   ? Op::SelectObject
                            : function == kDeleteObject ? Op::DeleteObject
                                                        : Op::SelectClipRegion);
        c.index = index;
        return true;
    }
    case kFillRegion: case kFrameRegion: case kPaintRegion: {
        const std::uint32_t region = r.U16(6);
        // PaintRegion has no brush parameter, so b is 0.
        const std::uint32_t brush = function == kPaintRegion ? 0 : r.U16(8);
        if (r.Overrun() || region >= used_.size() || brush >= used_.size()) return false;
        Command& c = simple(function == kFillRegion    ? Op::FillRegion
                            : function == kFrameRegion ? Op::FrameRegion
                                                       : Op::PaintRegion);
        c.a = static_cast<std::int32_t>(region);
        c.b = static_cast<std::int32_t>(brush);
        return true;
    }
    case kCreatePenIndirect: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Pen;
        object->pen.style = r.U16(6);
        // The pen width is the x of a stored point; the word at byte 10 is not read.
        object->pen.width = r.I16(8);
        object->pen.colour = ReadColourRef(r, 12);
        // A short record still takes a slot, as kind Other, so later indices stay aligned.
        if (r.Overrun()) object->kind = ObjectKind::Other;
        return CreateObject(object);
    }
    case kCreateBrushIndirect: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Brush;
        const std::uint16_t style = r.U16(6);
        // Style 1 is null and 2 hatched; any other value, including a pattern style, becomes
        // solid.
        object->brush.style = style == 1 ? BrushStyle::Null : style == 2 ? BrushStyle::Hatched : BrushStyle::Solid;
        object->brush.colour = ReadColourRef(r, 8);
        object->brush.hatch = r.U16(12);
        if (r.Overrun()) object->kind = ObjectKind::Other;
        return CreateObject(object);
    }
    case kDibCreatePatternBrush: case kCreatePatternBrush: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Brush;
        object->brush.style = BrushStyle::Pattern;
        // A DIB is decoded only for DibCreatePatternBrush with a style word other than 3 and bytes
        // past its 4-byte parameter head.
        if (function == kDibCreatePatternBrush && r.U16(6) != 3 && r.Size() > 10) {
            object->brush.pattern = DecodePackedDib(r.Sub(10, r.Size() - 10), sink_);
        }
        if (!object->brush.pattern) {
            // An old device-dependent pattern: a mid grey stands in for it.
            object->brush.style = BrushStyle::Solid;
            object->brush.colour = Colour{128, 128, 128};
        }
        return CreateObject(object);
    }
    case kCreateFontIndirect: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Font;
        Font& font = object->font;
        // P(3) is not read; the flag bytes at 16 to 19 follow the weight.
        font.height = P(0);
        font.width = P(1);
        font.escapement = P(2);
        font.weight = P(4);
        font.italic = r.U8(16) != 0;
        font.underline = r.U8(17) != 0;
        font.strikeOut = r.U8(18) != 0;
        font.charSet = r.U8(19);
        std::string face;
        // The face name has at most 32 bytes. It stops at a zero byte or at the record's end,
        // checked byte by byte so it never overruns.
        for (std::size_t i = 24; i < 24 + 32 && r.Has(i, 1) && r.U8(i) != 0; ++i) {
            face.push_back(static_cast<char>(r.U8(i)));
        }
        font.face = Windows1252ToUtf8(face);
        if (r.Overrun()) object->kind = ObjectKind::Other;
        return CreateObject(object);
    }
    case kCreatePalette: {
        auto object = std::make_shared<Object>();
        object->kind = ObjectKind::Palette;
        // Palette contents are not read, but the slot is taken so later indices match.
        return CreateObject(object);
    }
    case kCreateRegion:
        return CreateObject(RegionObject(r));
    case kPatBlt: case kStretchDib: case kDibStretchBlt: case kDibBitBlt: case kSetDibToDev:
        return Blit(function, r);
    case kEscape: case kRealizePalette: case kSetPalEntries: case kResizePalette: case kSelectPalette:
    case kInvertRegion:
    default:
        // Escapes and device-specific records are ignored; nothing in a file runs code or
        // reaches another file.
        return false;
    }
}

}  // namespace

void DecodeWmfRecords(ByteView file, std::size_t at, CommandSink& sink)
{
    WmfDecoder decoder(sink, sink.File().objectSlots);
    while (true) {
        // Reaching exactly the file's end without an end record is a clean finish; any leftover
        // bytes shorter than a frame mark the file truncated.
        if (!file.Has(at, 6)) {
            sink.File().truncated = at != file.Size();
            return;
        }
        // The size field counts 16-bit words.
        const std::uint64_t bytes = std::uint64_t{file.U32(at)} * 2;
        const std::uint16_t function = file.U16(at + 4);
        if (function == kEof) {
            return;
        }
        // A record shorter than its own frame or reaching past the file ends the file.
        if (bytes < 6 || !file.Has(at, bytes)) {
            sink.File().truncated = true;
            return;
        }
        // Each record costs one work unit before it is decoded.
        if (!sink.Spend(1)) {
            return;
        }
        const ByteView record = file.Sub(at, static_cast<std::size_t>(bytes));
        // A refused record is skipped and decoding continues with the next one.
        decoder.Decode(function, record);
        // A record whose reads ran past its own end stops the file and marks it truncated, after
        // whatever it added.
        if (record.Overrun()) {
            sink.File().truncated = true;
            return;
        }
        // Stops once the command cap or the work budget is used up.
        if (sink.Exhausted()) {
            return;
        }
        at += static_cast<std::size_t>(bytes);
    }
}

}  // namespace zelba::metafile
