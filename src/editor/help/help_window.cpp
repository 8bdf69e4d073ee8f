/*
 * Builds a top-level help window: a text-only toolbar with Back, Forward and Contents above a
 * QTextBrowser that shows the pages. The browser's history signals switch Back and Forward on and
 * off, Contents reloads the stored contents URL, and each page change sets the title from the
 * page's own title.
 */
#include "editor/help/help_window.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "editor/shared/edition_text.h"

namespace zelba {

// Qt::Window makes it a separate top-level window while it stays a child of `owner`, which
// therefore deletes it.
HelpWindow::HelpWindow(const QUrl& contents, QWidget* owner, Edition edition)
    : QWidget(owner, Qt::Window),
      baseTitle_(EditionText(edition, "ZelbaMaker Help", "ZelbaMaker-Hilfe")),
      contentsPage_(contents)
{
    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    back_ = toolBar->addAction(EditionText(edition, "Back", "Zurück"));
    back_->setShortcut(QKeySequence::Back);
    forward_ = toolBar->addAction(EditionText(edition, "Forward", "Vorwärts"));
    forward_->setShortcut(QKeySequence::Forward);
    contents_ = toolBar->addAction(EditionText(edition, "Contents", "Inhalt"));
    // Contents is enabled only when the contents page exists on disk when the window is built; it
    // is not checked again later.
    contents_->setEnabled(QFileInfo(contents.toLocalFile()).isFile());

    browser_ = new QTextBrowser(this);
    // Links to external sources go to the desktop through QDesktopServices, while other links keep
    // loading in the browser.
    browser_->setOpenExternalLinks(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(browser_);

    // Both actions start disabled until the browser reports that it has history.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(contents_, &QAction::triggered, this, [this] { ShowPage(contentsPage_); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::UpdateTitle);

    setWindowTitle(baseTitle_);
    // The first size, before anyone places or resizes the window.
    resize(720, 600);
}

void HelpWindow::ShowPage(const QUrl& page)
{
    browser_->setSource(page);
}

QUrl HelpWindow::Page() const
{
    return browser_->source();
}

void HelpWindow::UpdateTitle()
{
    const QString pageTitle = browser_->documentTitle();
    // A page titled "Slides" gives "Slides - ZelbaMaker Help"; a page with no title leaves only
    // the base title.
    setWindowTitle(pageTitle.isEmpty() ? baseTitle_ : pageTitle + QStringLiteral(" - ") + baseTitle_);
}

}  // namespace zelba
