// Which kind of picture a show's bytes hold, told by content alone (never by the name), as
// the player's decoder tells it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelba {

enum class PictureFormat { Unknown, Bmp, Gif, Jpeg, Png, WebP, Wmf, Emf };

// BMP "BM"; GIF "GIF87a"/"GIF89a"; JPEG FF D8 FF; the PNG signature; WebP a RIFF form of
// type "WEBP"; WMF and EMF as the metafile renderer recognises them.
PictureFormat DetectPictureFormat(const std::uint8_t* data, std::size_t size);

// "BMP", "GIF", "JPEG", "PNG", "WebP", "WMF", "EMF" or "unknown".
std::string_view PictureFormatName(PictureFormat format);

}  // namespace zelba
