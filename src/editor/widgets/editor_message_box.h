// The editor's message boxes: modal over their parent, captioned with the editor's title.
#pragma once

#include <QMessageBox>
#include <QString>

class QLineEdit;

namespace zelba {

// Shows `text` with `icon` and `buttons`; answers the button pressed (Escape: the box's
// escape button, as Qt chooses it).
QMessageBox::StandardButton ShowEditorMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A question with Yes (the default) and No; true for Yes.
bool AskEditorYesNo(QWidget* parent, const QString& text);

// A field that did not read: `message` in the editor's box, then the focus back into the
// field with its whole text selected.
void ReportEditorFieldFailure(QLineEdit& field, const QString& message);

}  // namespace zelba
