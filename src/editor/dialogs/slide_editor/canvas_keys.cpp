/*
 * Handles the keyboard for the slide canvas entirely through the shared SlideEditorLogic. Tab and
 * Shift+Tab are caught in event() before Qt's focus chain acts on them. Arrows, Enter and Delete
 * arrive through keyPressEvent. Each change is reported by a signal for the dialog to act on.
 */
#include "editor/dialogs/slide_editor/canvas_keys.h"

#include <QKeyEvent>
#include <QPainter>

#include "editor/dialogs/slide_editor/slide_editor_logic.h"

namespace zelba {

CanvasKeys::CanvasKeys(SlideEditorLogic& logic, QWidget* parent) : QWidget(parent), logic_(logic)
{
    setObjectName(QStringLiteral("canvas"));
    // Clicks pass through to the dialog below, so the widget can take focus only from the
    // keyboard.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CanvasKeys::event(QEvent* event)
{
    // Tab moves through the texts before it moves the focus on.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift, so both forms are taken;
        // plain Tab allows only the keypad flag.
        const bool tab = key->key() == Qt::Key_Tab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool backTab = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0);
        if (tab || backTab) {
            // Changed is emitted whatever the result. When no text was selected, the event falls
            // through to QWidget, which moves the focus on to the next control.
            const bool selected = logic_.SelectNextText(tab);
            emit Changed();
            if (selected) {
                event->accept();
                return true;
            }
        }
    }
    return QWidget::event(event);
}

void CanvasKeys::focusInEvent(QFocusEvent* event)
{
    // Arriving by Tab or Shift+Tab selects the first or the last text.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        // Only when nothing is selected yet, so coming back to the canvas keeps an existing
        // selection.
        if (logic_.SelectedIndex() < 0 && logic_.SelectNextText(event->reason() == Qt::TabFocusReason)) {
            emit Changed();
        }
    }
    // Repaints to show the focus frame; focusOutEvent repaints to remove it.
    update();
    QWidget::focusInEvent(event);
}

void CanvasKeys::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void CanvasKeys::keyPressEvent(QKeyEvent* event)
{
    int columns = 0;
    int rows = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        columns = -1;
        break;
    case Qt::Key_Right:
        columns = 1;
        break;
    case Qt::Key_Up:
        rows = -1;
        break;
    case Qt::Key_Down:
        rows = 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (logic_.SelectedIndex() >= 0) {
            emit EditRequested(logic_.SelectedIndex());
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Delete:
        if (logic_.SelectedIndex() >= 0) {
            emit DeleteRequested();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Changed fires only when the logic reports that the text moved.
    if (logic_.MoveSelectedText(columns, rows)) {
        emit Changed();
    }
}

void CanvasKeys::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace zelba
