// The folder tree's items without a view: the root items "Drives" and the desktop, the
// drives below "Drives" and the folders below each opened item, read from a FolderSource
// only when an item opens (an unopened item holds one empty placeholder child), each
// item's full path, and the walk that opens the tree along a path.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>

#include <memory>
#include <utility>

#include "editor/dialogs/folder_chooser/folder_source.h"
#include "editor/shared/edition.h"

namespace zelba {

// The pictures of the items: "Drives", a drive, the desktop, and a folder (whose
// QIcon::Selected picture, an open folder, shows while it is selected).
struct FolderTreeIcons {
    QIcon drives;
    QIcon drive;
    QIcon desktop;
    QIcon folder;
};

class FolderTreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    // The label of the root item that holds the drives.
    static QString DrivesLabel(Edition edition);
    // The label of the desktop item: the desktop folder's name, in the edition's language
    // when it is the untranslated "Desktop".
    static QString DesktopLabel(Edition edition, const QString& desktopPath);

    // The model reads through `source`, which must outlive it; its root items are named
    // in `edition`'s language.
    FolderTreeModel(FolderSource& source, Edition edition, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    void SetIcons(FolderTreeIcons icons) { icons_ = std::move(icons); }

    // Builds the two root items anew, each unopened: "Drives" and the desktop, labelled
    // with the desktop folder's name.
    void Fill();

    QModelIndex DrivesIndex() const;
    QModelIndex DesktopIndex() const;
    bool IsPlaceholder(const QModelIndex& index) const;
    bool IsOpen(const QModelIndex& index) const;

    // An item opens: its children are read now ("Drives": the drives in their order;
    // otherwise the folders inside its path, sorted by name). Nothing happens to an item
    // that is open already.
    void Open(const QModelIndex& index);
    // An item closes: its children go and a placeholder takes their place, so that the
    // next opening reads the disk again.
    void Close(const QModelIndex& index);

    // The item's path composed from the tree: "" for "Drives"; a drive's or the
    // desktop's folder with a final "/"; a folder's parent path, its name and a "/",
    // without that "/" once the folder has been opened and found empty.
    QString FullPath(const QModelIndex& index) const;
    // FullPath as the chooser shows it: without a final "/", except for the root "/".
    static QString ShownPath(const QString& fullPath);

    // The outcome of walking along a path: the last item found (opened, as are all
    // before it) and whether the whole path was found.
    struct PathWalk {
        QModelIndex reached;
        bool found = false;
    };
    // Opens "Drives", then the drive whose mount point holds `path` (the longest one),
    // then each further part of the path, compared letter for letter as Linux file
    // names are. A relative path stops at "Drives". The desktop is never walked.
    PathWalk WalkTo(const QString& path);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    enum class Kind { Drives, Drive, Desktop, Folder, Placeholder };
    struct Node;

    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const Node* node) const;
    QString FullPath(const Node* node) const;
    // Removes every child of `node` (their rows leave the model), then adds one
    // placeholder child when asked.
    void RemoveChildren(Node* node, bool withPlaceholder);
    // Inserts the items for `labels` under `node`, each unopened.
    void InsertChildren(Node* node, Kind kind, const QStringList& labels);

    FolderSource& source_;
    Edition edition_;
    FolderTreeIcons icons_;
    std::unique_ptr<Node> root_;
};

}  // namespace zelba
