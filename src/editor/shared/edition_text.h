// A text the editor shows, in the edition's language: English or German.
#pragma once

#include <QString>

#include "editor/shared/edition.h"

namespace zelba {

// `english` or `german` (UTF-8 source text) for `edition`.
inline QString EditionText(Edition edition, const char* english, const char* german)
{
    return QString::fromUtf8(IsGermanEdition(edition) ? german : english);
}

}  // namespace zelba
