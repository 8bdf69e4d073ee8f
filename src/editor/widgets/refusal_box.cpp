/*
 * Shows the warning box for a refused file, either at once or queued to the event loop.
 */
#include "editor/widgets/refusal_box.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "editor/widgets/editor_message_box.h"
#include "editor/shared/editor_title.h"

namespace zelba {

void ShowRefusal(QWidget* parent, const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    ShowEditorMessage(parent, QMessageBox::Warning, text);
}

void ShowRefusalLater(QWidget* parent, const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    // The QPointer goes null if the parent is destroyed before the zero-delay call runs, so no box
    // is shown over a dead widget.
    QTimer::singleShot(0, parent, [owner = QPointer<QWidget>(parent), text] {
        if (owner) {
            ShowRefusal(owner, text);
        }
    });
}

}  // namespace zelba
