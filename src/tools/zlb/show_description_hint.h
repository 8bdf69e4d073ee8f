// Spots the two ways a show description written on Linux goes wrong: line ends without CR
// (the reader finds no section, so the show has no version) and UTF-8 text (umlauts show
// as two odd characters, since show texts are Windows-1252).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelba {

// A hint for the show description `text`, or nothing when it looks right.
std::optional<std::string> ShowDescriptionHint(std::string_view text);

}  // namespace zelba
