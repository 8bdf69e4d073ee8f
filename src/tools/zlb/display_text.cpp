/*
 * Turns Windows-1252 text into UTF-8 for the terminal, writing each control byte as an uppercase
 * \xNN escape, and formats colours as lowercase #rrggbb.
 */
#include "tools/zlb/display_text.h"

#include <cstdio>

#include "show/windows1252.h"

namespace zelba {

std::string DisplayText(std::string_view windows1252)
{
    std::string result;
    std::size_t plainStart = 0;
    // Each run of ordinary bytes is converted in one piece, and each control byte ends the run.
    // For example, "A", newline, "B" becomes "A\x0AB".
    for (std::size_t i = 0; i < windows1252.size(); ++i) {
        if (!IsControlCharacter1252(windows1252[i])) {
            continue;
        }
        const auto byte = static_cast<unsigned char>(windows1252[i]);
        result += Windows1252ToUtf8(windows1252.substr(plainStart, i - plainStart));
        // Five bytes hold "\x", two hex digits and the terminating zero.
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        result += escape;
        plainStart = i + 1;
    }
    result += Windows1252ToUtf8(windows1252.substr(plainStart));
    return result;
}

std::string QuotedDisplayText(std::string_view windows1252)
{
    return '"' + DisplayText(windows1252) + '"';
}

std::string ColourText(Colour colour)
{
    // Eight bytes hold '#', six hex digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", ColourRed(colour), ColourGreen(colour),
                  ColourBlue(colour));
    return text;
}

}  // namespace zelba
