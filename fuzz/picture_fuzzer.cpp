// Fuzz target: the picture decoder on arbitrary bytes (any kind it reads), kept at a small
// display size, then drawn stretched and fitted into a small image.
#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstddef>
#include <cstdint>

#include "offscreen_application.h"
#include "show/gui/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OffscreenApplication();
    zelba::CPicture picture;
    picture.LoadFromMemory(data, static_cast<std::uint32_t>(size), QSize(64, 48));
    QImage target(32, 24, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    picture.Render(&painter, 0, 0, 32, 24);
    picture.Render(&painter, -5, -5, 40, 30);
    picture.DrawFitted(&painter, 0, 0, 32, 24);
    painter.end();

    // The natural size, as the editor loads a picture for its preview.
    zelba::CPicture natural;
    natural.LoadFromMemory(data, static_cast<std::uint32_t>(size));
    return 0;
}
