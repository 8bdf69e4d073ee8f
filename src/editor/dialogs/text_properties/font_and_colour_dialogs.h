// The font and colour dialogs the text properties dialog opens, as FontDialogFunction and
// ColourDialogFunction: the show font dialog and Qt's colour dialog, with the font
// dialog's answer in points turned into a font drawn as the player draws it.
#pragma once

#include <QFont>

#include <functional>
#include <optional>

#include "editor/dialogs/text_properties/font_choice.h"
#include "editor/widgets/colour_dialog.h"
#include "show/colour.h"
#include "show/gui/qt_colour.h"
#include "editor/shared/edition.h"

class QWidget;

namespace zelba {

// Shows a colour dialog that starts at `initial`; the colour chosen, or nothing when the
// dialog was cancelled.
using ColourDialogFunction = std::function<std::optional<Colour>(Colour initial)>;

// The whole point size the font dialog shows for a show font (sized in pixels on the
// show's 96 dots per inch).
int DialogPointSize(const QFont& showFont);

// The font the dialog's `answer` stands for, made as the player makes its fonts. `initial`
// is the show font the dialog started at: an answer with its family, boldness and the
// point size it was shown at is that font again. Otherwise the face is the answer's
// family, "BOLD" above normal weight, and the pixel
// size the nearest the player can make to the answer's size at 96 dots per inch (whole
// points need not fall on whole pixels), or to the starting font's when the point size
// was left as shown.
QFont ShowFontOfDialogAnswer(const QFont& answer, const QFont& initial);

// What the font dialog starts at for show font `initial`: its family by the name it
// resolves to, bold or not, and its size in whole points.
QFont DialogStartFont(const QFont& initial);
// The show font dialog over `parent`, in `edition`'s language, started at show font
// `initial`.
std::optional<QFont> RunShowFontDialog(QWidget* parent, const QFont& initial, Edition edition);

}  // namespace zelba
