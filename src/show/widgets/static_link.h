// A static text that acts as a hyperlink: underlined, blue until a target was opened and
// purple afterwards, a pointing hand over it, and a click that opens its target.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QUrl>

#include <optional>

#include "show/gui/link_target.h"

namespace zelba {

// Opens a checked link target; the tests put a fake in place of the desktop.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the desktop took the target.
    virtual bool Open(const QUrl& url) = 0;
    // The default system beep of a click that opened nothing.
    virtual void Beep();
};

// Hands the target to the desktop (xdg-open through QDesktopServices). No shell.
class DesktopLinkOpener : public LinkOpener {
public:
    bool Open(const QUrl& url) override;
};

// The one desktop opener shared by every link that was given none.
LinkOpener& DefaultLinkOpener();

class CStaticLink : public QLabel {
    Q_OBJECT
public:
    static constexpr QRgb kUnvisitedColour = qRgb(0, 0, 255);
    static constexpr QRgb kVisitedColour = qRgb(128, 0, 128);

    // `opener` must outlive the link; nullptr uses the desktop.
    explicit CStaticLink(const QString& target = QString(), QWidget* parent = nullptr,
                         LinkOpener* opener = nullptr);

    void SetLinkTarget(const QString& target) { target_ = target; }
    const QString& LinkTarget() const { return target_; }
    // The last fallback of a click: the text the program keeps for this control (empty
    // when it has none).
    void SetResourceTarget(const QString& target) { resourceTarget_ = target; }
    // From now on no background is painted.
    void SetTransparentBackground();

    // Opens the current target; on success the text turns to the visited colour.
    bool OpenLink();
    // What a left click does: the target, then the displayed text, then the resource
    // text; a beep when none opens. The target keeps the last text tried.
    void Click();

    QColor TextColour() const { return colour_; }
    bool TransparentBackground() const { return transparent_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ApplyLook();

    QString target_;
    QColor colour_{kUnvisitedColour};
    bool transparent_ = false;
    QString resourceTarget_;
    LinkOpener* opener_;
};

}  // namespace zelba
