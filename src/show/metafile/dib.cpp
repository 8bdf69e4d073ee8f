// Device-independent bitmaps: 1, 4, 8, 16, 24 and 32 bits a pixel, uncompressed or with
// bit-field masks, with an info header or the older core header.
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "show/metafile/decoder.h"

namespace zelba::metafile {
namespace {

// Compression values read from the info header. Any other value makes DecodeDib return null, so
// run-length and embedded formats are never decoded.
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

// One channel of a bit-field mask scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // For the mask 0x7C00, shift is 10 and max is 0x1F, the largest value the field can hold. A
    // zero mask leaves max at 0, so Of yields 0 for that channel.
    explicit Channel(std::uint32_t m) : mask(m)
    {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            max = mask >> shift;
        }
    }
    std::uint32_t Of(std::uint32_t value) const
    {
        // Scales the extracted field to 0..255. With max 31, a field of 31 gives 255 and a field
        // of 16 gives 4080 / 31 = 131.
        return max == 0 ? 0 : ((value & mask) >> shift) * 255 / max;
    }
};

}  // namespace

// Reads the header fields through the overrun-marking view, then checks size, depth and
// compression. It also checks that the pixel bytes cover every row and reserves the pixel budget.
// Finally it turns each pixel into an opaque 0xAARRGGBB value and writes the rows top first,
// whatever order they are stored in.
std::shared_ptr<const Bitmap> DecodeDib(ByteView info, ByteView bits, CommandSink& sink)
{
    const std::uint32_t headerSize = info.U32(0);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kCompressionRgb;
    std::uint32_t coloursUsed = 0;
    std::size_t tableOffset = headerSize;
    std::size_t entrySize = 4;
    // A 12-byte core header has unsigned 16-bit sides, no compression and 3-byte table entries.
    // Sizes 40 to 124 form the info header family, with signed 32-bit sides.
    if (headerSize == 12) {
        width = info.U16(4);
        height = info.U16(6);
        bitCount = info.U16(10);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        width = info.I32(4);
        height = info.I32(8);
        bitCount = info.U16(14);
        compression = info.U32(16);
        coloursUsed = info.U32(32);
    } else {
        return nullptr;
    }
    // One test covers every field read above: if the header span was too short, those reads
    // returned zeros and set the flag.
    if (info.Overrun()) {
        return nullptr;
    }
    // A positive height stores the bottom row first. A negative height stores rows top first and
    // is made positive here; it is held in 64 bits, so negation cannot overflow.
    const bool bottomUp = height > 0;
    if (height < 0) {
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        return nullptr;
    }
    // Default masks: 8 bits a channel for 32-bit pixels, with blue in the first byte, and 5-5-5
    // for 16-bit pixels. 24-bit pixels are read byte by byte and ignore the masks.
    std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (bitCount == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    if (compression == kCompressionBitFields) {
        if (bitCount != 16 && bitCount != 32) {
            return nullptr;
        }
        // Masks follow a 40-byte header, or sit inside the larger ones.
        for (int i = 0; i < 3; ++i) {
            masks[i] = info.U32(40 + 4 * static_cast<std::size_t>(i));
        }
        // The colour table then starts after the 12 mask bytes, at offset 52.
        if (headerSize == 40) {
            tableOffset += 12;
        }
    } else if (compression != kCompressionRgb) {
        return nullptr;
    }
    std::vector<std::uint32_t> palette;
    // Indexed depths always get a full table of 2, 16 or 256 entries, so every index in the pixel
    // data stays inside it; entries beyond coloursUsed stay opaque black. A coloursUsed of 0, or
    // one above the full count, reads the full count: 8 bits with coloursUsed 300 reads 256
    // entries.
    if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
        const std::uint32_t full = 1u << bitCount;
        const std::uint32_t count = coloursUsed == 0 || coloursUsed > full ? full : coloursUsed;
        palette.assign(full, 0xFF000000u);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = tableOffset + i * entrySize;
            // Table entries are stored blue, green, red. The 3-byte core entries and the 4-byte
            // entries share that order, and the fourth byte is ignored.
            palette[i] = 0xFF000000u | (std::uint32_t{info.U8(at + 2)} << 16) |
                         (std::uint32_t{info.U8(at + 1)} << 8) | info.U8(at);
        }
    } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
        return nullptr;
    }
    // Rejects a colour table that runs past the info span. Without this test the missing entries
    // would read as zero and decode as black.
    if (info.Overrun()) {
        return nullptr;
    }
    // Rows are padded to 4 bytes. At 24 bits a pixel and width 5, a row needs 120 bits, rounded up
    // to 128, which gives a stride of 16 bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
    // Every stored row must lie within the pixel span, so the per-pixel reads below can index each
    // line without further checks.
    if (stride * static_cast<std::uint64_t>(height) > bits.Size()) {
        return nullptr;
    }
    const auto pixelCount = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // Counts the pixels against the file's bitmap cap and charges pixels / 64 work units. If
    // either is refused, the bitmap is dropped, and a refused charge also marks the file cut
    // short.
    if (!sink.TakePixels(pixelCount)) {
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = static_cast<std::int32_t>(width);
    bitmap->height = static_cast<std::int32_t>(height);
    bitmap->bottomUp = bottomUp;
    bitmap->pixels.resize(pixelCount);
    const Channel red(masks[0]);
    const Channel green(masks[1]);
    const Channel blue(masks[2]);
    const std::uint8_t* data = bits.Data();
    for (std::int64_t row = 0; row < height; ++row) {
        const std::int64_t stored = bottomUp ? height - 1 - row : row;
        const std::uint8_t* line = data + static_cast<std::size_t>(stored) * stride;
        std::uint32_t* out = bitmap->pixels.data() + static_cast<std::size_t>(row * width);
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            switch (bitCount) {
            case 1:
                // The most significant bit is the leftmost pixel, so x = 9 reads bit 6 of byte 1.
                pixel = palette[(line[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                // The high nibble holds the even-numbered pixel.
                pixel = palette[(line[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
                break;
            case 8:
                pixel = palette[line[x]];
                break;
            case 16: {
                // A little-endian word, split into channels by the masks.
                const std::uint32_t v = line[2 * x] | (line[2 * x + 1] << 8);
                pixel = 0xFF000000u | (red.Of(v) << 16) | (green.Of(v) << 8) | blue.Of(v);
                break;
            }
            case 24:
                pixel = 0xFF000000u | (std::uint32_t{line[3 * x + 2]} << 16) |
                        (std::uint32_t{line[3 * x + 1]} << 8) | line[3 * x];
                break;
            // Only 32 bits can reach this branch, since every other depth was rejected. The output
            // alpha is always 0xFF, whatever the fourth byte holds.
            default: {
                const std::uint8_t* p = line + 4 * x;
                const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) |
                                        (static_cast<std::uint32_t>(p[3]) << 24);
                pixel = 0xFF000000u | (red.Of(v) << 16) | (green.Of(v) << 8) | blue.Of(v);
                break;
            }
            }
            out[x] = pixel;
        }
    }
    return bitmap;
}

// Finds where the pixels start in a packed bitmap. It adds the header size, the colour table size
// and, for bit-field compression with a 40-byte header, the 12 mask bytes. It then splits the span
// at that point and hands both parts to DecodeDib, which does every other check.
std::shared_ptr<const Bitmap> DecodePackedDib(ByteView packed, CommandSink& sink)
{
    const std::uint32_t headerSize = packed.U32(0);
    std::uint32_t bitCount = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t compression = 0;
    std::size_t entrySize = 4;
    if (headerSize == 12) {
        bitCount = packed.U16(10);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        bitCount = packed.U16(14);
        compression = packed.U32(16);
        coloursUsed = packed.U32(32);
    } else {
        return nullptr;
    }
    // Depths above 32 are refused before the table is sized; other unsupported depths are left for
    // DecodeDib to judge.
    if (packed.Overrun() || bitCount > 32) {
        return nullptr;
    }
    std::uint64_t table = 0;
    if (bitCount <= 8) {
        const std::uint32_t full = 1u << bitCount;
        // An 8-bit bitmap with coloursUsed 0 and a 40-byte header has 256 * 4 = 1024 table bytes,
        // so its pixels start at 1064.
        table = std::uint64_t{coloursUsed == 0 || coloursUsed > full ? full : coloursUsed} * entrySize;
    } else {
        // Deeper bitmaps may still carry a table (a palette hint) before their pixels.
        table = std::uint64_t{coloursUsed} * entrySize;
    }
    if (compression == kCompressionBitFields && headerSize == 40) {
        table += 12;
    }
    // Computed in 64 bits, so a large coloursUsed times the entry size cannot wrap around before
    // the comparison with the span size.
    const std::uint64_t bitsOffset = headerSize + table;
    if (bitsOffset > packed.Size()) {
        return nullptr;
    }
    const auto offset = static_cast<std::size_t>(bitsOffset);
    // Everything after the table becomes the pixel span, so trailing bytes beyond the last row are
    // allowed.
    return DecodeDib(packed.Sub(0, offset), packed.Sub(offset, packed.Size() - offset), sink);
}

}  // namespace zelba::metafile
