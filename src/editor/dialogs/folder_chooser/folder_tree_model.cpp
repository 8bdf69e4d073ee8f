/*
 * Holds the chooser's tree as Node objects, each owning its children, under an invisible root that
 * holds "Drives" and the desktop item. Children load lazily: an unopened item holds one
 * placeholder child, so the view shows an expand button. Open swaps the placeholder for drive
 * roots or sorted subfolder names from the FolderSource, and Close swaps them back. Paths are
 * composed by walking up through the parents. WalkTo opens items along a path, starting from the
 * longest matching mount point. Model indexes carry raw Node pointers, so an index is usable only
 * while its node exists.
 */
#include "editor/dialogs/folder_chooser/folder_tree_model.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "editor/shared/edition_text.h"
#include "editor/shared/file_name_bytes.h"

namespace zelba {

// The row is set when a node is added and is not renumbered. This holds because children are only
// appended, or all cleared at once.
struct FolderTreeModel::Node {
    Kind kind = Kind::Placeholder;
    QString text;
    // The folder stays empty for Drives, Folder and Placeholder nodes.
    QString folder;  // a drive's mount point, the desktop's folder
    Node* parent = nullptr;
    int row = 0;
    bool open = false;
    std::vector<std::unique_ptr<Node>> children;

    // The returned pointer is still owned by children, so callers may chain calls on it but must
    // not keep it past a clear.
    Node* Add(Kind childKind, QString childText, QString childFolder = QString())
    {
        auto child = std::make_unique<Node>();
        child->kind = childKind;
        child->text = std::move(childText);
        child->folder = std::move(childFolder);
        child->parent = this;
        child->row = static_cast<int>(children.size());
        children.push_back(std::move(child));
        return children.back().get();
    }
    void AddPlaceholder() { Add(Kind::Placeholder, QString()); }
};

namespace {

QString WithFinalSlash(const QString& folder)
{
    // For example, "/" stays "/" and "/media/usb" becomes "/media/usb/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Whether the mount point `mount` holds `path`, at a whole part of the path.
bool MountHolds(const QString& mount, const QString& path)
{
    // The root mount holds every path; WalkTo has already required a leading "/".
    if (mount == QLatin1String("/")) {
        return true;
    }
    // The added slash keeps "/media/usb" from holding "/media/usb2/x".
    return path == mount || path.startsWith(WithFinalSlash(mount));
}

// Names in the user's collation, letter case aside; names equal so are kept in a fixed
// order.
void SortNames(QStringList& names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        // Ties are broken by QString's own ordering, so "Docs" and "docs" always come out in the
        // same order.
        return order != 0 ? order < 0 : a < b;
    });
}

}  // namespace

FolderTreeModel::FolderTreeModel(FolderSource& source, Edition edition, QObject* parent)
    : QAbstractItemModel(parent), source_(source), edition_(edition), root_(std::make_unique<Node>())
{
}

QString FolderTreeModel::DrivesLabel(Edition edition)
{
    return EditionText(edition, "Drives", "Laufwerke");
}

QString FolderTreeModel::DesktopLabel(Edition edition, const QString& desktopPath)
{
    // For "/" the file name is empty, so the label is the path itself; for "/home/u/Desktop" it is
    // "Desktop".
    const QString name = QFileInfo(desktopPath).fileName();
    if (name.isEmpty()) {
        return desktopPath;
    }
    // A desktop folder the system has not named in the user's language.
    if (name == QLatin1String("Desktop")) {
        // Only the exact English name is translated; any other desktop name is shown as it is.
        return EditionText(edition, "Desktop", "Schreibtisch");
    }
    return name;
}

FolderTreeModel::~FolderTreeModel() = default;

void FolderTreeModel::Fill()
{
    beginResetModel();
    // Replacing the root between beginResetModel and endResetModel lets the view drop every old
    // index before the nodes are destroyed.
    root_ = std::make_unique<Node>();
    root_->open = true;
    // Drives is row 0 and the desktop row 1, the positions DrivesIndex and DesktopIndex rely on.
    root_->Add(Kind::Drives, DrivesLabel(edition_))->AddPlaceholder();
    const QString desktop = source_.DesktopPath();
    root_->Add(Kind::Desktop, DesktopLabel(edition_, desktop), desktop)->AddPlaceholder();
    endResetModel();
}

