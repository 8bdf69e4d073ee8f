// What the text properties dialog's controls hold, in the order the dialog reads them on OK.
#pragma once

#include <QString>

namespace zelba {

struct TextPropertiesFields {
    QString xPosition;       // pixels, any integer
    QString yPosition;       // pixels, any integer
    QString text;            // the text's one line
    QString delay;           // milliseconds, 50 to 10000
    QString animationLabel;  // as typed or chosen in the animation box
    bool outline = false;    // drawn with a light and a dark edge (EFFECT not 0)
    bool applyToAllSlides = false;
    bool applyToThisSlide = false;

    bool operator==(const TextPropertiesFields&) const = default;
};

}  // namespace zelba
