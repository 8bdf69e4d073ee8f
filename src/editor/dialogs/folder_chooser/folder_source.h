// What the folder tree reads from and does to the disk, behind one interface: the drives,
// the desktop folder, the folders inside a folder, creating a folder and moving the
// current working folder. DiskFolderSource is the real disk; tests may fake it.
#pragma once

#include <QString>
#include <QStringList>

namespace zelba {

// How an attempt to create a folder ended.
enum class FolderCreation {
    Created,
    AlreadyExists,
    AccessDenied,
    ReadOnlyFileSystem,
    NameTooLong,
    ParentMissing,  // the folder above it does not exist (any more) or is no folder
    Failed,         // anything else the system reports
};

// The outcome for the error number mkdir set.
FolderCreation FolderCreationFromErrno(int error);

class FolderSource {
public:
    virtual ~FolderSource() = default;

    // The roots listed under "Drives", in the order to show them.
    virtual QStringList DriveRoots() const = 0;
    // The desktop folder, without a trailing "/".
    virtual QString DesktopPath() const = 0;
    // The names of the folders inside `folder` (which may end in "/"), hidden ones
    // included, "." and ".." left out, files never; in any order. Nothing when the
    // folder cannot be read.
    virtual QStringList SubfolderNames(const QString& folder) const = 0;
    virtual FolderCreation CreateFolder(const QString& path) = 0;
};

// The desktop folder when it exists as a folder, otherwise the home folder.
QString DesktopOrHome(const QString& desktop, const QString& home);

class DiskFolderSource final : public FolderSource {
public:
    // The user's machine: mount points from /proc/self/mounts, the XDG desktop folder.
    DiskFolderSource();
    // Given drives and desktop folder, the disk for everything else (tests).
    DiskFolderSource(QStringList driveRoots, QString desktopPath);

    QStringList DriveRoots() const override;
    QString DesktopPath() const override { return desktopPath_; }
    QStringList SubfolderNames(const QString& folder) const override;
    FolderCreation CreateFolder(const QString& path) override;

private:
    bool readMounts_ = false;
    QStringList driveRoots_;
    QString desktopPath_;
};

}  // namespace zelba
