/*
 * Builds the editor's message boxes on QMessageBox, captioned with EditorTitle(); the yes/no
 * question goes through ShowEditorMessage, and the field failure report hands the same title to
 * the shared field check.
 */
#include "editor/widgets/editor_message_box.h"

#include "editor/shared/editor_title.h"
#include "show/widgets/field_checks.h"

namespace zelba {

QMessageBox::StandardButton ShowEditorMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, EditorTitle(), text, buttons, parent);
    // With NoButton no default is set here, so the box keeps whatever default Qt picks among the
    // buttons.
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    // With standard buttons, exec() answers the StandardButton pressed, so the cast is exact.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool AskEditorYesNo(QWidget* parent, const QString& text)
{
    return ShowEditorMessage(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Yes) == QMessageBox::Yes;
}

void ReportEditorFieldFailure(QLineEdit& field, const QString& message)
{
    ReportFieldFailure(field, EditorTitle(), message);
}

}  // namespace zelba
