/*
 * Lays out the name field and the OK and Cancel buttons in dialog units and checks the typed name
 * through NewFolderLogic on OK; Fields() changes only when a name passes.
 */
#include "editor/dialogs/folder_chooser/new_folder_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/widgets/editor_message_box.h"
#include "editor/dialogs/folder_chooser/folder_chooser_logic.h"
#include "show/widgets/dialog_units.h"
#include "show/widgets/field_checks.h"
#include "editor/shared/edition.h"

namespace zelba {

CNewFolderDlg::CNewFolderDlg(QWidget* parent, Edition edition)
    : QDialog(parent), logic_(edition), name_(new QLineEdit(this))
{
    PrepareDialogTemplate(*this, NewFolderLogic::Title(edition), 148, 65);
    auto* label = new QLabel(NewFolderLogic::NameLabel(edition), this);
    label->setGeometry(UnitsRect(7, 7, 134, 8));
    name_->setObjectName(QStringLiteral("name"));
    name_->setGeometry(UnitsRect(7, 18, 134, 13));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(UnitsRect(37, 43, 50, 14));
    // As the default button, OK takes Enter, which goes through the checking accept() below.
    ok->setDefault(true);
    auto* cancel = new QPushButton(EditionText(edition, "Cancel", "Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(UnitsRect(91, 43, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CNewFolderDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNewFolderDlg::reject);
    name_->setFocus();
}

void CNewFolderDlg::SetFields(const NewFolderFields& fields)
{
    fields_ = fields;
    name_->setText(fields.name);
}

void CNewFolderDlg::accept()
{
    const NewFolderFields typed{name_->text()};
    if (const std::optional<FieldFailure<NewFolderControl>> failure = logic_.Accept(typed)) {
        ReportEditorFieldFailure(*name_, failure->message);
        return;
    }
    // Stored only after the checks pass, so a refused or cancelled attempt leaves Fields() as
    // SetFields or the last accepted OK left it.
    fields_ = typed;
    QDialog::accept();
}

}  // namespace zelba
