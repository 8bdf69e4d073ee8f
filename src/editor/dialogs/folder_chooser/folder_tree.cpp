/*
 * Shows a FolderTreeModel in a single-column QTreeView. Expanding an item asks the model to load
 * its children, and collapsing one drops them. The column width is refitted at most once per
 * event-loop pass after an expand, collapse, model reset or resize. SelectPath uses the model's
 * walk to open and select a path. GetSelectedPath turns the selection into the shown path and
 * caches it, and selectionChanged passes on each change as SelectionChanged.
 */
#include "editor/dialogs/folder_chooser/folder_tree.h"
#include "editor/shared/edition.h"

#include <QHeaderView>
#include <QMetaObject>
#include <QList>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace zelba {

namespace {

FolderTreeIcons StyleIcons(const QStyle& style)
{
    FolderTreeIcons icons;
    icons.drives = style.standardIcon(QStyle::SP_ComputerIcon);
    icons.drive = style.standardIcon(QStyle::SP_DriveHDIcon);
    icons.desktop = style.standardIcon(QStyle::SP_DesktopIcon);
    // A closed folder, open while selected.
    const QIcon closed = style.standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style.standardIcon(QStyle::SP_DirOpenIcon);
    // Both states get pixmaps at 16 and 32 pixels, so the Selected mode shows the open folder at
    // both sizes.
    for (const int side : {16, 32}) {
        icons.folder.addPixmap(closed.pixmap(side, side), QIcon::Normal);
        icons.folder.addPixmap(open.pixmap(side, side), QIcon::Selected);
    }
    return icons;
}

bool IsBelow(QModelIndex index, const QModelIndex& ancestor)
{
    // The search starts at the parent, so an index is not below itself, and an invalid index is
    // below nothing.
    for (index = index.parent(); index.isValid(); index = index.parent()) {
        if (index == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

CFolderTree::CFolderTree(FolderSource& source, Edition edition, QWidget* parent)
    : QTreeView(parent), model_(new FolderTreeModel(source, edition, this))
{
    // The icons come from the view's own style and are handed to the model before it is shown.
    model_->SetIcons(StyleIcons(*style()));
    setModel(model_);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    connect(this, &QTreeView::expanded, this, &CFolderTree::OnExpanded);
    connect(this, &QTreeView::collapsed, this, &CFolderTree::OnCollapsed);
    connect(this, &QTreeView::expanded, this, &CFolderTree::FitColumnSoon);
    connect(this, &QTreeView::collapsed, this, &CFolderTree::FitColumnSoon);
    connect(model_, &QAbstractItemModel::modelReset, this, &CFolderTree::FitColumnSoon);
}

void CFolderTree::Fill()
{
    model_->Fill();
}

bool CFolderTree::SelectPath(const QString& path)
{
    const FolderTreeModel::PathWalk walk = model_->WalkTo(path);
    // Show open what the walk opened, from the top down.
    QList<QModelIndex> chain;
    // The chain is built from the reached item upward and prepended, so each item is expanded
    // after its parent. Each expand fires OnExpanded, whose Open returns at once because WalkTo
    // already opened the item.
    for (QModelIndex index = walk.reached; index.isValid(); index = index.parent()) {
        chain.prepend(index);
    }
    for (const QModelIndex& index : chain) {
        expand(index);
    }
    if (walk.found) {
        // On failure the walk's partial item stays expanded but is not selected.
        setCurrentIndex(walk.reached);
        scrollTo(walk.reached, QAbstractItemView::PositionAtCenter);
    }
    return walk.found;
}

QModelIndex CFolderTree::SelectedIndex() const
{
    // This uses the selection, not currentIndex. Under single selection, the first entry is the
    // only one.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

QString CFolderTree::GetSelectedPath()
{
    const QModelIndex selected = SelectedIndex();
    // With nothing selected, path_ is returned unchanged, so the last path stays; before any
    // selection it is empty.
    if (selected.isValid()) {
        // FullPath ends an item with children in "/"; ShownPath drops it, except for the root "/".
        path_ = FolderTreeModel::ShownPath(model_->FullPath(selected));
    }
    return path_;
}

void CFolderTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    emit SelectionChanged();
}

void CFolderTree::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    FitColumnSoon();
}

void CFolderTree::FitColumnSoon()
{
    // Several requests in one pass, such as an expand followed by a resize, queue one FitColumn.
    if (!fitPending_) {
        fitPending_ = true;
        QMetaObject::invokeMethod(this, &CFolderTree::FitColumn, Qt::QueuedConnection);
    }
}

void CFolderTree::FitColumn()
{
    // The flag is cleared before fitting, so a request made during the fit queues another.
    fitPending_ = false;
    // For example, with labels 180 px wide in a 300 px viewport the column is 300; with labels 420
    // px wide it is 420 and the view scrolls.
    header()->resizeSection(0, std::max(sizeHintForColumn(0), viewport()->width()));
}

void CFolderTree::OnExpanded(const QModelIndex& index)
{
    model_->Open(index);
    // A folder found empty loses its button and is no longer open in the view, so that
    // the left arrow key moves to its parent rather than closing it.
    if (model_->rowCount(index) == 0) {
        // Blocking signals keeps OnCollapsed from running. Otherwise the model's Close would
        // re-add a placeholder and bring the expand button back.
        const QSignalBlocker quiet(this);
        collapse(index);
    }
}

void CFolderTree::OnCollapsed(const QModelIndex& index)
{
    // The selection inside a closing branch moves up to the item that closes.
    if (IsBelow(SelectedIndex(), index)) {
        // The selection moves up before Close removes the rows, so the selected row is not among
        // those removed.
        setCurrentIndex(index);
    }
    // The children are replaced by a placeholder, so the item keeps its button and reads the disk
    // again when reopened.
    model_->Close(index);
}

}  // namespace zelba
