// The editor's words for a value the show description would read back as something else:
// which field of which slide it is, and why the project was not saved.
#pragma once

#include <QString>

#include "show/description_read_back.h"
#include "editor/shared/edition.h"

namespace zelba {

// "Text 2 of slide 3", "Contact line 1", "The picture name of slide 3".
QString MisreadFieldName(const MisreadField& field, Edition edition);

// The message for a save refused because of `field`, quoting its value.
QString MisreadFieldMessage(const MisreadField& field, Edition edition);

}  // namespace zelba
