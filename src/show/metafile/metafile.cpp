// Recognition and headers of the three metafile forms; the records are decoded in
// wmf_records.cpp and emf_records.cpp.
#include "show/metafile/metafile.h"

#include <cmath>
#include <cstdlib>

#include "show/metafile/decoder.h"

namespace zelba::metafile {
namespace {

// Magic value of the first four bytes of a placeable WMF; the 22-byte placeable header is followed
// by the ordinary 18-byte WMF header.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::uint32_t kEmfSignature = 0x464D4520u;  // " EMF"
// ParseEmf reads up to the 32-bit field at offset 84, which ends at byte 88, so a header declaring
// fewer bytes could not hold the fields it needs.
constexpr std::size_t kEmfHeaderMinimum = 88;
constexpr std::uint16_t kWmfSetWindowExt = 0x020C;

// Multiply then divide, rounded half away from zero, as the platform's integer scaling
// does; 0 when the divisor is 0.
std::int64_t MulDiv(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    // A zero divisor yields 0 rather than a division by zero, so a caller's size comes out 0 and
    // fails the 1 x 1 check.
    if (denominator == 0) {
        return 0;
    }
    const double exact = static_cast<double>(value) * static_cast<double>(numerator) /
                         static_cast<double>(denominator);
    // llround rounds halves away from zero: 1000 * 96 / 2540 = 37.79 gives 38, and -2.5 gives -3.
    return static_cast<std::int64_t>(std::llround(exact));
}

// Hundredths of a millimetre to pixels at 96 per inch.
std::int32_t HimetricToPixels(std::int64_t himetric)
{
    // One inch, 2540 hundredths of a millimetre, gives exactly 96 pixels.
    return static_cast<std::int32_t>(MulDiv(himetric, 96, 2540));
}

bool IsWmfHeader(const ByteView& view, std::size_t at)
{
    const std::uint16_t type = view.U16(at);
    const std::uint16_t headerWords = view.U16(at + 2);
    const std::uint16_t version = view.U16(at + 4);
    // All three reads come before the single Overrun test, so a view too short for any of them is
    // refused. Nine header words are the 18 bytes of kWmfHeaderSize.
    return !view.Overrun() && (type == 1 || type == 2) && headerWords == 9 &&
           (version == 0x0100 || version == 0x0300);
}

// The first window extent of a WMF without a placeable header: its natural size.
std::optional<Point> FirstWindowExtent(const ByteView& view, std::size_t at)
{
    while (view.Has(at, 6)) {
        const std::uint64_t bytes = std::uint64_t{view.U32(at)} * 2;
        const std::uint16_t function = view.U16(at + 4);
        // A size below the 6-byte frame would stop the walk from advancing (a size of 0 would loop
        // forever), and function 0 is the end-of-file record.
        if (bytes < 6 || !view.Has(at, bytes) || function == 0) {
            return std::nullopt;
        }
        if (function == kWmfSetWindowExt && bytes >= 10) {
            // Parameters are stored last-first, so the first word after the frame is the height
            // and the next the width.
            return Point{view.I16(at + 8), view.I16(at + 6)};
        }
        at += static_cast<std::size_t>(bytes);
    }
    return std::nullopt;
}

std::shared_ptr<Metafile> ParseWmf(const ByteView& view, bool placeable)
{
    auto file = std::make_shared<Metafile>();
    const std::size_t header = placeable ? kPlaceableSize : 0;
    if (placeable) {
        file->kind = Kind::PlaceableWmf;
        file->bounds = Rect{view.I16(6), view.I16(8), view.I16(10), view.I16(12)};
        const std::uint16_t inch = view.U16(14);
        std::uint16_t checksum = 0;
        // The checksum is the XOR of the first ten 16-bit words (bytes 0 to 19), compared with the
        // word at byte 20. A mismatch is only recorded; parsing goes on.
        for (std::size_t i = 0; i < 10; ++i) {
            checksum ^= view.U16(2 * i);
        }
        file->checksumMatches = checksum == view.U16(20);
        if (inch == 0) {
            return nullptr;
        }
        // The bounding box in logical units over units per inch, as hundredths of a
        // millimetre, then as pixels.
        const std::int64_t w = std::llabs(std::int64_t{file->bounds.right} - file->bounds.left);
        const std::int64_t h = std::llabs(std::int64_t{file->bounds.bottom} - file->bounds.top);
        // Example: a box from 0 to 1440 at 1440 units per inch gives 2540 hundredths of a
        // millimetre, then 96 pixels.
        file->width = HimetricToPixels(MulDiv(w, 2540, inch));
        file->height = HimetricToPixels(MulDiv(h, 2540, inch));
    } else {
        file->kind = Kind::Wmf;
        const auto extent = FirstWindowExtent(view, kWmfHeaderSize);
        if (!extent) {
            return nullptr;
        }
        // A negative extent is kept in bounds, but its magnitude is used as the size.
        file->bounds = Rect{0, 0, extent->x, extent->y};
        file->width = std::abs(extent->x);
        file->height = std::abs(extent->y);
    }
    // The object count sits at offset 10 of the WMF header, after any placeable header. The single
    // Overrun test below covers this read and the header reads above.
    file->objectSlots = std::min<std::uint32_t>(view.U16(header + 10), kMaxObjects);
    if (view.Overrun() || file->width < 1 || file->height < 1) {
        return nullptr;
    }
    CommandSink sink(*file);
    DecodeWmfRecords(view, header + kWmfHeaderSize, sink);
    return file;
}

std::shared_ptr<Metafile> ParseEmf(const ByteView& view)
{
    auto file = std::make_shared<Metafile>();
    file->kind = Kind::Emf;
    file->frame = Rect{view.I32(24), view.I32(28), view.I32(32), view.I32(36)};
    const std::uint16_t handles = view.U16(56);
    file->deviceWidth = view.I32(72);
    file->deviceHeight = view.I32(76);
    file->millimetresWidth = view.I32(80);
    file->millimetresHeight = view.I32(84);
    // The reference device's size in pixels and millimetres must be positive.
    if (view.Overrun() || file->deviceWidth <= 0 || file->deviceHeight <= 0 ||
        file->millimetresWidth <= 0 || file->millimetresHeight <= 0) {
        return nullptr;
    }
    file->objectSlots = std::min<std::uint32_t>(handles, kMaxObjects);
    // A frame whose right is left of its left gives a negative width, which the next check
    // refuses. Example: a frame 21000 wide gives 793.7, rounded to 794 pixels.
    file->width = HimetricToPixels(std::int64_t{file->frame.right} - file->frame.left);
    file->height = HimetricToPixels(std::int64_t{file->frame.bottom} - file->frame.top);
    if (file->width < 1 || file->height < 1) {
        return nullptr;
    }
    CommandSink sink(*file);
    DecodeEmfRecords(view, sink);
    return file;
}

}  // namespace

std::optional<Kind> RecogniseMetafile(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr) {
        return std::nullopt;
    }
    const ByteView view(data, size);
    // The placeable key is tried first, then the EMF header (type 1, signature at byte 40, a
    // declared size of at least 88 that is a multiple of 4 and fits in the data), then a bare WMF
    // header.
    if (view.U32(0) == kPlaceableKey && IsWmfHeader(view, kPlaceableSize)) {
        return Kind::PlaceableWmf;
    }
    if (view.U32(0) == 1 && view.U32(40) == kEmfSignature && view.U32(4) >= kEmfHeaderMinimum &&
        view.U32(4) % 4 == 0 && view.Has(0, view.U32(4))) {
        return Kind::Emf;
    }
    if (IsWmfHeader(view, 0)) {
        return Kind::Wmf;
    }
    return std::nullopt;
}

std::shared_ptr<const Metafile> ParseMetafile(const std::uint8_t* data, std::size_t size)
{
    const auto kind = RecogniseMetafile(data, size);
    if (!kind) {
        return nullptr;
    }
    const ByteView view(data, size);
    if (*kind == Kind::Emf) {
        return ParseEmf(view);
    }
    return ParseWmf(view, *kind == Kind::PlaceableWmf);
}

}  // namespace zelba::metafile
