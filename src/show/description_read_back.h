// Whether a show description reads back as the show it was written from. The reader finds
// a key anywhere in its section, even inside an earlier value, and takes at most 1023
// characters of a value: a text holding "TEXT00_FONTSIZE=90" would set the font size of
// the show that reads it. Writers read their text back before they store it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "show/profile_text.h"

namespace zelba {

class ShowModel;

// The longest text value that reads back whole.
inline constexpr std::size_t kLongestTextValue = ProfileText::kTextBufferSize - 1;

enum class MisreadReason {
    kHoldsKey,  // the value holds "KEY=" of a later key of its section
    kTooLong,   // the value is longer than the reader takes
    kChanged,   // the value reads back otherwise (a line break written as a blank)
};

// The value at fault: the one whose text makes a field read back as something else.
struct MisreadField {
    int sheet = -1;        // the sheet's index, -1 for a show-wide section
    int text = -1;         // the text's index within the sheet, -1 for a sheet's own key
    std::string section;   // "CONTACT", "SHEET03"
    std::string key;       // the key as written: "LINE1", "IMAGE-FILE", "TEXT02_TEXT"
    std::string field;     // the key less a text's "TEXTmm_" prefix: "TEXT", "FONTNAME"
    MisreadReason reason = MisreadReason::kChanged;
    std::string heldKey;   // for kHoldsKey: the key the value holds ("TEXT02_FONTSIZE")
    std::string value;     // the value as written

    bool operator==(const MisreadField&) const = default;
};

// Reads `text` (the show description written from `written`) with the show's own reader
// and compares every field that was written with `written`. None when all read back;
// otherwise the first value, in the order of the text, that makes a field read otherwise.
// A field written empty that reads as its read default (an empty FONTNAME as ARIAL) and a
// window size read within its clamp count as read back.
std::optional<MisreadField> FindMisreadField(const ShowModel& written, const char* text, std::size_t length);

// The same for a show description stored as it stands (written by hand or by another
// tool), whose show is what its lines say: in the show's sections, each key's first line
// must read back as written, and no value may set a key of its own. None when it reads
// back; otherwise the first value at fault, in the order of the text.
std::optional<MisreadField> FindMisreadStoredField(const char* text, std::size_t length);

}  // namespace zelba
