#include "editor/dialogs/folder_chooser/folder_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

#include "editor/dialogs/folder_chooser/mount_table.h"
#include "editor/shared/file_name_bytes.h"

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
    case ENOENT:
    case ENOTDIR:
        return FolderCreation::ParentMissing;
    default:
        return FolderCreation::Failed;
    }
}

QString DesktopOrHome(const QString& desktop, const QString& home)
{
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) {
        return QDir::cleanPath(desktop);
    }
    return QDir::cleanPath(home);
}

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
    const QByteArray text = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
    return DriveRootsFromMountTable(text, [](const QString& path) { return QFileInfo(path).isDir(); });
}

QStringList DiskFolderSource::SubfolderNames(const QString& folder) const
{
    // Read by the bytes of each name: a name that is not UTF-8 text is listed too (QDir
    // would leave it out), kept so that it goes back to its bytes.
    QStringList names;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(EncodeFileName(folder).constData()), ::closedir);
    if (!directory) {
        return names;
    }
    const int directoryFd = ::dirfd(directory.get());
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        // Links to folders are folders here; broken links and files are not.
        struct stat info {};
        if (::fstatat(directoryFd, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
            names.append(DecodeFileName(entry->d_name));
        }
    }
    return names;
}

FolderCreation DiskFolderSource::CreateFolder(const QString& path)
{
    const QByteArray name = EncodeFileName(path);
    errno = 0;
    return FolderCreationFromErrno(::mkdir(name.constData(), 0777) == 0 ? 0 : errno);
}

}  // namespace zelba
