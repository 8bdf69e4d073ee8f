#include "show/widgets/static_link.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <QUrlQuery>

namespace zelba {

namespace {

bool IsMailLocalCharacter(QChar c)
{
    if (c.unicode() >= 0x80) {
        return false;
    }
    return c.isLetterOrNumber() || QStringLiteral(".!#$%&'*+/=?^_`{|}~-").contains(c);
}

bool IsDomainName(const QString& domain)
{
    if (domain.isEmpty() || domain.size() > 253) {
        return false;
    }
    const QStringList labels = domain.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-'))) {
            return false;
        }
        for (QChar c : label) {
            if (c.unicode() >= 0x80 || !(c.isLetterOrNumber() || c == QLatin1Char('-'))) {
                return false;
            }
        }
    }
    return true;
}

// One plain address: local part, "@", domain. No list, no display name, no comments.
bool IsSingleMailAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@'))) {
        return false;
    }
    const QString local = address.left(at);
    for (QChar c : local) {
        if (!IsMailLocalCharacter(c)) {
            return false;
        }
    }
    return IsDomainName(address.mid(at + 1));
}

bool HasOnlyMailParameters(const QUrl& url)
{
    if (!url.hasQuery()) {
        return true;
    }
    const QUrlQuery query(url);
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        const QString key = item.first.toLower();
        if (key != QLatin1String("subject") && key != QLatin1String("body")) {
            return false;
        }
    }
    return true;
}

}  // namespace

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
    static DesktopLinkOpener opener;
    return opener;
}

std::optional<QUrl> SafeLinkUrl(const QString& target)
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('-'))) {
        return std::nullopt;
    }
    for (QChar c : target) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            return std::nullopt;
        }
    }
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty() || !url.toString().startsWith(scheme + QLatin1String("://"))) {
            return std::nullopt;
        }
        return url;
    }
    if (scheme == QLatin1String("mailto")) {
        if (!url.authority().isEmpty() || url.hasFragment() ||
            !IsSingleMailAddress(url.path(QUrl::FullyDecoded)) || !HasOnlyMailParameters(url)) {
            return std::nullopt;
        }
        return url;
    }
    return std::nullopt;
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
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(!transparent_);
    update();
}

bool CStaticLink::OpenLink()
{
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
