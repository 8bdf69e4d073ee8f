#include "editor/dialogs/project_settings/contact_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/shared/edition_text.h"
#include "editor/widgets/dialog_controls.h"
#include "show/widgets/dialog_units.h"

namespace zelba {

CContactDlg::CContactDlg(SettingsStore& store, Edition edition, QWidget* parent)
    : QDialog(parent), logic_(store)
{
    PrepareDialogTemplate(*this,
                          EditionText(edition, "Your Contact and Copyright Information",
                                      "Ihre Kontakt- und Copyright-Informationen"),
                          348, 217);

    QLabel* intro = AddLabel(*this,
                             EditionText(edition,
                                         "Creating contact and/or copyright information for your users. "
                                         "The information entered here can be retrieved in the zelba "
                                         "player using the pop-up menu (by right clicking).",
                                         "Kontakt- und/oder Copyright-Informationen für Ihre Benutzer "
                                         "erstellen. Die hier eingegebenen Informationen können im "
                                         "Zelba-Player über das Kontextmenü (Klick mit der rechten "
                                         "Maustaste) abgerufen werden."),
                             UnitsRect(7, 7, 334, 24));
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // One label and one edit per entry of lines_, 17 units apart from y 36; for example, the third
    // line (i 2) sits at y 70, with its label 3 units lower to line up with the edit's text.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int y = 36 + 17 * static_cast<int>(i);
        // Numbering starts at 1, so the English labels read "1. Line:" onward.
        AddLabel(*this, EditionText(edition, "%1. Line:", "%1. Zeile:").arg(i + 1), UnitsRect(7, y + 3, 40, 8));
        lines_[i] = AddEdit(*this, UnitsRect(52, y, 289, 13));
        // The object names line1, line2 and so on follow the same numbering.
        lines_[i]->setObjectName(QStringLiteral("line%1").arg(i + 1));
    }
    AddLabel(*this, EditionText(edition, "Your EMail Address", "Ihre E-Mail-Adresse"), UnitsRect(7, 143, 80, 8));
    email_ = AddEdit(*this, UnitsRect(90, 140, 251, 13), "email");
    AddLabel(*this, EditionText(edition, "Your Internet Address", "Ihre Internetadresse"), UnitsRect(7, 160, 80, 8));
    internet_ = AddEdit(*this, UnitsRect(90, 157, 251, 13), "internet");

    display_ = new QCheckBox(EditionText(edition, "Display this information using the Player's pop-up menu",
                                         "Diese Informationen im Kontextmenü des Players anzeigen"),
                             this);
    display_->setObjectName(QStringLiteral("display"));
    display_->setGeometry(UnitsRect(7, 176, 250, 10));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(UnitsRect(234, 196, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CContactDlg::accept);
    auto* cancel = new QPushButton(EditionText(edition, "Cancel", "Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(UnitsRect(291, 196, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CContactDlg::reject);

    // Fills the controls from the default fields_, so they hold something before any SetFields.
    WriteControls();
}

void CContactDlg::SetFields(const ContactFields& fields)
{
    // The controls show what the logic returns, which may differ from the caller's values; fields_
    // keeps that result.
    fields_ = logic_.OpeningFields(fields);
    WriteControls();
}

void CContactDlg::WriteControls()
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->setText(fields_.lines[i]);
    }
    email_->setText(fields_.email);
    internet_->setText(fields_.internet);
    display_->setChecked(fields_.display);
}

ContactFields CContactDlg::ReadControls() const
{
    ContactFields read;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // One entry of the result's lines per edit, in the same order.
        read.lines[i] = lines_[i]->text();
    }
    read.email = email_->text();
    read.internet = internet_->text();
    read.display = display_->isChecked();
    return read;
}

void CContactDlg::accept()
{
    fields_ = ReadControls();
    // The dialog closes after Accept in every case; nothing here keeps it open.
    logic_.Accept(fields_);
    QDialog::accept();
}

}  // namespace zelba
