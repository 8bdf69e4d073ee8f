/*
 * Checks the raw text of a show description for two mistakes and returns a hint for the first one
 * found. Only the text before the first zero byte is examined, and bare line feeds are checked
 * before UTF-8.
 */
#include "tools/zlb/show_description_hint.h"

namespace zelba {
namespace {

bool HasBareLineFeed(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed at the very start, or after any byte other than CR, is bare: "A\r\nB"
        // passes, while "A\nB" is reported.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return true;
        }
    }
    return false;
}

// Holds at least one multi-byte UTF-8 sequence and no byte outside a well-formed one.
bool LooksLikeUtf8(std::string_view text)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        } else if (lead >= 0x80) {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        multiByte = multiByte || length > 1;
        i += length;
    }
    // Pure ASCII returns false even though it is valid UTF-8: "ä" stored as C3 A4 counts, while
    // text with no byte above 0x7F does not.
    return multiByte;
}

}  // namespace

std::optional<std::string> ShowDescriptionHint(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    if (HasBareLineFeed(text)) {
        return "the show description has line ends without CR; it needs CR LF, or no "
               "section is found";
    }
    if (LooksLikeUtf8(text)) {
        return "the show description looks like UTF-8; show texts are Windows-1252, so "
               "umlauts will look wrong";
    }
    return std::nullopt;
}

}  // namespace zelba
