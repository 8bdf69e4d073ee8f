// The JPEG marker walk: scans counted through entropy-coded data, the frame read, the
// coefficient buffer a decoder needs, and the limits a show picture keeps.
#include "show/jpeg_structure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zelba {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Frame markers used below. 0xC0 marks a baseline frame and 0xC2 a progressive one, and the case
// list later adds 0xC1 for extended sequential.
constexpr std::uint8_t kBaseline = 0xC0;
constexpr std::uint8_t kProgressive = 0xC2;

// JPEG bytes laid out by hand, segment by segment. No decoder reads them: only markers,
// lengths and the frame and scan headers count here.
class JpegBytes {
public:
    // Every picture begins with the start-of-image marker FF D8, which ReadJpegStructure needs
    // before it takes the bytes as JPEG.
    JpegBytes() { bytes_ = {0xFF, 0xD8}; }

    // Each segment is written as FF, the marker, then a big-endian length that counts its own two
    // bytes plus the payload. For example, a 65-byte payload gets the length 67, written as 00 43.
    JpegBytes& Segment(std::uint8_t marker, const Bytes& payload)
    {
        const std::size_t length = payload.size() + 2;
        Raw({0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
        bytes_.insert(bytes_.end(), payload.begin(), payload.end());
        return *this;
    }
    struct Component {
        int id;
        int h;
        int v;
    };
    // The frame payload holds precision 8, then height and width big-endian, then the component
    // count. Each component adds its id, its sampling packed with h in the high nibble and v in
    // the low, and table 0, so {1, 2, 2} becomes 1, 0x22, 0.
    JpegBytes& Frame(std::uint8_t marker, int width, int height, std::initializer_list<Component> components)
    {
        Bytes payload = {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                         static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
                         static_cast<std::uint8_t>(components.size())};
        for (const Component& c : components) {
            payload.insert(payload.end(), {static_cast<std::uint8_t>(c.id), static_cast<std::uint8_t>(c.h << 4 | c.v), 0});
        }
        return Segment(marker, payload);
    }
    // A scan header for the components, then its entropy-coded bytes.
    JpegBytes& Scan(std::initializer_list<int> ids, const Bytes& data = {0x12, 0x34})
    {
        // The scan header holds the component count, then each id with a zero table byte, then 0,
        // 63, 0. Together with the two length bytes, one component gives a length of 8.
        Bytes payload = {static_cast<std::uint8_t>(ids.size())};
        for (const int id : ids) {
            payload.insert(payload.end(), {static_cast<std::uint8_t>(id), 0x00});
        }
        payload.insert(payload.end(), {0, 63, 0});
        Segment(0xDA, payload);
        // The entropy-coded bytes follow the scan header directly, with no marker or length, so
        // the walk must find their end by scanning for FF.
        return Raw(data);
    }
    JpegBytes& Raw(const Bytes& raw)
    {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }
    // FF D9 ends the picture, and the walk stops at it.
    JpegBytes& End() { return Raw({0xFF, 0xD9}); }

    JpegStructure Read() const { return ReadJpegStructure(bytes_.data(), bytes_.size()); }
    const Bytes& Get() const { return bytes_; }

private:
    Bytes bytes_;
};

// The 0xDB segment only has to be skipped by its length. The caller adds scans and the end marker.
JpegBytes GreyFrame(std::uint8_t marker, int width, int height)
{
    JpegBytes jpeg;
    jpeg.Segment(0xDB, Bytes(65, 1)).Frame(marker, width, height, {{1, 1, 1}});
    return jpeg;
}

TEST(JpegStructureTest, CountsScansThroughStuffingRestartsAndFillBytes)
{
    struct Case {
        const char* what;
        Bytes data;  // the entropy-coded bytes of the first scan
        int scans;
    };
    // Every first scan is followed by one more scan, so a count of 2 means the data hid no scan
    // and 3 means it held a real one. FF 00 is a stuffed byte and FF D0..D7 are restart markers,
    // and neither is a marker the walk acts on. Extra FF bytes before a marker are fill. An FF D9
    // inside the data ends the walk, so only the first scan counts.
    const Case cases[] = {
        {"plain data", {0x01, 0x02}, 2},
        {"stuffed FF before the bytes of a scan marker", {0xFF, 0x00, 0xDA, 0x00, 0x08}, 2},
        {"restart markers", {0x11, 0xFF, 0xD0, 0xDA, 0xFF, 0xD7, 0xFF, 0x00}, 2},
        {"fill bytes before a stuffed zero", {0xFF, 0xFF, 0xFF, 0x00, 0xDA}, 2},
        {"fill bytes before a real scan", {0x11, 0xFF, 0xFF, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0, 0x22}, 3},
        {"a scan after the end of the picture", {0x11, 0xFF, 0xD9, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0}, 1},
    };
    for (const Case& c : cases) {
        JpegBytes jpeg = GreyFrame(kProgressive, 16, 16);
        jpeg.Scan({1}, c.data).Scan({1}).End();
        EXPECT_EQ(jpeg.Read().scanCount, c.scans) << c.what;
    }
}

TEST(JpegStructureTest, SkipsSegmentsByTheirLengthAndGarbageBetweenThem)
{
    JpegBytes jpeg = GreyFrame(kProgressive, 16, 16);
    // Segments are skipped by their length, so the FF DA and FF D9 bytes inside the APP1 and 0xC4
    // payloads are never read as markers. The three loose bytes between segments are passed over
    // without ending the walk.
    jpeg.Segment(0xE1, {0xFF, 0xDA, 0xFF, 0xD9})  // marker bytes inside an APP1 segment
        .Raw({0x00, 0x13, 0x37})                    // garbage, which a decoder skips too
        .Segment(0xC4, {0x00, 0xFF, 0xDA})
        .Scan({1})
        .Raw({0xFF, 0x00})
        .Scan({1})
        .End();
    const JpegStructure structure = jpeg.Read();
    EXPECT_TRUE(structure.isJpeg);
    EXPECT_EQ(structure.scanCount, 2);

    JpegBytes cut = GreyFrame(kProgressive, 16, 16);
    // The 0xC4 length of 0x4000 runs past the last byte, so the walk stops there and the FF DA
    // after it is not counted.
    cut.Scan({1}).Raw({0xFF, 0xC4, 0x40, 0x00, 0xFF, 0xDA});  // a segment running past the end
    EXPECT_EQ(cut.Read().scanCount, 1);

    // Without the leading FF D8, the bytes are not JPEG even though they hold a scan marker. Null
    // with size 0 is not JPEG either.
    const Bytes notJpeg = {0x42, 0x4D, 0xFF, 0xDA, 0x00, 0x08};
    EXPECT_FALSE(ReadJpegStructure(notJpeg.data(), notJpeg.size()).isJpeg);
    EXPECT_FALSE(ReadJpegStructure(nullptr, 0).isJpeg);
}

TEST(JpegStructureTest, CoefficientBufferRoundsEachComponentUpToItsSampling)
{
    // 17 x 9 in 4:2:0: luma 3 x 2 blocks rounded up to 4 x 2, chroma 2 x 1 blocks each.
    JpegBytes small;
    small.Frame(kProgressive, 17, 9, {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}}).Scan({1, 2, 3}).Scan({1}).End();
    const JpegStructure structure = small.Read();
    ASSERT_TRUE(structure.frameFound);
    EXPECT_TRUE(structure.progressive);
    EXPECT_EQ(structure.width, 17);
    EXPECT_EQ(structure.height, 9);
    // That gives 8 luma blocks plus 2 for each chroma component, 12 in all, at 128 bytes a block.
    EXPECT_EQ(structure.CoefficientBytes(), (8u + 2u + 2u) * 128u);
    // Interleaved: 2 x 1 MCUs of 6 blocks; luma alone: its own 3 x 2 blocks.
    EXPECT_EQ(structure.scanBlocks, 12u + 6u);

    JpegBytes huge;
    huge.Frame(kProgressive, 30000, 30000, {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}}).End();
    // At 30000 x 30000 the 16-pixel MCU grid is 1875 x 1875. Luma then needs 3750 x 3750 blocks
    // and each chroma 1875 x 1875, and the total needs 64-bit arithmetic.
    EXPECT_EQ(huge.Read().CoefficientBytes(), (3750ull * 3750 + 2ull * 1875 * 1875) * 128);
}

