/*
 * Builds the prompts the single-document framework uses, each a modal Qt dialog with `parent` as
 * its owner and with its title and question text in the edition's language. The callbacks hold
 * `parent` as a raw pointer, so the widget must still exist whenever one of them runs.
 */
#include "editor/app/widget_sdi_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include "editor/widgets/editor_message_box.h"
#include "editor/shared/edition_text.h"
#include "editor/shared/editor_title.h"

namespace zelba {

SdiPrompts WidgetSdiPrompts(QWidget* parent, Edition edition)
{
    SdiPrompts prompts;
    // The default button is Yes. Any other button than Yes or No, including closing the box,
    // counts as Cancel.
    prompts.askSaveChanges = [parent](const QString& text) {
        const auto pressed = ShowEditorMessage(parent, QMessageBox::Question, text,
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                               QMessageBox::Yes);
        return pressed == QMessageBox::Yes  ? SaveChangesAnswer::kYes
               : pressed == QMessageBox::No ? SaveChangesAnswer::kNo
                                            : SaveChangesAnswer::kCancel;
    };
    // QFileDialog returns an empty string when the user cancels, and that empty string is passed
    // back unchanged.
    prompts.chooseOpenFile = [parent, edition] {
        return QFileDialog::getOpenFileName(parent, EditionText(edition, "Open", "Öffnen"), QString(),
                                            ArchiveFileFilter());
    };
    // `suggestion` is the dialog's starting file name, filtered to archives like the open dialog.
    prompts.chooseSaveFile = [parent, edition](const QString& suggestion) {
        return QFileDialog::getSaveFileName(parent, EditionText(edition, "Save As", "Speichern unter"),
                                            suggestion, ArchiveFileFilter());
    };
    return prompts;
}

}  // namespace zelba
