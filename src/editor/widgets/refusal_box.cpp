#include "editor/widgets/refusal_box.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "editor/shared/editor_title.h"

namespace zelba {

void ShowRefusal(QWidget* parent, const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    QMessageBox box(QMessageBox::Warning, EditorTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowRefusalLater(QWidget* parent, const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    QTimer::singleShot(0, parent, [owner = QPointer<QWidget>(parent), text] {
        if (owner) {
            ShowRefusal(owner, text);
        }
    });
}

}  // namespace zelba
