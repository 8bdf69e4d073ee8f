#include "show/picture_format.h"

#include <cstring>

namespace zelba {
namespace {

bool StartsWith(const std::uint8_t* data, std::size_t size, std::size_t offset, const char* text,
                std::size_t length)
{
    return size >= offset + length && std::memcmp(data + offset, text, length) == 0;
}

std::uint32_t Word16(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t Word32(const std::uint8_t* p)
{
    return Word16(p) | Word16(p + 2) << 16;
}

// A metafile without the placeable header starts with its own 18-byte header.
bool IsPlainWmfHeader(const std::uint8_t* data, std::size_t size)
{
    if (size < 18) {
        return false;
    }
    const std::uint32_t type = Word16(data);
    const std::uint32_t words = Word16(data + 2);
    const std::uint32_t version = Word16(data + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

PictureFormat DetectPictureFormat(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr) {
        return PictureFormat::Unknown;
    }
    if (StartsWith(data, size, 0, "\x89PNG\r\n\x1a\n", 8)) {
        return PictureFormat::Png;
    }
    if (StartsWith(data, size, 0, "\xFF\xD8\xFF", 3)) {
        return PictureFormat::Jpeg;
    }
    if (StartsWith(data, size, 0, "GIF87a", 6) || StartsWith(data, size, 0, "GIF89a", 6)) {
        return PictureFormat::Gif;
    }
    if (StartsWith(data, size, 0, "RIFF", 4) && StartsWith(data, size, 8, "WEBP", 4)) {
        return PictureFormat::WebP;
    }
    if (StartsWith(data, size, 0, "\xD7\xCD\xC6\x9A", 4) || IsPlainWmfHeader(data, size)) {
        return PictureFormat::Wmf;
    }
    if (size >= 44 && Word32(data) == 1 && StartsWith(data, size, 40, " EMF", 4)) {
        return PictureFormat::Emf;
    }
    if (StartsWith(data, size, 0, "BM", 2)) {
        return PictureFormat::Bmp;
    }
    return PictureFormat::Unknown;
}

std::string_view PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::WebP: return "WebP";
    case PictureFormat::Wmf: return "WMF";
    case PictureFormat::Emf: return "EMF";
    case PictureFormat::Unknown: break;
    }
    return "unknown";
}

}  // namespace zelba
