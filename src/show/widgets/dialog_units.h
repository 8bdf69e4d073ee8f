// Dialog units: dialogs are laid out in units of their 8-point face, 4 horizontal units
// being 6 pixels and 8 vertical units 13, rounded to the nearest pixel (halves up).
#pragma once

#include <QRect>
#include <QString>

class QDialog;

namespace zelba {

constexpr int DialogUnitsX(int units) { return (units * 6 + 2) / 4; }
constexpr int DialogUnitsY(int units) { return (units * 13 + 4) / 8; }

// A control's rectangle given in dialog units.
constexpr QRect UnitsRect(int x, int y, int width, int height)
{
    return QRect(DialogUnitsX(x), DialogUnitsY(y), DialogUnitsX(width), DialogUnitsY(height));
}

// Gives a dialog its title, the 8-point face of the templates and its fixed size in
// dialog units.
void PrepareDialogTemplate(QDialog& dialog, const QString& title, int widthUnits, int heightUnits);

}  // namespace zelba