QModelIndex FolderTreeModel::DrivesIndex() const
{
    // Before Fill the root has no children, so both lookups give an invalid index.
    return root_->children.empty() ? QModelIndex() : IndexOf(root_->children[0].get());
}

QModelIndex FolderTreeModel::DesktopIndex() const
{
    return root_->children.size() < 2 ? QModelIndex() : IndexOf(root_->children[1].get());
}

bool FolderTreeModel::IsPlaceholder(const QModelIndex& index) const
{
    const Node* node = NodeOf(index);
    return node != nullptr && node->kind == Kind::Placeholder;
}

bool FolderTreeModel::IsOpen(const QModelIndex& index) const
{
    const Node* node = NodeOf(index);
    return node != nullptr && node->open;
}

void FolderTreeModel::Open(const QModelIndex& index)
{
    Node* node = NodeOf(index);
    // An item already open returns here, so repeated expands do not reread the disk; placeholders
    // are never opened.
    if (node == nullptr || node->open || node->kind == Kind::Placeholder) {
        return;
    }
    if (node->kind == Kind::Drives) {
        // The drive roots are asked for again on each open.
        RemoveChildren(node, false);
        InsertChildren(node, Kind::Drive, source_.DriveRoots());
    } else {
        // Composed while the placeholder is still there, so it ends in "/".
        const QString path = FullPath(node);
        RemoveChildren(node, false);
        // A folder that cannot be read gives no names, so the node ends open with no children.
        QStringList names = source_.SubfolderNames(path);
        SortNames(names);
        InsertChildren(node, Kind::Folder, names);
    }
    node->open = true;
}

void FolderTreeModel::Close(const QModelIndex& index)
{
    Node* node = NodeOf(index);
    if (node == nullptr || !node->open) {
        return;
    }
    // Grandchildren go with the children, so reopening rebuilds this whole branch.
    RemoveChildren(node, true);
    node->open = false;
}

QString FolderTreeModel::FullPath(const QModelIndex& index) const
{
    const Node* node = NodeOf(index);
    return node == nullptr ? QString() : FullPath(node);
}

QString FolderTreeModel::FullPath(const Node* node) const
{
    switch (node->kind) {
    case Kind::Drives:
        return QString();
    case Kind::Drive:
    case Kind::Desktop:
        return WithFinalSlash(node->folder);
    case Kind::Folder: {
        // For example, an open folder "a" with subfolders under desktop "/home/u/Desktop" gives
        // "/home/u/Desktop/a/". The slash is dropped only for an opened folder found empty; an
        // unopened one still holds its placeholder.
        QString path = FullPath(node->parent) + node->text + u'/';
        if (node->children.empty()) {
            path.chop(1);
        }
        return path;
    }
    case Kind::Placeholder:
        break;
    }
    // A placeholder takes its parent's path. The root, itself a placeholder with no parent, gives
    // an empty path.
    return node->parent != nullptr ? FullPath(node->parent) : QString();
}

QString FolderTreeModel::ShownPath(const QString& fullPath)
{
    // A lone "/" and "" are returned unchanged.
    if (fullPath.size() > 1 && fullPath.endsWith(u'/')) {
        return fullPath.chopped(1);
    }
    return fullPath;
}

