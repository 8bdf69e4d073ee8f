// "Select Project Folder": picks a folder from a tree of drives and the desktop, or
// creates one inside the selected folder, and gives its path back on OK.
//
//     CFolderChooserDlg dlg(startFolder, parent);
//     dlg.SetLabel(prompt);               // optional; SetTitle too
//     if (dlg.exec() == QDialog::Accepted) folder = dlg.SelectedPath();
#pragma once

#include <QDialog>

#include <memory>

#include "editor/dialogs/folder_chooser/folder_chooser_logic.h"
#include "editor/dialogs/folder_chooser/folder_source.h"
#include "editor/shared/edition.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelba {

class CFolderTree;

class CFolderChooserDlg final : public QDialog {
    Q_OBJECT

public:
    // Starts at `folder` (may be empty). Without a source the tree shows the disk.
    CFolderChooserDlg(const QString& folder, QWidget* parent, Edition edition,
                               std::unique_ptr<FolderSource> source = nullptr);
    ~CFolderChooserDlg() override;

    // Taken when the dialog opens.
    void SetFields(const FolderChooserFields& fields);
    void SetFolder(const QString& folder);
    void SetLabel(const QString& label);
    void SetTitle(const QString& title);
    // After OK the chosen folder; after Cancel the values as they were given.
    FolderChooserFields Fields() const { return logic_.Fields(); }
    QString Folder() const { return logic_.Fields().folder; }
    QString SelectedPath() const { return Folder(); }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Prepare();
    // The folder follows the tree's selection (and stays when nothing is selected).
    void UpdateFromSelection();
    void OnCreateFolder();

    Edition edition_;
    std::unique_ptr<FolderSource> source_;
    FolderChooserFields given_;
    FolderChooserLogic logic_;
    QLabel* label_;
    QLineEdit* path_;
    CFolderTree* tree_;
    QPushButton* createFolder_;
};

}  // namespace zelba
