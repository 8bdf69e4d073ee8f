/*
 * Reads and changes the disk for the folder chooser: DiskFolderSource lists drive roots either
 * from /proc/self/mounts or from a list it was given, lists a folder's subfolders, creates folders
 * with mkdir and maps its errno to a FolderCreation, and sets the process's current folder.
 */
#include "editor/dialogs/folder_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "editor/dialogs/mount_table.h"

namespace zelba {

FolderCreation FolderCreationFromErrno(int error)
{
    switch (error) {
    case 0:
        return FolderCreation::Created;
    case EEXIST:
        return FolderCreation::AlreadyExists;
    case EACCES:
    case EPERM:
        return FolderCreation::AccessDenied;
    case EROFS:
        return FolderCreation::ReadOnlyFileSystem;
    case ENAMETOOLONG:
        return FolderCreation::NameTooLong;
    // Both mean that a part of the path above the new folder is missing or is not a folder.
    case ENOENT:
    case ENOTDIR:
        return FolderCreation::ParentMissing;
    default:
        return FolderCreation::Failed;
    }
}

QString DesktopOrHome(const QString& desktop, const QString& home)
{
    // An empty or missing desktop location falls back to home; cleanPath drops a trailing "/" and
    // doubled slashes, so "/home/a//Desktop/" gives "/home/a/Desktop".
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) {
        return QDir::cleanPath(desktop);
    }
    return QDir::cleanPath(home);
}

// Only this constructor sets readMounts_ to true, so DriveRoots reads the live mount table.
DiskFolderSource::DiskFolderSource()
    : readMounts_(true),
      desktopPath_(DesktopOrHome(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                 QDir::homePath()))
{
}

DiskFolderSource::DiskFolderSource(QStringList driveRoots, QString desktopPath)
    : driveRoots_(std::move(driveRoots)), desktopPath_(std::move(desktopPath))
{
}

QStringList DiskFolderSource::DriveRoots() const
{
    if (!readMounts_) {
        return driveRoots_;
    }
    // Read afresh each time "Drives" opens, so a stick plugged in meanwhile shows up.
    QFile table(QStringLiteral("/proc/self/mounts"));
    // An unreadable table gives empty text, and the result is then "/" alone.
    const QByteArray text = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
    return DriveRootsFromMountTable(text, [](const QString& path) { return QFileInfo(path).isDir(); });
}

QStringList DiskFolderSource::SubfolderNames(const QString& folder) const
{
    // Dirs takes in links to folders, Hidden the dot folders; System would add broken
    // links.
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Unsorted);
}

FolderCreation DiskFolderSource::CreateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // errno is cleared first and read only when mkdir fails; the mode 0777 is narrowed by the
    // process umask.
    errno = 0;
    return FolderCreationFromErrno(::mkdir(name.constData(), 0777) == 0 ? 0 : errno);
}

void DiskFolderSource::SetCurrentFolder(const QString& path)
{
    QDir::setCurrent(path);
}

}  // namespace zelba
