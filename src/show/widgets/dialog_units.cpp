#include "show/widgets/dialog_units.h"

#include <QDialog>
#include <QFont>

namespace zelba {

void PrepareDialogTemplate(QDialog& dialog, const QString& title, int widthUnits, int heightUnits)
{
    dialog.setWindowTitle(title);
    // The templates' 8-point face at 96 dots per inch is 11 pixels high.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    dialog.setFont(font);
    dialog.setFixedSize(DialogUnitsX(widthUnits), DialogUnitsY(heightUnits));
}

}  // namespace zelba
