#include "editor/widgets/colour_dialog.h"

#include <QColorDialog>

#include "show/gui/qt_colour.h"

namespace zelba {

std::optional<Colour> RunShowColourDialog(QWidget* parent, Colour initial)
{
    // Qt's own dialog, the same on every desktop.
    QColorDialog dialog(ShowColourToQColor(initial), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return QColorToShowColour(dialog.selectedColor());
}

}  // namespace zelba
