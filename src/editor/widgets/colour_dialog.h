// The editor's one colour dialog, for a text's colour and the show's background alike.
#pragma once

#include <optional>

#include "show/colour.h"

class QWidget;

namespace zelba {

// Qt's colour dialog over `parent`, started at `initial`; the colour chosen, or nothing when
// it was cancelled. Its custom colours are shared by every colour dialog of the program
// while it runs.
std::optional<Colour> RunShowColourDialog(QWidget* parent, Colour initial);

}  // namespace zelba
