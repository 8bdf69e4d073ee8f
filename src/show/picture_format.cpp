/*
 * Identifies a picture format from its leading bytes alone: DetectPictureFormat tries fixed
 * signatures in a set order and returns the first match, and PictureFormatName turns any result
 * into a display name.
 */
#include "show/picture_format.h"

#include <cstring>

#include "show/metafile/metafile.h"

namespace zelba {
namespace {

bool StartsWith(const std::uint8_t* data, std::size_t size, std::size_t offset, const char* text,
                std::size_t length)
{
    // The size test runs before memcmp, so a short buffer is never read past its end; five bytes,
    // for example, never match the six-byte GIF test.
    return size >= offset + length && std::memcmp(data + offset, text, length) == 0;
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
    // The WebP type sits at offset 8, after the four-byte "RIFF" tag and four size bytes, so at
    // least 12 bytes are needed.
    if (StartsWith(data, size, 0, "RIFF", 4) && StartsWith(data, size, 8, "WEBP", 4)) {
        return PictureFormat::WebP;
    }
    // Tried after the fixed signatures and before the two-byte BMP test; when several tests would
    // match, this order decides the result.
    if (const auto kind = metafile::RecogniseMetafile(data, size)) {
        return *kind == metafile::Kind::Emf ? PictureFormat::Emf : PictureFormat::Wmf;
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
    // Unknown and any value outside the listed enumerators fall through to "unknown".
    case PictureFormat::Unknown: break;
    }
    return "unknown";
}

}  // namespace zelba
