/*
 * Decodes a PNG held in memory to at most a target size, each output pixel being the average of
 * the premultiplied RGBA of the source pixels mapped to it. DecodePngScaled checks the signature
 * and target, then keeps the input and a ScaleState in its own frame. ReadScaled sets the jump
 * point, asks libpng for 8-bit RGBA rows, and sizes the buffers and column map. ReadRows then adds
 * each row into per-column sums, which FlushRow turns into an output row. Any libpng error jumps
 * back to ReadScaled, which returns false, so the caller gives a null image.
 */
#include "show/gui/png_scaled_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zelba {
namespace {

struct MemoryInput {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

// libpng's read callback: it copies the next `length` bytes and moves the offset on; a read past
// the end raises png_error, which lands in QuietError.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // Compared as size minus offset, which cannot wrap, because offset only grows by lengths that
    // passed this test.
    if (length > input->size - input->offset) {
        png_error(png, "cut short");
    }
    std::memcpy(out, input->data + input->offset, length);
    input->offset += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// A damaged picture is no picture; nothing is printed about it.
[[noreturn]] void QuietError(png_structp png, png_const_charp)
{
    // The 1 comes back out of setjmp in ReadScaled, which then returns false.
    png_longjmp(png, 1);
}

// Everything the row loop needs, owned by the caller's frame: libpng leaves by longjmp on
// an error, which must skip no destructor.
struct ScaleState {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    std::vector<unsigned char> row;       // one source row, RGBA
    std::vector<std::uint64_t> sums;      // premultiplied sums per output pixel, 4 each
    std::vector<std::uint32_t> counts;    // source pixels summed per output pixel
    std::vector<int> columnOf;            // output column of each source column
    QImage* image = nullptr;
};

// Each output pixel is the per-channel average of its sums; one that no source pixel reached stays
// 0, fully transparent. Clearing afterwards readies the sums for the next output row.
void FlushRow(ScaleState& s, int outputRow)
{
    auto* line = reinterpret_cast<QRgb*>(s.image->scanLine(outputRow));
    for (int x = 0; x < s.targetWidth; ++x) {
        const std::uint64_t n = s.counts[static_cast<std::size_t>(x)];
        const std::uint64_t* p = &s.sums[static_cast<std::size_t>(x) * 4];
        line[x] = n == 0 ? 0u
                         : qRgba(static_cast<int>(p[0] / n), static_cast<int>(p[1] / n),
                                 static_cast<int>(p[2] / n), static_cast<int>(p[3] / n));
    }
    std::fill(s.sums.begin(), s.sums.end(), 0);
    std::fill(s.counts.begin(), s.counts.end(), 0);
}

void ReadRows(png_structp png, ScaleState& s)
{
    int outputRow = 0;
    for (int y = 0; y < s.sourceHeight; ++y) {
        png_read_row(png, s.row.data(), nullptr);
        // The output row is y*targetHeight/sourceHeight, worked in 64 bits. With 10 source rows
        // and 4 target rows, rows 0-2 go to 0, 3-4 to 1, 5-7 to 2 and 8-9 to 3. The target never
        // exceeds the source, so the row steps by at most one and no output row is skipped.
        const int target = static_cast<int>(static_cast<std::int64_t>(y) * s.targetHeight / s.sourceHeight);
        if (target != outputRow) {
            FlushRow(s, outputRow);
            outputRow = target;
        }
        for (int x = 0; x < s.sourceWidth; ++x) {
            const unsigned char* px = &s.row[static_cast<std::size_t>(x) * 4];
            const auto column = static_cast<std::size_t>(s.columnOf[static_cast<std::size_t>(x)]);
            const unsigned alpha = px[3];
            std::uint64_t* sum = &s.sums[column * 4];
            // Summed premultiplied: red 200 at alpha 128 adds 200*128/255 = 100.
            sum[0] += px[0] * alpha / 255;
            sum[1] += px[1] * alpha / 255;
            sum[2] += px[2] * alpha / 255;
            sum[3] += alpha;
            ++s.counts[column];
        }
    }
    FlushRow(s, outputRow);
}

// Only plain values live in this frame and in ReadRows, so the longjmp of an error is safe.
bool ReadScaled(png_structp png, png_infop info, MemoryInput& input, QSize target, ScaleState& s)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &input, ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Palettes and low bit depths are expanded, 16-bit channels cut to 8, grey made RGB, and an
    // opaque alpha added where there is none, so every pixel arrives as four bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // Rows that still are not four bytes per pixel are refused rather than misread.
    if (width == 0 || height == 0 || png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        return false;
    }
    // Without interlace handling libpng hands out the first pass's rows first.
    s.sourceWidth = static_cast<int>(interlaced ? (width + 7) / 8 : width);
    s.sourceHeight = static_cast<int>(interlaced ? (height + 7) / 8 : height);
    // Never enlarged: a target side larger than the source's is cut to the source's.
    s.targetWidth = std::min(target.width(), s.sourceWidth);
    s.targetHeight = std::min(target.height(), s.sourceHeight);
    s.row.assign(static_cast<std::size_t>(width) * 4, 0);
    s.sums.assign(static_cast<std::size_t>(s.targetWidth) * 4, 0);
    s.counts.assign(static_cast<std::size_t>(s.targetWidth), 0);
    s.columnOf.resize(static_cast<std::size_t>(s.sourceWidth));
    for (int x = 0; x < s.sourceWidth; ++x) {
        // Source column x lands in output column x*targetWidth/sourceWidth, so 5 source columns
        // mapped to 2 give 0, 0, 0, 1, 1.
        s.columnOf[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<std::int64_t>(x) * s.targetWidth / s.sourceWidth);
    }
    *s.image = QImage(s.targetWidth, s.targetHeight, QImage::Format_ARGB32_Premultiplied);
    if (s.image->isNull()) {
        return false;
    }
    ReadRows(png, s);
    return true;
}

}  // namespace

QImage DecodePngScaled(const unsigned char* data, std::size_t size, QSize target)
{
    // The 8-byte signature is checked before libpng is set up; a target side below 1 gives a null
    // image.
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0 || target.width() < 1 ||
        target.height() < 1) {
        return {};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (png == nullptr) {
        return {};
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    MemoryInput input{data, size, 0};
    QImage image;
    ScaleState state;
    state.image = &image;
    const bool ok = ReadScaled(png, info, input, target, state);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok ? image : QImage();
}

}  // namespace zelba
