/*
 * Opens help pages in one lazily created HelpWindow that is shown, raised and activated on every
 * call. A page for which HelpPageUrl gives no URL does nothing.
 */
#include "editor/help_viewer.h"

#include <QUrl>

#include "editor/help_pages.h"

namespace zelba {

HelpViewer::HelpViewer(QString editorFolder, QWidget* owner, char edition)
    : editorFolder_(std::move(editorFolder)), owner_(owner), edition_(edition)
{
}

HelpViewer::~HelpViewer()
{
    // With a parent, Qt deletes the window along with its owner; QPointer is null if the window
    // has already been destroyed.
    if (window_ && window_->parent() == nullptr) {
        delete window_.data();
    }
}

void HelpViewer::OpenHelpPage(const QString& page)
{
    const std::optional<QUrl> url = HelpPageUrl(editorFolder_, page);
    if (!url) {
        return;
    }
    if (!window_) {
        const QUrl contents =
            QUrl::fromLocalFile(HelpFolder(editorFolder_) + u'/' + HelpPages::ContentsPage());
        window_ = new HelpWindow(contents, owner_, edition_);
    }
    window_->ShowPage(*url);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace zelba
