// The one reading of decimal numbers in the show's texts: the 8-character number fields
// of an archive's records and the integer values of a profile text.
#pragma once

#include <string_view>

namespace zelba {

// The integer at the start of `text`: leading blanks (space, tab to carriage return)
// skipped, an optional sign, then digits up to the first other character; 0 without
// digits. Saturates at the int range instead of overflowing. A number field is read
// from its own characters alone: pass exactly those.
int ParseLeadingInt(std::string_view text);

}  // namespace zelba
