// Helpers for the font dialogs' tests: a text drawn as the player draws it.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include "show/gui/show_font.h"

namespace zelba::test {

// A text drawn with `font` on an image, as the player draws a text.
inline QImage Drawn(const QFont& font)
{
    QImage image(640, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const ShowTextStyle style{&font, ShowFontMetrics(font).ascent(), MakeColour(0, 0, 0), false};
    DrawShowText(painter, QStringLiteral("Zelba Äg 0123"), style, 3, 3);
    return image;
}

}  // namespace zelba::test
