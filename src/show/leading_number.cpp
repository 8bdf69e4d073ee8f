/*
 * Reads the signed decimal integer at the front of a text: whitespace is skipped, one sign is
 * taken, and digits are gathered in a wider integer that is capped as it grows and then clamped to
 * int.
 */
#include "show/leading_number.h"

#include <algorithm>
#include <climits>

namespace zelba {

int ParseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The cap of INT_MAX + 1 keeps the accumulator bounded however many digits follow, and
        // still lets "-2147483648" come out as exactly INT_MIN after negation.
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace zelba
