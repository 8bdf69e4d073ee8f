#include "editor/help/help_viewer.h"

#include <QApplication>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include "editor/shared/join_path.h"
#include "editor/shared/help_pages.h"
#include "editor/help/help_placement.h"
#include "editor/shared/edition.h"

namespace zelba {

HelpViewer::HelpViewer(QString editorFolder, QWidget* owner, Edition edition)
    : editorFolder_(std::move(editorFolder)), owner_(owner), edition_(edition)
{
}

HelpViewer::~HelpViewer()
{
    if (window_ && window_->parent() == nullptr) {
        delete window_.data();
    }
}

void HelpViewer::OpenHelpPage(const QString& page)
{
    const std::optional<QUrl> url = HelpPageUrl(editorFolder_, edition_, page);
    if (!url) {
        return;
    }
    if (!window_) {
        const QUrl contents =
            QUrl::fromLocalFile(JoinPath(HelpFolder(editorFolder_, edition_), HelpPages::ContentsPage()));
        window_ = new HelpWindow(contents, owner_, edition_);
    }
    window_->ShowPage(*url);
    // The window asked from: the dialog in front, else the owner.
    QWidget* anchor = QApplication::activeModalWidget();
    if (anchor == nullptr && owner_) {
        anchor = owner_->window();
    }
    // A modal dialog blocks every window that is not its own: the help window belongs to
    // the dialog in front (as its transient) for as long as that is open, so its links,
    // keys and scrolling work. Its owner keeps it, so it outlives the dialog.
    QWindow* transientParent = anchor != nullptr ? anchor->windowHandle() : nullptr;
    window_->winId();
    QWindow* handle = window_->windowHandle();
    if (handle != nullptr && handle->transientParent() != transientParent) {
        // The desktop learns of the new transient parent when the window is shown.
        window_->hide();
        handle->setTransientParent(transientParent);
    }
    if (!window_->isVisible() && anchor != nullptr) {
        const QScreen* screen = anchor->screen();
        if (screen != nullptr) {
            const QRect place =
                HelpWindowRect(screen->availableGeometry(), anchor->frameGeometry(), window_->size());
            window_->resize(place.size());
            window_->move(place.topLeft());
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace zelba
