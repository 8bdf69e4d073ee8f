// Telling a picture's kind by its first bytes.
#include <gtest/gtest.h>

#include <string>

#include "show/picture_format.h"

namespace zelba {
namespace {

// Builds an 88-byte buffer that the detector takes for EMF: zeros with 1 at offset 0, 88 at offset
// 4 and " EMF" at offsets 40 to 43. Two near misses below cut it before the signature ends, or
// change its first byte to 2.
std::string Emf()
{
    std::string bytes(88, '\0');
    bytes[0] = 1;
    bytes[4] = 88;  // the header record's size
    bytes.replace(40, 4, " EMF");
    return bytes;
}

TEST(PictureFormatTest, TellsEachKindByItsBytes)
{
    struct Case {
        std::string bytes;
        PictureFormat format;
        const char* name;
    };
    // Each row pairs bytes with the expected kind and that kind's name. The near misses show that
    // a signature must be whole, and that the bytes after a shared container or header prefix also
    // decide the kind.
    const Case cases[] = {
        {"BM\x36\0\0\0", PictureFormat::Bmp, "BMP"},
        {"GIF87a..", PictureFormat::Gif, "GIF"},
        {"GIF89a..", PictureFormat::Gif, "GIF"},
        {std::string("\xFF\xD8\xFF\xE0", 4), PictureFormat::Jpeg, "JPEG"},
        {std::string("\x89PNG\r\n\x1a\n", 8), PictureFormat::Png, "PNG"},
        {std::string("RIFF\x10\0\0\0WEBPVP8L", 16), PictureFormat::WebP, "WebP"},
        // The placeable header (22 bytes) and the metafile header after it.
        {std::string("\xD7\xCD\xC6\x9A", 4) + std::string(18, '\0') + std::string("\x01\0\x09\0\0\x03", 6) +
             std::string(12, '\0'),
         PictureFormat::Wmf, "WMF"},
        // A plain metafile header: in memory (1) or on disk (2), 9 words, either version.
        {std::string("\x01\0\x09\0\0\x03", 6) + std::string(12, '\0'), PictureFormat::Wmf, "WMF"},
        {std::string("\x02\0\x09\0\0\x01", 6) + std::string(12, '\0'), PictureFormat::Wmf, "WMF"},
        {Emf(), PictureFormat::Emf, "EMF"},
        // Near misses.
        {std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'), PictureFormat::Unknown, "unknown"},
        {"GIF88a..", PictureFormat::Unknown, "unknown"},
        {std::string("\x89PNG\r\n\x1a", 7), PictureFormat::Unknown, "unknown"},
        {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), PictureFormat::Unknown, "unknown"},
        {std::string("\x01\0\x0A\0\0\x03", 6) + std::string(12, '\0'), PictureFormat::Unknown, "unknown"},
        {std::string("\x03\0\x09\0\0\x03", 6) + std::string(12, '\0'), PictureFormat::Unknown, "unknown"},
        {Emf().substr(0, 43), PictureFormat::Unknown, "unknown"},
        {"\x02" + Emf().substr(1), PictureFormat::Unknown, "unknown"},
        {"", PictureFormat::Unknown, "unknown"},
        {"plain text", PictureFormat::Unknown, "unknown"},
    };
    for (const Case& c : cases) {
        // The detector takes unsigned bytes, so the string's chars are viewed as std::uint8_t.
        const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        // The message adds the byte count, since several rows share one name.
        EXPECT_EQ(DetectPictureFormat(data, c.bytes.size()), c.format) << c.name << " " << c.bytes.size();
        // Checks that PictureFormatName maps each detected kind, Unknown included, to the expected
        // text.
        EXPECT_EQ(PictureFormatName(DetectPictureFormat(data, c.bytes.size())), c.name);
    }
    // A null pointer still gives Unknown, even with a length of 10.
    EXPECT_EQ(DetectPictureFormat(nullptr, 10), PictureFormat::Unknown);
}

}  // namespace
}  // namespace zelba
