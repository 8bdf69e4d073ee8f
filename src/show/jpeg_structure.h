// The frame and the scans of a JPEG file, read from its markers without decoding it: what
// decoding it will cost, known before a decoder starts, and the limits a show picture
// must keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelba {

struct JpegComponent {
    int id = 0;
    int horizontalSampling = 0;
    int verticalSampling = 0;
};

struct JpegStructure {
    bool isJpeg = false;      // starts with SOI
    bool frameFound = false;  // a frame header (SOFn) whole and sound
    bool progressive = false;
    int width = 0;
    int height = 0;
    std::vector<JpegComponent> components;
    // SOS markers before EOI or the end of the bytes; the walk ends at the first one of a
    // picture decoded in its first scan (below).
    int scanCount = 0;
    int firstScanComponents = 0;        // components in the first scan
    std::uint64_t scanBlocks = 0;       // 8 x 8 blocks decoded over all scans
    // Sequential, with every component in the first scan: the decoder streams that scan
    // row by row and stops at the next scan header, so later scans are never decoded.
    bool decodedInFirstScan = false;

    // A progressive picture, or one whose first scan lacks components, is decoded into a
    // buffer of every coefficient of the picture at full size before any pixel comes out,
    // whatever the output scale; any other picture is decoded streaming, row by row.
    bool KeepsAllCoefficients() const;
    // That buffer: each component's blocks, its width and height in blocks rounded up to
    // its sampling factors, 64 coefficients of 2 bytes each. 0 without a frame.
    std::uint64_t CoefficientBytes() const;
};

// Walks the markers as a decoder meets them, to EOI or to the first scan of a picture
// decoded in it: segments by their lengths; within the entropy-coded data after each SOS,
// stuffed bytes (FF 00), restart markers (FF D0 to FF D7) and fill bytes are passed over up
// to the next marker; bytes between segments that are no marker are skipped, as a decoder
// skips them.
JpegStructure ReadJpegStructure(const std::uint8_t* data, std::size_t size);

// libjpeg-turbo's TurboJPEG library refuses progressive pictures of more than 500 scans
// when told to limit them (its "limit scans" flag, for untrusted input): each scan walks
// the whole coefficient buffer again, so the scan count multiplies the decoding time,
// while a scan can take as little as a dozen bytes. Ordinary progressive pictures have
// about ten scans (six in grey), and no sensible progression needs more than a few dozen.
inline constexpr int kMaxJpegScans = 500;
// The coefficients of the largest picture the decoded-image limit of 128 MiB (4 bytes a
// pixel) lets through at full size, with four components at full resolution (2 bytes a
// sample each): 32 Mpixels x 4 x 2 bytes. Camera pictures need far less (about 75 MiB for
// 24 Mpixels in 4:2:0).
inline constexpr std::uint64_t kMaxJpegCoefficientBytes = std::uint64_t{256} << 20;
// The decoding work of such a picture: the blocks that all its scans visit. An ordinary
// progression visits each block about six times; this allows a picture of the largest
// coefficient buffer about thirty visits, about a second of decoding.
inline constexpr std::uint64_t kMaxJpegScanBlocks = std::uint64_t{64} << 20;

// False for a JPEG that passes one of the limits above; true for any other bytes (which
// the decoder judges by itself).
bool WithinJpegDecodeLimits(const JpegStructure& jpeg);

}  // namespace zelba
