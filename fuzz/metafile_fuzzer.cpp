// Fuzz target: the metafile parser alone, then CPicture with the bytes at natural size and
// at a 64x48 display size, drawn stretched and fitted into a small image.
#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "picture_fuzzing.h"
#include "show/gui/picture.h"
#include "show/metafile/metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OffscreenApplication();
    const auto parsed = zelba::metafile::ParseMetafile(data, size);
    if (parsed && (parsed->width < 1 || parsed->height < 1)) {
        std::abort();  // a parsed file always has a natural size
    }
    zelba::CPicture display;
    display.LoadFromMemory(data, static_cast<std::uint32_t>(size), QSize(64, 48));
    DrawIntoSmallImage(display);
    zelba::CPicture natural;
    natural.LoadFromMemory(data, static_cast<std::uint32_t>(size));
    DrawIntoSmallImage(natural);
    return 0;
}
