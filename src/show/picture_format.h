// Which kind of picture a show's bytes hold, told by content alone (never by the name), as
// the player's decoder tells it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelba {

enum class PictureFormat { Unknown, Bmp, Gif, Jpeg, Png, WebP, Wmf, Emf };

// BMP "BM"; GIF "GIF87a"/"GIF89a"; JPEG FF D8 FF; the PNG signature; WebP a RIFF form of
// type "WEBP"; WMF the placeable key D7 CD C6 9A or a plain metafile header (type 1 or 2,
// 9 words, version 0x100 or 0x300); EMF a first record of type 1 with " EMF" at offset 40.
PictureFormat DetectPictureFormat(const std::uint8_t* data, std::size_t size);

// "BMP", "GIF", "JPEG", "PNG", "WebP", "WMF", "EMF" or "unknown".
std::string_view PictureFormatName(PictureFormat format);

}  // namespace zelba
