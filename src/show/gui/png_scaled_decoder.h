// Decodes a PNG too big to hold whole straight to a smaller size: the rows are streamed
// through libpng and each output pixel is the average of the source pixels it covers, so
// only one source row and one output row of sums are held at a time.
#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace zelba {

// The picture at `target` (each side at least 1), premultiplied 32-bit; a null image when
// the bytes are no PNG, are cut short or damaged. An interlaced PNG is averaged from its
// first pass (one pixel in 8 each way), which it stores before the others.
QImage DecodePngScaled(const unsigned char* data, std::size_t size, QSize target);

}  // namespace zelba
