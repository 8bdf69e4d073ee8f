// Decodes a WebP too big to hold whole straight to a smaller size: a lossy picture without
// alpha is decoded macroblock row by macroblock row and scaled as it goes, so neither the
// full-size picture nor a full-size plane is ever held.
#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace zelba {

// The picture at `target` (each side at least 1), premultiplied 32-bit; a null image when
// the bytes are no WebP, are cut short or damaged, or are a kind whose decoder holds
// full-size planes however small the output: lossless, with alpha, or animated.
QImage DecodeWebPScaled(const unsigned char* data, std::size_t size, QSize target);

}  // namespace zelba
