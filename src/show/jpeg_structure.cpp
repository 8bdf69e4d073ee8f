/*
 * Walks a JPEG's markers without decoding it, to measure what a decoder would have to hold. The
 * first frame header gives the size and each component's sampling. Each scan header adds to the
 * scan count and the decoded block count, and the entropy-coded data after it is skipped up to the
 * marker that ends it. A sequential picture whose first scan holds every component ends the walk
 * there. WithinJpegDecodeLimits sets these counts, and the coefficient bytes that CoefficientBytes
 * derives from the frame, against the kMax limits.
 */
#include "show/jpeg_structure.h"

#include <algorithm>
#include <cstring>

namespace zelba {
namespace {

constexpr std::uint8_t kMarkerStart = 0xFF;
constexpr std::uint8_t kStuffedZero = 0x00;
constexpr std::uint8_t kTemporary = 0x01;
constexpr std::uint8_t kRestartFirst = 0xD0;
constexpr std::uint8_t kRestartLast = 0xD7;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
// One 8x8 block: 64 coefficients of two bytes each.
constexpr std::uint64_t kBlockBytes = 64 * 2;

// SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressiveFrame(std::uint8_t marker)
{
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// Markers without a length: they stand alone, also inside entropy-coded data.
bool StandsAlone(std::uint8_t marker)
{
    return marker == kTemporary || marker == kStartOfImage ||
           (marker >= kRestartFirst && marker <= kRestartLast);
}

std::uint64_t CeilDiv(std::uint64_t value, std::uint64_t by)
{
    return (value + by - 1) / by;
}

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t to)
{
    return CeilDiv(value, to) * to;
}

unsigned ReadU16(const std::uint8_t* at)
{
    return static_cast<unsigned>(at[0]) << 8 | at[1];
}

struct Sampling {
    int maxHorizontal = 1;
    int maxVertical = 1;
};

// Starts at 1, so BlocksWide and BlocksHigh never divide by zero, even with no components.
Sampling MaxSampling(const JpegStructure& jpeg)
{
    Sampling most;
    for (const JpegComponent& c : jpeg.components) {
        most.maxHorizontal = std::max(most.maxHorizontal, c.horizontalSampling);
        most.maxVertical = std::max(most.maxVertical, c.verticalSampling);
    }
    return most;
}

// A component's size in blocks, as a decoder lays it out.
std::uint64_t BlocksWide(const JpegStructure& jpeg, const JpegComponent& c, const Sampling& most)
{
    // A width of 100 with this component at factor 1 and the largest horizontal factor 2 gives
    // ceil(100/16) = 7 blocks; at factor 2 it gives ceil(200/16) = 13.
    return CeilDiv(std::uint64_t(jpeg.width) * c.horizontalSampling, std::uint64_t(most.maxHorizontal) * 8);
}

std::uint64_t BlocksHigh(const JpegStructure& jpeg, const JpegComponent& c, const Sampling& most)
{
    return CeilDiv(std::uint64_t(jpeg.height) * c.verticalSampling, std::uint64_t(most.maxVertical) * 8);
}

// The payload holds the precision, then height and width as big-endian 16-bit values and a
// component count. Each component follows as an id, a sampling byte (horizontal in the high
// nibble) and a table byte.
void ReadFrame(JpegStructure& jpeg, std::uint8_t marker, const std::uint8_t* payload, std::size_t length)
{
    if (length < 6) {
        return;
    }
    const std::size_t count = payload[5];
    // An empty or cut-short component list leaves frameFound false.
    if (count == 0 || length < 6 + 3 * count) {
        return;
    }
    jpeg.height = static_cast<int>(ReadU16(payload + 1));
    jpeg.width = static_cast<int>(ReadU16(payload + 3));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* c = payload + 6 + 3 * i;
        const int horizontal = c[1] >> 4;
        const int vertical = c[1] & 0x0F;
        if (horizontal == 0 || vertical == 0) {
            // Also drops the components pushed before this one; frameFound stays false.
            jpeg.components.clear();
            return;  // the decoder refuses such a frame itself
        }
        jpeg.components.push_back({c[0], horizontal, vertical});
    }
    jpeg.frameFound = true;
    jpeg.progressive = IsProgressiveFrame(marker);
}

// Blocks the scan decodes: one component alone is decoded in its own blocks; several
// together in whole MCUs.
std::uint64_t ScanBlocks(const JpegStructure& jpeg, const std::uint8_t* payload, std::size_t length)
{
    if (!jpeg.frameFound || length < 1) {
        return 0;
    }
    // The count byte is capped at the selector pairs the payload really holds.
    const std::size_t count = std::min<std::size_t>(payload[0], (length - 1) / 2);
    const Sampling most = MaxSampling(jpeg);
    std::vector<const JpegComponent*> members;
    for (std::size_t i = 0; i < count; ++i) {
        const int id = payload[1 + 2 * i];
        const auto c = std::find_if(jpeg.components.begin(), jpeg.components.end(),
                                    [id](const JpegComponent& one) { return one.id == id; });
        if (c != jpeg.components.end()) {
            members.push_back(&*c);
        }
    }
    if (members.size() == 1) {
        return BlocksWide(jpeg, *members[0], most) * BlocksHigh(jpeg, *members[0], most);
    }
    // A 100x100 picture with largest factors 2x2 has 7x7 = 49 MCUs; with components at 2x2, 1x1
    // and 1x1 that is 49 x 6 = 294 blocks. With no known member the sum is 0.
    const std::uint64_t mcus = CeilDiv(jpeg.width, std::uint64_t(most.maxHorizontal) * 8) *
                               CeilDiv(jpeg.height, std::uint64_t(most.maxVertical) * 8);
    std::uint64_t perMcu = 0;
    for (const JpegComponent* c : members) {
        perMcu += std::uint64_t(c->horizontalSampling) * c->verticalSampling;
    }
    return mcus * perMcu;
}

// From `pos`, just after a scan header, to the FF of the marker that ends the scan's data.
std::size_t SkipEntropyCodedData(const std::uint8_t* data, std::size_t size, std::size_t pos)
{
    while (pos < size) {
        const void* hit = std::memchr(data + pos, kMarkerStart, size - pos);
        if (hit == nullptr) {
            return size;
        }
        const auto markerAt = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
        std::size_t next = markerAt + 1;
        while (next < size && data[next] == kMarkerStart) {
            ++next;
        }
        if (next >= size) {
            return size;
        }
        const std::uint8_t code = data[next];
        // A stuffed zero, a restart marker or TEM belongs to the data, so the search goes on; any
        // other code ends the scan.
        if (code != kStuffedZero && !(code >= kRestartFirst && code <= kRestartLast) && code != kTemporary) {
            return markerAt;
        }
        pos = next + 1;
    }
    return size;
}

}  // namespace

