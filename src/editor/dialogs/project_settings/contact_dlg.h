// The contact dialog ("Your Contact and Copyright Information"): six free lines, an e-mail
// and a web address the player offers in its pop-up menu, and whether it offers them.
// Opened from the project settings dialog; the caller takes the values back on OK.
#pragma once

#include <QDialog>

#include <array>

#include "editor/dialogs/project_settings/contact_logic.h"
#include "editor/document/project_settings_fields.h"
#include "editor/shared/edition.h"

class QCheckBox;
class QLineEdit;

namespace zelba {

class SettingsStore;

class CContactDlg : public QDialog {
    Q_OBJECT

public:
    CContactDlg(SettingsStore& store, Edition edition, QWidget* parent = nullptr);

    // The project's values; lines left empty are replaced by those last confirmed.
    void SetFields(const ContactFields& fields);
    // The values confirmed with OK.
    ContactFields Fields() const { return fields_; }

    void accept() override;

private:
    void WriteControls();
    ContactFields ReadControls() const;

    ContactLogic logic_;
    ContactFields fields_;
    std::array<QLineEdit*, 6> lines_{};
    QLineEdit* email_ = nullptr;
    QLineEdit* internet_ = nullptr;
    QCheckBox* display_ = nullptr;
};

}  // namespace zelba
