// The toolbar's button images, 42 x 35 pixels each, drawn in code.
#pragma once

#include <QPixmap>

namespace zelba {

// The image of the toolbar button for command `id` (a plain frame for an unknown id).
QPixmap ToolbarImage(int id);

}  // namespace zelba
