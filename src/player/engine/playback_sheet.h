// PlaybackSheet: the engine's working copy of one sheet, with its decoded picture.
#pragma once

#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "player/engine/picture_source.h"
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
    // What the picture was last asked for, so that preparing the sheet again (a loop)
    // does not decode the same bytes once more.
    std::optional<PictureOrigin> origin;
    bool picturePending = false;  // asked for, not yet arrived
    bool pictureDropped = false;  // its pixels were let go (only current and next are kept)
    std::array<PlaybackText, kTextsPerSheet> texts;
};

}  // namespace zelba
