// Fuzz target: the picture decoder on arbitrary bytes (any kind it reads), kept at a small
// display size, then drawn stretched and fitted into a small image.
#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstddef>
#include <cstdint>

#include "picture_fuzzing.h"
#include "show/gui/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OffscreenApplication();
    zelba::CPicture picture;
    picture.LoadFromMemory(data, static_cast<std::uint32_t>(size), QSize(64, 48));
    DrawIntoSmallImage(picture);

    // The natural size, as the editor loads a picture for its preview.
    zelba::CPicture natural;
    natural.LoadFromMemory(data, static_cast<std::uint32_t>(size));
    return 0;
}
