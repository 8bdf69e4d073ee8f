/*
 * A folder-picking dialog that keeps the fields it was given (folder, label, title) in given_ and
 * builds a FolderChooserLogic from them, while a CFolderTree reads folders through a FolderSource,
 * the disk when none is passed. Controls are filled when the dialog is shown rather than when it
 * is built, so setters called between construction and exec take effect. Selections flow from the
 * tree into the logic, which decides the shown path and whether Create Folder is enabled; OK asks
 * the logic to accept the shown path.
 */
#include "editor/dialogs/folder_chooser/folder_chooser_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include "editor/widgets/editor_message_box.h"
#include "editor/dialogs/folder_chooser/folder_tree.h"
#include "editor/dialogs/folder_chooser/new_folder_dlg.h"
#include "show/widgets/dialog_units.h"
#include "show/widgets/field_checks.h"
#include "show/widgets/wait_cursor.h"
#include "editor/shared/edition.h"

namespace zelba {

CFolderChooserDlg::CFolderChooserDlg(const QString& folder, QWidget* parent, Edition edition,
                                     std::unique_ptr<FolderSource> source)
    : QDialog(parent),
      edition_(edition),
      source_(source ? std::move(source) : std::make_unique<DiskFolderSource>()),
      given_{folder, QString(), QString()},
      logic_(given_, edition),
      label_(new QLabel(this)),
      path_(new QLineEdit(this)),
      tree_(new CFolderTree(*source_, edition, this)),
      createFolder_(new QPushButton(EditionText(edition, "Create Folder...", "Ordner erstellen..."), this))
{
    PrepareDialogTemplate(*this, FolderChooserLogic::TemplateTitle(edition), 352, 269);
    label_->setObjectName(QStringLiteral("label"));
    label_->setGeometry(UnitsRect(8, 6, 336, 16));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setWordWrap(true);
    path_->setObjectName(QStringLiteral("folder"));
    path_->setGeometry(UnitsRect(8, 24, 336, 13));
    path_->setReadOnly(true);
    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setGeometry(UnitsRect(8, 42, 336, 198));
    createFolder_->setObjectName(QStringLiteral("createFolder"));
    createFolder_->setGeometry(UnitsRect(8, 248, 72, 14));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(UnitsRect(238, 248, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(EditionText(edition, "Cancel", "Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(UnitsRect(294, 248, 50, 14));
    setTabOrder(path_, tree_);
    setTabOrder(tree_, createFolder_);
    setTabOrder(createFolder_, ok);
    setTabOrder(ok, cancel);

    connect(tree_, &CFolderTree::SelectionChanged, this, &CFolderChooserDlg::UpdateFromSelection);
    connect(createFolder_, &QPushButton::clicked, this, &CFolderChooserDlg::OnCreateFolder);
    connect(ok, &QPushButton::clicked, this, &CFolderChooserDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CFolderChooserDlg::reject);
}

// The tree reads through the source: it goes first.
CFolderChooserDlg::~CFolderChooserDlg()
{
    // QObject deletes its children only after the members are destroyed, by which time source_
    // would be gone; deleting the tree here ends its reads while the source still exists.
    delete tree_;
}

void CFolderChooserDlg::SetFields(const FolderChooserFields& fields)
{
    given_ = fields;
    // Each setter rebuilds the logic from the whole set of fields, so any selection the logic held
    // is dropped.
    logic_ = FolderChooserLogic(given_, edition_);
}

void CFolderChooserDlg::SetFolder(const QString& folder)
{
    FolderChooserFields fields = given_;
    fields.folder = folder;
    SetFields(fields);
}

void CFolderChooserDlg::SetLabel(const QString& label)
{
    FolderChooserFields fields = given_;
    fields.label = label;
    SetFields(fields);
}

void CFolderChooserDlg::SetTitle(const QString& title)
{
    FolderChooserFields fields = given_;
    fields.title = title;
    SetFields(fields);
}

void CFolderChooserDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program requests prepares the dialog; a spontaneous one, such as restoring
    // from minimized, leaves the tree and the selection as they were.
    if (!event->spontaneous()) {
        Prepare();
    }
}

void CFolderChooserDlg::Prepare()
{
    const WaitCursor wait;
    // Rebuilt from given_ so that a selection from an earlier showing does not carry over.
    logic_ = FolderChooserLogic(given_, edition_);
    label_->setText(given_.label);
    path_->setText(logic_.ShownFolder());
    setWindowTitle(logic_.WindowTitle());
    tree_->Fill();
    // With no folder given, the tree is filled but nothing is selected.
    if (!given_.folder.isEmpty()) {
        tree_->SelectPath(given_.folder);
    }
    createFolder_->setEnabled(logic_.CreateFolderEnabled());
    tree_->setFocus(Qt::OtherFocusReason);
}

void CFolderChooserDlg::UpdateFromSelection()
{
    // Without a valid selection, the logic and the shown path keep their last folder.
    if (!tree_->SelectedIndex().isValid()) {
        return;
    }
    logic_.SelectionChanged(tree_->GetSelectedPath());
    path_->setText(logic_.ShownFolder());
    createFolder_->setEnabled(logic_.CreateFolderEnabled());
}

void CFolderChooserDlg::OnCreateFolder()
{
    // Brings the logic in step with the tree first, so the new folder is made in the folder
    // selected now.
    UpdateFromSelection();
    CNewFolderDlg ask(this, edition_);
    if (ask.exec() != QDialog::Accepted) {
        return;
    }
    FolderChooserLogic::Creation creation;
    {
        const WaitCursor wait;
        // Kept from before the creation so it can be selected again when the new folder's path
        // cannot be found in the rebuilt tree.
        const QString folder = logic_.Fields().folder;
        creation = logic_.CreateFolder(ask.Fields().name, *source_);
        // Built anew, open along the new folder; where it could not be made, the
        // folder it was meant for stays selected.
        tree_->Fill();
        if (!tree_->SelectPath(creation.path)) {
            tree_->SelectPath(folder);
        }
        UpdateFromSelection();
    }
    // The warning comes after the wait cursor's scope has ended, so it is not shown under the busy
    // cursor.
    if (!creation.message.isEmpty()) {
        ShowEditorMessage(this, QMessageBox::Warning, creation.message);
    }
}

void CFolderChooserDlg::accept()
{
    // Checks the path shown for the current selection; on failure the field reports the problem
    // and the dialog stays open.
    UpdateFromSelection();
    if (const std::optional<FieldFailure<FolderChooserControl>> failure = logic_.Accept(path_->text())) {
        ReportEditorFieldFailure(*path_, failure->message);
        return;
    }
    QDialog::accept();
}

void CFolderChooserDlg::reject()
{
    // Cancel drops any selection made, so the logic again reports the fields it was given.
    logic_ = FolderChooserLogic(given_, edition_);
    QDialog::reject();
}

}  // namespace zelba
