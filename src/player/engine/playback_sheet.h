// PlaybackSheet: the engine's working copy of one sheet, with its decoded picture.
#pragma once

#include <QSize>

#include <array>
#include <cstdint>
#include <string>

#include "player/engine/playback_text.h"
#include "show/effect_catalogue.h"
#include "show/gui/picture.h"
#include "show/show_limits.h"

namespace zelba {

struct PlaybackSheet {
    std::string imageFile;  // archive entry name (Windows-1252)
    TransitionChoice fadeIn;
    TransitionChoice fadeOut;
    int displayTime = 0;  // ms
    int fadeSpeed = 0;
    CPicture picture;  // held as a copy of the show area's size
    bool pictureLoaded = false;
    // What the picture was last decoded from, so that preparing the sheet again (a loop)
    // does not decode the same bytes once more.
    const void* decodedFrom = nullptr;
    std::uint32_t decodedSize = 0;
    QSize decodedDisplay;
    std::array<PlaybackText, kTextsPerSheet> texts;
};

}  // namespace zelba