TEST(JpegStructureTest, OnlyProgressiveOrSplitFirstScansKeepAllCoefficients)
{
    JpegBytes baseline;
    baseline.Frame(kBaseline, 64, 64, {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}}).Scan({1, 2, 3}).End();
    // A sequential picture whose single scan holds all components need not keep its coefficients.
    // Splitting the components over scans, or a progressive frame, makes it keep them.
    EXPECT_FALSE(baseline.Read().KeepsAllCoefficients());

    JpegBytes split;  // sequential, one component a scan
    split.Frame(kBaseline, 64, 64, {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}}).Scan({1}).Scan({2}).Scan({3}).End();
    EXPECT_TRUE(split.Read().KeepsAllCoefficients());

    JpegBytes progressive;
    progressive.Frame(kProgressive, 64, 64, {{1, 1, 1}}).Scan({1}).End();
    EXPECT_TRUE(progressive.Read().KeepsAllCoefficients());
}

// A sequential picture with every component in its first scan is decoded in that scan
// (the decoder stops at the next scan header), so the walk ends there; any other goes on.
TEST(JpegStructureTest, TheWalkEndsAtTheFirstScanOfAPictureDecodedInIt)
{
    struct Case {
        const char* what;
        JpegBytes jpeg;
        bool decodedInFirstScan;
        int scans;
    };
    // The first scan is chosen by the case, and then two one-component scans follow. A walk that
    // ends at the first scan counts 1, and one that goes on counts 3.
    const auto build = [](std::uint8_t marker, std::initializer_list<int> firstScan) {
        JpegBytes jpeg;
        jpeg.Frame(marker, 64, 64, {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}}).Scan(firstScan).Scan({1}).Scan({2});
        return jpeg.End();
    };
    const Case cases[] = {
        {"baseline, all components first", build(kBaseline, {1, 2, 3}), true, 1},
        {"extended sequential, all components first", build(0xC1, {1, 2, 3}), true, 1},
        {"baseline, luma alone first", build(kBaseline, {1}), false, 3},
        {"progressive, all components first", build(kProgressive, {1, 2, 3}), false, 3},
    };
    for (const Case& c : cases) {
        const JpegStructure structure = c.jpeg.Read();
        EXPECT_EQ(structure.decodedInFirstScan, c.decodedInFirstScan) << c.what;
        EXPECT_EQ(structure.scanCount, c.scans) << c.what;
        EXPECT_TRUE(structure.frameFound) << c.what;
    }
}

