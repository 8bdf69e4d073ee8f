/*
 * Fills a DocumentServices with lambdas that open real windows for the document: the project
 * settings and image-size dialogs, message boxes and the desktop's file manager. store and
 * openedFolders are captured by reference and parent by pointer, so all three must outlive the
 * returned services. Each dialog is built anew and run with exec on every call.
 */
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
#include "editor/shared/opened_folders.h"
#include "editor/dialogs/project_settings/project_settings_choosers.h"
#include "editor/dialogs/project_settings/project_settings_dlg.h"
#include "editor/app/widget_sdi_prompts.h"
#include "editor/document/sdi_framework.h"

namespace zelba {

DocumentServices WidgetDocumentServices(SettingsStore& store, QWidget* parent, Edition edition,
                                        OpenedFolders& openedFolders,
                                        std::function<void(const QString& page)> openHelp)
{
    DocumentServices services;
    services.editProjectSettings = [&store, parent, edition, &openedFolders,
                                    openHelp](const ProjectSettingsFields& fields) -> std::optional<ProjectSettingsFields> {
        // Returns nullopt unless the dialog is accepted, otherwise the fields as edited. The
        // fields passed in only seed the dialog.
        CProjectSettingsDlg dialog(store, parent, edition);
        // The folder chosen goes on by a path Qt can use, whatever its name's bytes.
        dialog.SetFolderChooser([&openedFolders](QWidget* owner, const FolderChooserRequest& request)
                                    -> std::optional<QString> {
            const std::optional<QString> chosen = ChooseProjectFolder(owner, request);
            if (!chosen) {
                return std::nullopt;
            }
            // A chosen folder with no usable path counts as no choice, so the dialog gets nullopt
            // just as on cancel.
            const QString usable = openedFolders.UsablePath(*chosen);
            return usable.isEmpty() ? std::nullopt : std::optional<QString>(usable);
        });
        // openHelp defaults to empty, so the Help signal is connected only when it holds a
        // function. With &dialog as context, the connection ends with the dialog.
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
    // Only the save-changes prompt is taken from the WidgetSdiPrompts built here.
    services.askSaveChanges = WidgetSdiPrompts(parent, edition).askSaveChanges;
    services.showMessage = [parent](const QString& text) {
        ShowEditorMessage(parent, QMessageBox::Warning, text);
    };
    services.openFolder = [](const QString& folder) {
        return QDesktopServices::openUrl(LocalFolderUrl(folder));
    };
    // Cancel is both the default and the escape button, so Enter, Escape or closing the box all
    // answer false. Only a click on the read-only button gives true.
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
