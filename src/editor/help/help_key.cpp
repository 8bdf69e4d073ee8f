/*
 * An application-wide event filter turns an unmodified F1, typed in any widget whose top-level
 * window is a QDialog, into a click on that dialog's help button. Other keys pass through
 * untouched.
 */
#include "editor/help/help_key.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

namespace zelba {
namespace {

// The object names of the buttons that open a dialog's help.
constexpr const char* kHelpButtonNames[] = {"help", "button1006"};

// Names are tried in kHelpButtonNames order, and only direct children count, so a button inside
// another child widget such as a button box is not found.
QAbstractButton* HelpButtonOf(const QWidget* dialog)
{
    for (const char* name : kHelpButtonNames) {
        auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (button != nullptr && button->isVisible() && button->isEnabled()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

HelpKey::HelpKey(QObject* parent) : QObject(parent)
{
    // Without an application instance no filter is installed and F1 is never handled here.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift+F1 and other combinations are let through.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType()) {
        return false;
    }
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (qobject_cast<const QDialog*>(window) == nullptr) {
        return false;
    }
    if (QAbstractButton* help = HelpButtonOf(window)) {
        help->click();
        // Returning true consumes the key, so the dialog itself does not also get F1.
        return true;
    }
    return false;
}

}  // namespace zelba