// Builds a grey frame followed by the given number of one-component scans, then the end marker.
JpegBytes GreyScans(std::uint8_t marker, int width, int height, int scans)
{
    JpegBytes jpeg = GreyFrame(marker, width, height);
    for (int i = 0; i < scans; ++i) {
        jpeg.Scan({1});
    }
    jpeg.End();
    return jpeg;
}

TEST(JpegStructureTest, LimitsScansCoefficientsAndScanWork)
{
    struct Case {
        const char* what;
        JpegBytes jpeg;
        bool within;
    };
    // 16384 x 8192 grey: 2048 x 1024 blocks of 128 bytes, exactly the coefficient limit.
    // 4096 x 4096 grey: 262,144 blocks; 256 scans of them are exactly the work limit.
    const Case cases[] = {
        {"500 scans", GreyScans(kProgressive, 16, 16, 500), true},
        {"501 scans", GreyScans(kProgressive, 16, 16, 501), false},
        {"501 scans after a whole sequential first scan", GreyScans(kBaseline, 16, 16, 501), true},
        {"501 split sequential scans",
         [] {
             // Two components that alternate one per scan leave the first scan incomplete, so the
             // walk counts all 501 scans and the scan limit refuses the picture. The grey baseline
             // case above ends its walk after its first scan.
             JpegBytes jpeg;
             jpeg.Frame(kBaseline, 16, 16, {{1, 1, 1}, {2, 1, 1}});
             for (int i = 0; i < 501; ++i) {
                 jpeg.Scan({1 + i % 2});
             }
             return jpeg.End();
         }(),
         false},
        {"largest baseline, streamed", GreyScans(kBaseline, 65535, 65535, 1), true},
        {"coefficients at the limit", GreyScans(kProgressive, 16384, 8192, 1), true},
        {"coefficients past the limit", GreyScans(kProgressive, 16384, 8200, 1), false},
        {"30000 x 30000 progressive", GreyScans(kProgressive, 30000, 30000, 1), false},
        {"split sequential past the limit",
         [] {
             // Split sequential scans keep every coefficient, so two full-resolution 30000 x 30000
             // components go past the coefficient limit. The baseline 65535 x 65535 picture
             // decoded in one scan passes.
             JpegBytes jpeg;
             jpeg.Frame(kBaseline, 30000, 30000, {{1, 1, 1}, {2, 1, 1}}).Scan({1}).Scan({2}).End();
             return jpeg;
         }(),
         false},
        {"scan work at the limit", GreyScans(kProgressive, 4096, 4096, 256), true},
        {"scan work past the limit", GreyScans(kProgressive, 4096, 4096, 257), false},
    };
    // At 8200 rows the picture rounds to 1025 block rows, one past the 1024 that fill the
    // coefficient limit exactly. Likewise, 257 scans of 262,144 blocks pass the work limit by one
    // scan.
    for (const Case& c : cases) {
        EXPECT_EQ(WithinJpegDecodeLimits(c.jpeg.Read()), c.within) << c.what;
    }
    // Bytes that are not JPEG still pass WithinJpegDecodeLimits.
    const Bytes bmp = {0x42, 0x4D, 0, 0};
    EXPECT_TRUE(WithinJpegDecodeLimits(ReadJpegStructure(bmp.data(), bmp.size())));
}

}  // namespace
}  // namespace zelba
