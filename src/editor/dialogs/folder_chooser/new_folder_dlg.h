// "Create New Folder": asks for the name of the folder the chooser creates, and refuses
// a name that is too long or cannot name a folder.
#pragma once

#include <QDialog>

#include "editor/dialogs/folder_chooser/new_folder_logic.h"
#include "editor/shared/edition.h"

class QLineEdit;

namespace zelba {

class CNewFolderDlg final : public QDialog {
    Q_OBJECT

public:
    CNewFolderDlg(QWidget* parent, Edition edition);

    void SetFields(const NewFolderFields& fields);
    // The name as given, or as read by the last OK.
    NewFolderFields Fields() const { return fields_; }

    // Reads the name; a refused name shows its message, takes the focus with its text
    // selected, and the dialog stays open.
    void accept() override;

private:
    NewFolderLogic logic_;
    NewFolderFields fields_;
    QLineEdit* name_;
};

}  // namespace zelba
