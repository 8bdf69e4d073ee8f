// The image-size notice's message: the picture size that fits the chosen player window.
#pragma once

#include <QString>

#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

class ImageSizeNotice {
public:
    // The message for a player window of `width` x `height`: the window size, the show
    // area's size (the window less its border and title strip) and the advice.
    static QString Message(Edition edition, int width, int height);
};

}  // namespace zelba
