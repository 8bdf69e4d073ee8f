/*
 * A fixed-size button that paints one of two bitmaps built from XPM data, the pressed one while it
 * is held down. It also hands out the program icon from the same data.
 */
#include "player/close_button.h"

#include <QPainter>

#include "player/window_geometry.h"

namespace {
#include "../../resources/player/close_normal.xpm"
#include "../../resources/player/close_pressed.xpm"
#include "../../resources/player/zelba_icon.xpm"
}  // namespace

namespace zelba {

CloseButton::CloseButton(QWidget* parent)
    : QAbstractButton(parent), normal_(close_normal_xpm), pressed_(close_pressed_xpm)
{
    // Clicking the button does not move keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kCloseButtonWidth, kCloseButtonHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CloseButton::sizeHint() const
{
    return QSize(kCloseButtonWidth, kCloseButtonHeight);
}

QPixmap CloseButton::ProgramIcon()
{
    return QPixmap(zelba_icon_xpm);
}

void CloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, isDown() ? pressed_ : normal_);
}

}  // namespace zelba
