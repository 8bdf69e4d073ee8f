// Builds small WMF and EMF files byte by byte for tests, fuzz seeds and benchmarks.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace zelba::testing {

// Appends values little-endian to a growing byte vector; each writer returns itself so calls
// chain, and the builders below keep their records in one and copy its bytes into the file they
// build.
class ByteWriter {
public:
    ByteWriter& U8(std::uint8_t v) { bytes_.push_back(v); return *this; }
    // Low byte first: U16(0x1234) appends 0x34 then 0x12, and bits above the sixteenth are
    // dropped.
    ByteWriter& U16(std::uint32_t v) { U8(v & 0xFF); return U8((v >> 8) & 0xFF); }
    ByteWriter& U32(std::uint32_t v) { U16(v & 0xFFFF); return U16(v >> 16); }
    // Negative values go in as two's complement, so I16(-1) appends 0xFF 0xFF.
    ByteWriter& I16(std::int32_t v) { return U16(static_cast<std::uint16_t>(v)); }
    ByteWriter& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    // Copies the float's object representation into an integer with memcpy and writes those bits
    // as a 32-bit little-endian value.
    ByteWriter& F32(float v)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return U32(bits);
    }
    ByteWriter& Bytes(const std::vector<std::uint8_t>& more)
    {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    ByteWriter& Text(const std::string& text)
    {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // Appends zero bytes until the size is a multiple of `multiple`; it adds nothing when the size
    // is already aligned.
    ByteWriter& PadTo(std::size_t multiple)
    {
        while (bytes_.size() % multiple != 0) U8(0);
        return *this;
    }
    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t>& Data() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A packed device-independent bitmap, bottom-up: `rows` top row first, each value a palette
// index (up to 8 bits a pixel) or 0xRRGGBB (24 and 32 bits).
inline std::vector<std::uint8_t> PackedDib(int width, int bitCount,
                                           const std::vector<std::vector<std::uint32_t>>& rows,
                                           const std::vector<std::uint32_t>& palette = {})
{
    const int height = static_cast<int>(rows.size());
    ByteWriter w;
    // A 40-byte info header: width, a positive height (bottom-up rows), one plane, the bit count,
    // no compression, image size 0, 2835 pixels per metre both ways, and as many colours used as
    // the palette holds.
    w.U32(40).I32(width).I32(height).U16(1).U16(static_cast<std::uint32_t>(bitCount)).U32(0).U32(0)
        .I32(2835).I32(2835).U32(static_cast<std::uint32_t>(palette.size())).U32(0);
    // Palette entries are stored blue, green, red, then a zero byte: 0x112233 becomes 33 22 11 00.
    for (std::uint32_t colour : palette) {
        w.U8(colour & 0xFF).U8((colour >> 8) & 0xFF).U8((colour >> 16) & 0xFF).U8(0);
    }
    // The last given row is written first, as a positive height requires.
    for (int y = height - 1; y >= 0; --y) {
        ByteWriter row;
        std::uint32_t bitsAcc = 0;
        int bitsUsed = 0;
        for (std::uint32_t v : rows[static_cast<std::size_t>(y)]) {
            // At 24 and 32 bits a pixel is its blue, green and red bytes, with a zero byte added
            // at 32.
            if (bitCount >= 24) {
                row.U8(v & 0xFF).U8((v >> 8) & 0xFF).U8((v >> 16) & 0xFF);
                if (bitCount == 32) row.U8(0);
                continue;
            }
            // Smaller depths fill each byte from its high bits down: at 4 bits, values 1 then 2
            // make 0x12, and at 8 bits each pixel is a byte of its own.
            bitsAcc = (bitsAcc << bitCount) | v;
            bitsUsed += bitCount;
            if (bitsUsed == 8) {
                row.U8(static_cast<std::uint8_t>(bitsAcc));
                bitsAcc = 0;
                bitsUsed = 0;
            }
        }
        // A partly filled last byte is moved to the top: 1-bit pixels 1, 0, 1 give 0b101, shifted
        // by 5 to 0xA0.
        if (bitsUsed > 0) row.U8(static_cast<std::uint8_t>(bitsAcc << (8 - bitsUsed)));
        // Every row ends on a four-byte boundary: 3 pixels at 24 bits are 9 bytes, padded to 12.
        row.PadTo(4);
        w.Bytes(row.Data());
    }
    return w.Data();
}

// Records of a WMF; parameters are given as 16-bit words in the order the file stores them.
class WmfBuilder {
public:
    WmfBuilder& Record(std::uint16_t function, std::initializer_list<std::int32_t> words)
    {
        ByteWriter payload;
        // Each value becomes one 16-bit word, negatives as two's complement.
        for (std::int32_t v : words) payload.I16(v);
        return Raw(function, payload.Data());
    }
    WmfBuilder& Raw(std::uint16_t function, const std::vector<std::uint8_t>& payload)
    {
        // The size field counts 16-bit words: 3 for itself and the function, plus the payload
        // rounded up, so a 5-byte payload gives 6; PadTo(2) writes that odd byte so the next
        // record starts on a word.
        records_.U32(static_cast<std::uint32_t>(3 + (payload.size() + 1) / 2)).U16(function).Bytes(payload);
        records_.PadTo(2);
        ++count_;
        return *this;
    }
    // Common records, arguments in drawing order (x before y, left top right bottom).
    WmfBuilder& WindowOrg(int x, int y) { return Record(0x020B, {y, x}); }
    // The file stores these parameters last to first, so y comes before x.
    WmfBuilder& WindowExt(int x, int y) { return Record(0x020C, {y, x}); }
    WmfBuilder& MapMode(int mode) { return Record(0x0103, {mode}); }
    WmfBuilder& Brush(int style, std::uint32_t colour, int hatch = 0)
    {
        // The colour is split into its low word, then its high word: 0x00FF8000 gives 0x8000 and
        // 0x00FF.
        return Record(0x02FC, {style, int(colour & 0xFFFF), int(colour >> 16), hatch});
    }
    WmfBuilder& Pen(int style, int width, std::uint32_t colour)
    {
        return Record(0x02FA, {style, width, 0, int(colour & 0xFFFF), int(colour >> 16)});
    }
    WmfBuilder& Select(int index) { return Record(0x012D, {index}); }
    WmfBuilder& Delete(int index) { return Record(0x01F0, {index}); }
    // Coordinates go in the stored order bottom, right, top, left, the reverse of the arguments.
    WmfBuilder& Rectangle(int l, int t, int r, int b) { return Record(0x041B, {b, r, t, l}); }
    WmfBuilder& Ellipse(int l, int t, int r, int b) { return Record(0x0418, {b, r, t, l}); }
    WmfBuilder& IntersectClip(int l, int t, int r, int b) { return Record(0x0416, {b, r, t, l}); }
    WmfBuilder& SaveDc() { return Record(0x001E, {}); }
    WmfBuilder& RestoreDc(int level) { return Record(0x0127, {level}); }
    WmfBuilder& Polygon(const std::vector<std::pair<int, int>>& points)
    {
        ByteWriter p;
        // A point count, then each point as x and y words in the given order.
        p.U16(static_cast<std::uint32_t>(points.size()));
        for (auto [x, y] : points) p.I16(x).I16(y);
        return Raw(0x0324, p.Data());
    }
    WmfBuilder& PolyFill(int mode) { return Record(0x0106, {mode}); }
    WmfBuilder& TextColour(std::uint32_t colour) { return Record(0x0209, {int(colour & 0xFFFF), int(colour >> 16)}); }
    WmfBuilder& BkMode(int mode) { return Record(0x0102, {mode}); }
    WmfBuilder& Font(int height, const std::string& face)
    {
        ByteWriter p;
        // Height, three zero words, 700 in the fifth word, then eight zero bytes before the face
        // name.
        p.I16(height).I16(0).I16(0).I16(0).I16(700).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
        // The face name is zero-terminated and padded to an even length.
        p.Text(face).U8(0).PadTo(2);
        return Raw(0x02FB, p.Data());
    }
    WmfBuilder& TextOut(int x, int y, const std::string& text)
    {
        ByteWriter p;
        // The length counts the text's bytes only; the text is padded to a word before y and x.
        p.U16(static_cast<std::uint32_t>(text.size())).Text(text).PadTo(2).I16(y).I16(x);
        return Raw(0x0521, p.Data());
    }
    WmfBuilder& StretchDib(int x, int y, int w, int h, const std::vector<std::uint8_t>& dib, int srcW, int srcH,
                           std::uint32_t rop = 0x00CC0020)
    {
        ByteWriter p;
        // Raster operation (0x00CC0020 is SRCCOPY), a zero word, source height and width, source
        // origin 0, 0, then destination height, width, y and x, and the packed bitmap.
        p.U32(rop).U16(0).I16(srcH).I16(srcW).I16(0).I16(0).I16(h).I16(w).I16(y).I16(x).Bytes(dib);
        return Raw(0x0F43, p.Data());
    }

    // The whole file: placeable header (with `inch` > 0) or none, the header, the records
    // and the end record.
    std::vector<std::uint8_t> Build(int objects = 8, int inch = 0, int left = 0, int top = 0, int right = 0,
                                    int bottom = 0, bool goodChecksum = true) const
    {
        ByteWriter w;
        if (inch > 0) {
            ByteWriter h;
            // The placeable header: key, a zero handle, the bounding box, units per inch and a
            // reserved zero, twenty bytes before the checksum.
            h.U32(0x9AC6CDD7u).U16(0).I16(left).I16(top).I16(right).I16(bottom).U16(static_cast<std::uint32_t>(inch)).U32(0);
            std::uint16_t sum = 0;
            // The checksum XORs those ten 16-bit words.
            for (std::size_t i = 0; i < 20; i += 2) sum ^= static_cast<std::uint16_t>(h.Data()[i] | (h.Data()[i + 1] << 8));
            // Flipping bits with 0x5555 gives a header whose checksum never matches, for readers
            // that check it.
            h.U16(goodChecksum ? sum : sum ^ 0x5555);
            w.Bytes(h.Data());
        }
        // The file size in words counts the 9-word header, the records and the 3-word end record,
        // but not the placeable header; records_ always has an even length because each record is
        // padded to a word.
        const std::size_t words = 9 + records_.Size() / 2 + 3;
        // Type 1, a header of 9 words, version 0x0300, the size, the object count, 64 in the
        // largest-record field and no parameters.
        w.U16(1).U16(9).U16(0x0300).U32(static_cast<std::uint32_t>(words)).U16(static_cast<std::uint32_t>(objects))
            .U32(64).U16(0);
        w.Bytes(records_.Data());
        // The end record: a size of 3 words and function 0.
        w.U32(3).U16(0);
        return w.Data();
    }

private:
    ByteWriter records_;
    int count_ = 0;
};

// Records of an EMF; each record's payload follows its type and size.
class EmfBuilder {
public:
    EmfBuilder& Record(std::uint32_t type, const ByteWriter& payload)
    {
        // The size covers the 8-byte type and size plus the payload rounded up to four bytes, and
        // PadTo(4) writes that rounding so size and bytes agree: a 6-byte payload gives 16 with
        // two zero bytes added.
        records_.U32(type).U32(static_cast<std::uint32_t>(8 + ((payload.Size() + 3) / 4) * 4)).Bytes(payload.Data());
        records_.PadTo(4);
        ++count_;
        return *this;
    }
    EmfBuilder& Record(std::uint32_t type, std::initializer_list<std::int32_t> fields)
    {
        ByteWriter p;
        // Each field is written as one 32-bit value.
        for (std::int32_t v : fields) p.I32(v);
        return Record(type, p);
    }
    EmfBuilder& Rectangle(int l, int t, int r, int b) { return Record(43, {l, t, r, b}); }
    EmfBuilder& Ellipse(int l, int t, int r, int b) { return Record(42, {l, t, r, b}); }
    EmfBuilder& Brush(int index, int style, std::uint32_t colour, int hatch = 0)
    {
        return Record(39, {index, style, static_cast<std::int32_t>(colour), hatch});
    }
    EmfBuilder& Pen(int index, int style, int width, std::uint32_t colour)
    {
        return Record(38, {index, style, width, 0, static_cast<std::int32_t>(colour)});
    }
    // The cast keeps the bit pattern, so indices with the top bit set pass through unchanged.
    EmfBuilder& Select(std::uint32_t index) { return Record(37, {static_cast<std::int32_t>(index)}); }
    EmfBuilder& MapMode(int mode) { return Record(17, {mode}); }
    EmfBuilder& WindowExt(int x, int y) { return Record(9, {x, y}); }
    EmfBuilder& WindowOrg(int x, int y) { return Record(10, {x, y}); }
    EmfBuilder& ViewportExt(int x, int y) { return Record(11, {x, y}); }
    EmfBuilder& ViewportOrg(int x, int y) { return Record(12, {x, y}); }
    EmfBuilder& WorldTransform(float m11, float m12, float m21, float m22, float dx, float dy)
    {
        ByteWriter p;
        p.F32(m11).F32(m12).F32(m21).F32(m22).F32(dx).F32(dy);
        return Record(35, p);
    }
    EmfBuilder& Poly(std::uint32_t type, const std::vector<std::pair<int, int>>& points)
    {
        ByteWriter p;
        // A zero bounds rectangle, then the point count.
        p.I32(0).I32(0).I32(0).I32(0).U32(static_cast<std::uint32_t>(points.size()));
        // Types from 85 on take 16-bit coordinates, lower types 32-bit ones (EMR_POLYGON16 is 86,
        // EMR_POLYGON 3).
        const bool small = type >= 85;
        for (auto [x, y] : points) {
            if (small) p.I16(x).I16(y); else p.I32(x).I32(y);
        }
        return Record(type, p);
    }
    EmfBuilder& StretchDiBits(int x, int y, int w, int h, const std::vector<std::uint8_t>& packedDib, int headerAndTable,
                              int srcW, int srcH, std::uint32_t rop = 0x00CC0020)
    {
        ByteWriter p;
        // Eight bytes of type and size plus the 72 bytes of fields before the bitmap make 80, so
        // the bitmap header starts right after the fields.
        const std::uint32_t bmiOffset = 80;
        const auto bmiSize = static_cast<std::uint32_t>(headerAndTable);
        p.I32(0).I32(0).I32(0).I32(0).I32(x).I32(y).I32(0).I32(0).I32(srcW).I32(srcH).U32(bmiOffset).U32(bmiSize)
            .U32(bmiOffset + bmiSize).U32(static_cast<std::uint32_t>(packedDib.size()) - bmiSize).U32(0).U32(rop).I32(w).I32(h);
        p.Bytes(packedDib);
        return Record(81, p);
    }
    EmfBuilder& TextOutW(int x, int y, const std::u16string& text, std::uint32_t options = 0)
    {
        ByteWriter p;
        p.I32(0).I32(0).I32(0).I32(0).U32(1).F32(1).F32(1);  // bounds, graphics mode, scales
        // 76 is the offset of the characters from the record start: 8 bytes of type and size plus
        // 68 of fields, so the text follows directly, with no spacing array (offset 0).
        p.I32(x).I32(y).U32(static_cast<std::uint32_t>(text.size())).U32(76).U32(options).I32(0).I32(0).I32(0).I32(0).U32(0);
        for (char16_t c : text) p.U16(c);
        return Record(84, p);
    }
    EmfBuilder& Font(int index, int height, const std::u16string& face)
    {
        ByteWriter p;
        p.I32(index).I32(height).I32(0).I32(0).I32(0).I32(400).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
        // The face name takes exactly 32 UTF-16 units: longer names are cut, shorter ones
        // zero-filled, and a 32-unit name has no terminator.
        for (std::size_t i = 0; i < 32; ++i) p.U16(i < face.size() ? face[i] : 0);
        return Record(82, p);
    }

    // The file: header (frame in hundredths of a millimetre, a 1000 x 1000 pixel reference
    // device of 250 x 250 mm unless given), the records and the end record.
    std::vector<std::uint8_t> Build(int frameLeft, int frameTop, int frameRight, int frameBottom, int handles = 8,
                                    int devicePixels = 1000, int deviceMillimetres = 250) const
    {
        ByteWriter w;
        // The file size is the 88-byte header, the records and the 20-byte end record.
        const auto total = static_cast<std::uint32_t>(88 + records_.Size() + 20);
        // Bounds fixed at 0, 0, 100, 100, the frame, the EMF signature, version 0x10000, the size,
        // the record count with header and end record, the handles, then no description or palette
        // and the reference device in pixels and millimetres.
        w.U32(1).U32(88).I32(0).I32(0).I32(100).I32(100).I32(frameLeft).I32(frameTop).I32(frameRight).I32(frameBottom)
            .U32(0x464D4520u).U32(0x10000).U32(total).U32(static_cast<std::uint32_t>(count_ + 2))
            .U16(static_cast<std::uint32_t>(handles)).U16(0).U32(0).U32(0).U32(0)
            .I32(devicePixels).I32(devicePixels).I32(deviceMillimetres).I32(deviceMillimetres);
        w.Bytes(records_.Data());
        // The end record: type 14, size 20, no palette entries, offset 0, and its size repeated at
        // the end.
        w.U32(14).U32(20).U32(0).U32(0).U32(20);
        return w.Data();
    }

private:
    ByteWriter records_;
    // Records added so far; Build adds two for the header and the end record.
    int count_ = 0;
};

}  // namespace zelba::testing
