/*
 * Creates common controls as children of a dialog, places them at a given rectangle and optionally
 * names them. The parent widget owns each control, and every one goes through Placed, so all share
 * the same geometry and naming.
 */
#include "editor/widgets/dialog_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zelba {
namespace {

template <typename Control>
Control* Placed(Control* control, QRect place, const char* name)
{
    control->setGeometry(place);
    // A null or empty name leaves the object name unset, so only controls given a name can be
    // found by it.
    if (name != nullptr && *name != '\0') {
        control->setObjectName(QLatin1String(name));
    }
    return control;
}

}  // namespace

QLabel* AddLabel(QWidget& parent, const QString& text, QRect place)
{
    auto* label = Placed(new QLabel(text, &parent), place, nullptr);
    // Plain text keeps a "<" in the label from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* AddButton(QWidget& parent, const QString& text, QRect place, const char* name)
{
    auto* button = Placed(new QPushButton(text, &parent), place, name);
    // With autoDefault off, a focused button does not become the default, so Enter keeps going to
    // the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* AddEdit(QWidget& parent, QRect place, const char* name)
{
    return Placed(new QLineEdit(&parent), place, name);
}

QCheckBox* AddCheckBox(QWidget& parent, const QString& text, QRect place, const char* name)
{
    return Placed(new QCheckBox(text, &parent), place, name);
}

QGroupBox* AddGroupBox(QWidget& parent, const QString& title, QRect place)
{
    return Placed(new QGroupBox(title, &parent), place, nullptr);
}

QRadioButton* AddRadio(QWidget& parent, QButtonGroup& group, int id, const QString& text, QRect place,
                       const char* name)
{
    auto* radio = Placed(new QRadioButton(text, &parent), place, name);
    // The id is what the group reports for this radio when it is checked.
    group.addButton(radio, id);
    return radio;
}

}  // namespace zelba
