// Show texts and entry names (Windows-1252 bytes) made fit for a UTF-8 terminal: control
// characters, which could move the cursor or break a line, are written as \xNN.
#pragma once

#include <string>
#include <string_view>

#include "show/colour.h"

namespace zelba {

std::string DisplayText(std::string_view windows1252);

// The text between double quotes, as DisplayText.
std::string QuotedDisplayText(std::string_view windows1252);

// "#rrggbb", the form the show description uses.
std::string ColourText(Colour colour);

}  // namespace zelba
