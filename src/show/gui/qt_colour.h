// A show colour as Qt's colour and back.
#pragma once

#include <QColor>

#include "show/colour.h"

namespace zelba {

inline QColor ShowColourToQColor(Colour colour)
{
    return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

// Any colour Qt holds, taken as red, green and blue.
inline Colour QColorToShowColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return MakeColour(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace zelba