bool JpegStructure::KeepsAllCoefficients() const
{
    // True for a progressive frame, or when the first scan names fewer components than the frame
    // has; these are the cases in which the walk goes past the first scan.
    return progressive || (scanCount > 0 && firstScanComponents < static_cast<int>(components.size()));
}

std::uint64_t JpegStructure::CoefficientBytes() const
{
    if (!frameFound) {
        return 0;
    }
    const Sampling most = MaxSampling(*this);
    std::uint64_t bytes = 0;
    for (const JpegComponent& c : components) {
        // Each component's grid is rounded up to whole multiples of its sampling factors, so 13
        // blocks at factor 2 count as 14.
        bytes += RoundUp(BlocksWide(*this, c, most), c.horizontalSampling) *
                 RoundUp(BlocksHigh(*this, c, most), c.verticalSampling) * kBlockBytes;
    }
    return bytes;
}

JpegStructure ReadJpegStructure(const std::uint8_t* data, std::size_t size)
{
    JpegStructure jpeg;
    // Bytes not starting with FF D8 are reported as no JPEG, with every count zero.
    if (data == nullptr || size < 2 || data[0] != kMarkerStart || data[1] != kStartOfImage) {
        return jpeg;
    }
    jpeg.isJpeg = true;
    bool frameSeen = false;  // a decoder takes the first frame header only
    std::size_t pos = 2;
    while (pos < size) {
        // The next marker: any bytes before its FF are skipped, then fill bytes.
        const void* hit = std::memchr(data + pos, kMarkerStart, size - pos);
        if (hit == nullptr) {
            break;
        }
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
        while (pos < size && data[pos] == kMarkerStart) {
            ++pos;
        }
        if (pos >= size) {
            break;
        }
        const std::uint8_t marker = data[pos++];
        if (marker == kEndOfImage) {
            break;
        }
        // These carry no length field, so the next search starts right after them.
        if (marker == kStuffedZero || StandsAlone(marker)) {
            continue;
        }
        if (pos + 2 > size) {
            break;
        }
        const unsigned length = ReadU16(data + pos);
        if (length < 2) {
            break;  // the decoder stops at such a segment
        }
        const std::uint8_t* payload = data + pos + 2;
        // The length counts its own two bytes. A segment claiming to run past the data is cut at
        // its end, and since pos + 2 <= size was checked, payloadLength cannot underflow.
        const std::size_t segmentEnd = std::min(size, pos + length);
        const std::size_t payloadLength = segmentEnd - (pos + 2);
        if (IsFrameMarker(marker) && !frameSeen) {
            frameSeen = true;
            ReadFrame(jpeg, marker, payload, payloadLength);
        }
        pos = segmentEnd;
        if (marker == kStartOfScan) {
            // The first scan's raw count byte, which KeepsAllCoefficients compares with the
            // frame's components.
            if (jpeg.scanCount == 0 && payloadLength >= 1) {
                jpeg.firstScanComponents = payload[0];
            }
            ++jpeg.scanCount;
            jpeg.scanBlocks += ScanBlocks(jpeg, payload, payloadLength);
            // A sequential picture whose first scan holds every component is decoded in
            // that one scan: the decoder stops at the next scan header, so nothing after
            // it costs anything, and its megabytes of entropy-coded data need no walk.
            if (jpeg.scanCount == 1 && jpeg.frameFound && !jpeg.KeepsAllCoefficients()) {
                jpeg.decodedInFirstScan = true;
                break;
            }
            // Resumes at the FF of the marker that ends this scan's data, or at the end of the
            // bytes.
            pos = SkipEntropyCodedData(data, size, pos);
        }
    }
    return jpeg;
}

// Bytes that are no JPEG pass. A picture decoded in its first scan passes whatever follows it.
// Otherwise too many scans fail, a picture that keeps no full coefficient set passes, and the rest
// must fit both the coefficient and the scan-block limits.
bool WithinJpegDecodeLimits(const JpegStructure& jpeg)
{
    if (!jpeg.isJpeg) {
        return true;
    }
    if (jpeg.decodedInFirstScan) {
        return true;
    }
    if (jpeg.scanCount > kMaxJpegScans) {
        return false;
    }
    if (!jpeg.KeepsAllCoefficients()) {
        return true;
    }
    return jpeg.CoefficientBytes() <= kMaxJpegCoefficientBytes && jpeg.scanBlocks <= kMaxJpegScanBlocks;
}

}  // namespace zelba
