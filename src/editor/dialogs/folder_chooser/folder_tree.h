// The folder chooser's tree control: shows a FolderTreeModel, opens and closes its items
// as the user expands and collapses them, selects the item of a path, and says when the
// selection changes.
#pragma once

#include <QString>
#include <QTreeView>

#include "editor/dialogs/folder_chooser/folder_tree_model.h"
#include "editor/shared/edition.h"

namespace zelba {

class CFolderTree final : public QTreeView {
    Q_OBJECT

public:
    // The tree reads through `source`, which must outlive it.
    CFolderTree(FolderSource& source, Edition edition, QWidget* parent = nullptr);

    // Builds the root items anew ("Drives" and the desktop), everything closed and
    // nothing selected.
    void Fill();
    // Opens the tree along `path` and selects its item; false, with the tree opened as
    // far as the path was found and the selection unchanged, when a part is missing.
    bool SelectPath(const QString& path);
    // The selected item's path as the chooser shows it (folders without a final "/",
    // the root "/" with it, "" for "Drives"); with nothing selected, the path computed
    // last.
    QString GetSelectedPath();
    // The selected item, or an invalid index. (The current item alone, as a tree that
    // gets the focus sets it, is no selection.)
    QModelIndex SelectedIndex() const;

    FolderTreeModel& Model() { return *model_; }

signals:
    void SelectionChanged();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnExpanded(const QModelIndex& index);
    void OnCollapsed(const QModelIndex& index);
    // The one column is as wide as the view, or as its widest visible label (the view
    // then scrolls sideways), so that a selected row is marked across the view.
    void FitColumnSoon();
    void FitColumn();

    FolderTreeModel* model_;
    QString path_;
    bool fitPending_ = false;
};

}  // namespace zelba
