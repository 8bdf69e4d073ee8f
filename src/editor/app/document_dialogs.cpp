#include "editor/app/document_dialogs.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "editor/widgets/editor_message_box.h"
#include "editor/widgets/copy_progress_dlg.h"
#include "editor/shared/edition_text.h"
#include "editor/dialogs/project_settings/image_size_notice_dlg.h"
#include "editor/shared/editor_title.h"
#include "editor/dialogs/project_settings/project_settings_dlg.h"
#include "editor/app/widget_sdi_prompts.h"
#include "editor/document/sdi_framework.h"

namespace zelba {

DocumentServices WidgetDocumentServices(SettingsStore& store, QWidget* parent, char edition,
                                        std::function<void(const QString& page)> openHelp)
{
    DocumentServices services;
    services.editProjectSettings = [&store, parent, edition, openHelp](const ProjectSettingsFields& fields)
        -> std::optional<ProjectSettingsFields> {
        CProjectSettingsDlg dialog(store, parent, edition);
        if (openHelp) {
            QObject::connect(&dialog, &CProjectSettingsDlg::HelpRequested, &dialog, openHelp);
        }
        dialog.SetFields(fields);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.Fields();
    };
    services.showImageSizeNotice = [&store, parent, edition](int width, int height) {
        CImageSizeNoticeDlg notice(store, width, height, edition, parent);
        notice.exec();
    };
    services.askYesNo = [parent](const QString& text) {
        return AskEditorYesNo(parent, text);
    };
    services.askSaveChanges = WidgetSdiPrompts(parent, edition).askSaveChanges;
    services.showMessage = [parent](const QString& text) {
        ShowEditorMessage(parent, QMessageBox::Warning, text);
    };
    services.openFolder = [](const QString& folder) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    services.askOpenReadOnly = [parent, edition](const QString& text) {
        QMessageBox box(QMessageBox::Warning, EditorTitle(), text, QMessageBox::NoButton, parent);
        QPushButton* readOnly =
            box.addButton(EditionText(edition, "Open Read-Only", "Schreibgeschützt öffnen"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(EditionText(edition, "Cancel", "Abbrechen"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == readOnly;
    };
    services.copyWithProgress = [parent, edition](const QString& name, const CopyWork& work) {
        return CopyWithProgressDialog(parent, edition, name, work);
    };
    return services;
}

}  // namespace zelba
