/*
 * Implements the hyperlink label. A left click runs Click, which tries up to three targets through
 * the LinkOpener, and each successful open recolours the text through ApplyLook. DefaultLinkOpener
 * supplies a shared desktop opener to links created without one.
 */
#include "show/widgets/static_link.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>

namespace zelba {

void LinkOpener::Beep()
{
    QApplication::beep();
}

bool DesktopLinkOpener::Open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

LinkOpener& DefaultLinkOpener()
{
    // A function-local static, so every link without an opener of its own shares one object
    // created on first use.
    static DesktopLinkOpener opener;
    return opener;
}

CStaticLink::CStaticLink(const QString& target, QWidget* parent, LinkOpener* opener)
    : QLabel(parent), target_(target), opener_(opener != nullptr ? opener : &DefaultLinkOpener())
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    ApplyLook();
}

void CStaticLink::SetTransparentBackground()
{
    transparent_ = true;
    ApplyLook();
}

void CStaticLink::ApplyLook()
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour_);
    // The white Window colour shows only while autoFillBackground is on, which
    // SetTransparentBackground turns off for good.
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(!transparent_);
    update();
}

bool CStaticLink::OpenLink()
{
    // A target that SafeLinkUrl rejects fails just as one the opener refuses, and the colour
    // changes only after a successful open.
    const std::optional<QUrl> url = SafeLinkUrl(target_);
    if (!url || !opener_->Open(*url)) {
        return false;
    }
    colour_ = QColor(kVisitedColour);
    ApplyLook();
    return true;
}

void CStaticLink::Click()
{
    if (OpenLink()) {
        return;
    }
    // Each fallback overwrites target_, so after a click that opened nothing it holds the resource
    // text.
    target_ = text();
    if (OpenLink()) {
        return;
    }
    target_ = resourceTarget_;
    if (OpenLink()) {
        return;
    }
    opener_->Beep();
}

void CStaticLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Click();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace zelba
