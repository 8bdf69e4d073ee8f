// Colour values as the show stores them: red in the lowest byte, then green, then blue.
#pragma once

#include <cstdint>

namespace zelba {

using Colour = std::uint32_t;

constexpr int ColourRed(Colour c) { return static_cast<int>(c & 0xFFu); }
constexpr int ColourGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int ColourBlue(Colour c) { return static_cast<int>((c >> 16) & 0xFFu); }

// Each component is taken modulo 256.
constexpr Colour MakeColour(int r, int g, int b)
{
    return (static_cast<Colour>(r) & 0xFFu) | ((static_cast<Colour>(g) & 0xFFu) << 8) |
           ((static_cast<Colour>(b) & 0xFFu) << 16);
}

}  // namespace zelba
