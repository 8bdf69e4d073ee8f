// The controls every dialog is built from, each placed at its rectangle (in pixels, from
// UnitsRect) on its parent and named for tests and help lookups.
#pragma once

#include <QRect>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zelba {

// A label that shows its text as it stands (never as rich text).
QLabel* AddLabel(QWidget& parent, const QString& text, QRect place);
// A push button that never becomes the default by taking the focus: Enter means the dialog's
// default button (its OK) wherever the focus is.
QPushButton* AddButton(QWidget& parent, const QString& text, QRect place, const char* name = "");
QLineEdit* AddEdit(QWidget& parent, QRect place, const char* name = "");
QCheckBox* AddCheckBox(QWidget& parent, const QString& text, QRect place, const char* name = "");
QGroupBox* AddGroupBox(QWidget& parent, const QString& title, QRect place);
// A radio button that joins `group` under `id`.
QRadioButton* AddRadio(QWidget& parent, QButtonGroup& group, int id, const QString& text, QRect place,
                       const char* name = "");

}  // namespace zelba
