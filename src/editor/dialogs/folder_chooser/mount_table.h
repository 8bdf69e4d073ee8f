// The mount points the folder tree offers as drives, read from a mount table in the form
// of /proc/self/mounts: real file systems only, "/" always and first.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zelba {

// One line of a mount table: what is mounted, where, and its file-system type.
struct MountEntry {
    QString source;
    QString mountPoint;
    QString type;
};

// The lines of a mount table, with the kernel's octal escapes (\040 for a space, \011,
// \012, \134) decoded. Lines with fewer than three fields are skipped.
std::vector<MountEntry> ParseMountTable(const QByteArray& text);

// A file system a user keeps folders on: one mounted from a device node (/dev/...) other
// than a squashfs image (snaps, live media), or a network or host file system (nfs,
// cifs, smb3, zfs, 9p, virtiofs, sshfs). Kernel and memory file systems (proc, sysfs,
// tmpfs, cgroup, overlay, ...) are not.
bool IsRealFileSystem(const MountEntry& entry);

// The drives to list: "/" first, then the mount point of every real file system in the
// table's order, each once, leaving out mount points that are not folders (files bound
// into containers).
QStringList DriveRootsFromMountTable(const QByteArray& table,
                                     const std::function<bool(const QString&)>& isFolder);

}  // namespace zelba
