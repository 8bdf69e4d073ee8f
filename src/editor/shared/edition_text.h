// A text the editor shows, in the edition's language: English or German.
#pragma once

#include <QString>

#include "show/effect_catalogue.h"

namespace zelba {

// `english` or `german` (UTF-8 source text) for `edition` ('E' or 'G').
inline QString EditionText(char edition, const char* english, const char* german)
{
    return QString::fromUtf8(IsGermanEdition(edition) ? german : english);
}

}  // namespace zelba