FolderTreeModel::PathWalk FolderTreeModel::WalkTo(const QString& path)
{
    PathWalk walk;
    // Drives is opened first, so a path not starting with "/" still returns with Drives reached
    // and found false.
    walk.reached = DrivesIndex();
    Open(walk.reached);
    Node* current = NodeOf(walk.reached);
    if (current == nullptr || !path.startsWith(u'/')) {
        return walk;
    }
    const Node* drive = nullptr;
    for (const auto& child : current->children) {
        // The longest mount wins. For "/media/usb/x", both "/" and "/media/usb" hold it, and
        // "/media/usb" is chosen.
        if (MountHolds(child->folder, path) &&
            (drive == nullptr || child->folder.size() > drive->folder.size())) {
            drive = child.get();
        }
    }
    if (drive == nullptr) {
        return walk;
    }
    walk.reached = IndexOf(drive);
    Open(walk.reached);
    // For example, mount "/media/usb" and path "/media/usb/a//b/" leave "/a//b/", which splits to
    // "a" and "b". A path equal to its mount gives no parts and counts as found.
    const QStringList parts = path.mid(drive->folder.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        current = NodeOf(walk.reached);
        const auto found = std::find_if(current->children.begin(), current->children.end(),
                                        [&part](const std::unique_ptr<Node>& child) {
                                            // Names are matched exactly, case included; the Folder
                                            // kind keeps placeholders out.
                                            return child->kind == Kind::Folder && child->text == part;
                                        });
        if (found == current->children.end()) {
            // The walk stops at the last matched item, already opened, with found false.
            return walk;
        }
        walk.reached = IndexOf(found->get());
        Open(walk.reached);
    }
    walk.found = true;
    return walk;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks the row against rowCount before the children vector is indexed.
    if (!hasIndex(row, column, parent)) {
        return QModelIndex();
    }
    const Node* node = parent.isValid() ? NodeOf(parent) : root_.get();
    return IndexOf(node->children[static_cast<size_t>(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = NodeOf(child);
    // A top-level item's parent is the root, which IndexOf maps to an invalid index.
    return node == nullptr ? QModelIndex() : IndexOf(node->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0) {
        return 0;
    }
    const Node* node = parent.isValid() ? NodeOf(parent) : root_.get();
    return node == nullptr ? 0 : static_cast<int>(node->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = NodeOf(index);
    if (node == nullptr) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        // The display goes through ShownFileName, while node->text stays as given, because
        // FullPath builds paths from it.
        return ShownFileName(node->text);
    }
    if (role == Qt::DecorationRole) {
        switch (node->kind) {
        case Kind::Drives:
            return icons_.drives;
        case Kind::Drive:
            return icons_.drive;
        case Kind::Desktop:
            return icons_.desktop;
        case Kind::Folder:
            return icons_.folder;
        case Kind::Placeholder:
            break;
        }
    }
    return QVariant();
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex& index) const
{
    // Placeholders are neither enabled nor selectable, so the user cannot select one.
    if (NodeOf(index) == nullptr || IsPlaceholder(index)) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

FolderTreeModel::Node* FolderTreeModel::NodeOf(const QModelIndex& index) const
{
    // An index from another model gives nullptr, so its internal pointer is not cast.
    if (!index.isValid() || index.model() != this) {
        return nullptr;
    }
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex FolderTreeModel::IndexOf(const Node* node) const
{
    // The root maps to an invalid index, the form Qt uses for the top-level parent.
    if (node == nullptr || node == root_.get()) {
        return QModelIndex();
    }
    return createIndex(node->row, 0, node);
}

void FolderTreeModel::RemoveChildren(Node* node, bool withPlaceholder)
{
    const QModelIndex index = IndexOf(node);
    if (!node->children.empty()) {
        // The rows are announced before the nodes are destroyed, so the view can drop their
        // indexes first.
        beginRemoveRows(index, 0, static_cast<int>(node->children.size()) - 1);
        node->children.clear();
        endRemoveRows();
    }
    if (withPlaceholder) {
        beginInsertRows(index, 0, 0);
        node->AddPlaceholder();
        endInsertRows();
    }
}

void FolderTreeModel::InsertChildren(Node* node, Kind kind, const QStringList& labels)
{
    // An empty list returns early, so no insertion is announced with a last row before its first.
    if (labels.isEmpty()) {
        return;
    }
    // New rows go after any existing children; after RemoveChildren that is row 0.
    const int first = static_cast<int>(node->children.size());
    beginInsertRows(IndexOf(node), first, first + static_cast<int>(labels.size()) - 1);
    for (const QString& label : labels) {
        // A drive is labelled and found by its mount point; a folder by its name.
        node->Add(kind, label, kind == Kind::Drive ? label : QString())->AddPlaceholder();
    }
    endInsertRows();
}

}  // namespace zelba
