// The help window: one HTML page of the editor's help at a time, with Back, Forward and
// Contents (the contents page) above it. Links between the pages are followed in the
// window; web and mail links go to the desktop's programs.
#pragma once

#include <QUrl>
#include <QWidget>

#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

class QAction;
class QTextBrowser;

namespace zelba {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window that stays with `owner` (closed and destroyed with it).
    HelpWindow(const QUrl& contents, QWidget* owner, Edition edition);

    void ShowPage(const QUrl& page);
    QUrl Page() const;

    QAction* BackAction() const { return back_; }
    QAction* ForwardAction() const { return forward_; }
    QAction* ContentsAction() const { return contents_; }
    QTextBrowser* Browser() const { return browser_; }

private:
    void UpdateTitle();

    QString baseTitle_;
    QUrl contentsPage_;
    QTextBrowser* browser_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* contents_ = nullptr;
};

}  // namespace zelba
