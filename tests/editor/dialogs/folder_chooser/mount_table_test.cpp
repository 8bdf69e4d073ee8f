// The drives the folder tree lists: mount points of real file systems from the mount
// table, "/" first, each once, folders only.
#include <gtest/gtest.h>

#include "editor/dialogs/folder_chooser/mount_table.h"

namespace zelba {
namespace {

// The expected list begins with "/". That holds even though the overlay on "/" is not a real file
// system and the real one comes late in the table. After that come the mount points of real file
// systems in table order, each once. Pseudo file systems, the squashfs loop and the portal fuse
// mount are left out. The second "/home" is dropped as a duplicate. "/etc/hosts" is dropped
// because the predicate says it is no folder. The broken line and the empty line are skipped, and
// "\040" is decoded to a blank.
TEST(MountTableTest, RealFileSystemsAreListedInTableOrderAfterTheRoot)
{
    const QByteArray table =
        "proc /proc proc rw,nosuid 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "devtmpfs /dev devtmpfs rw,size=100k 0 0\n"
        "overlay / overlay rw,lowerdir=/a 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
        "/dev/sda2 /home ext4 rw,relatime 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
        "/dev/sdb1 /media/ana/USB\\040Stick vfat rw 0 0\n"
        "server:/export /mnt/nfs nfs4 rw 0 0\n"
        "rpool/data /data zfs rw 0 0\n"
        "C:\\134 /mnt/c 9p rw 0 0\n"
        "portal /run/user/1000/doc fuse.portal rw 0 0\n"
        "/dev/sda2 /etc/hosts ext4 rw 0 0\n"
        "/dev/sda2 /home ext4 rw,relatime 0 0\n"
        "/dev/sda3 / ext4 rw 0 0\n"
        "broken line\n"
        "\n";
    // The second argument decides whether a mount point is a folder; here every path except
    // "/etc/hosts" counts as one.
    const QStringList roots = DriveRootsFromMountTable(
        table, [](const QString& path) { return path != QLatin1String("/etc/hosts"); });
    EXPECT_EQ(roots, (QStringList{QStringLiteral("/"), QStringLiteral("/home"), QStringLiteral("/boot/efi"),
                                  QStringLiteral("/media/ana/USB Stick"), QStringLiteral("/mnt/nfs"),
                                  QStringLiteral("/data"), QStringLiteral("/mnt/c")}));
}

TEST(MountTableTest, WithoutATableTheRootIsStillThere)
{
    // An empty table gives no entries, yet "/" is still listed.
    EXPECT_EQ(DriveRootsFromMountTable(QByteArray(), [](const QString&) { return true; }),
              QStringList{QStringLiteral("/")});
}

TEST(MountTableTest, EscapedFieldsAreDecoded)
{
    // Mount points in the table write special characters as a backslash and three octal digits:
    // "\011" is a tab, "\134" a backslash and "\012" a newline.
    const std::vector<MountEntry> entries = ParseMountTable(
        "/dev/sdc1 /media/a\\011b\\134c\\012d vfat rw 0 0\n"
        "/dev/sdc2 /media/\\9x\\04 ext4 rw 0 0\n"
        "/dev/sdc3 /media/Z\\303\\274rich ext4 rw 0 0\n");
    // The table has no trailing empty line, so exactly three entries come back.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mountPoint, QStringLiteral("/media/a\tb\\c\nd"));
    EXPECT_EQ(entries[0].type, QStringLiteral("vfat"));
    // What is no escape stays as it stands.
    EXPECT_EQ(entries[1].mountPoint, QStringLiteral("/media/\\9x\\04"));
    // Names are the file system's bytes, UTF-8 here.
    EXPECT_EQ(entries[2].mountPoint, QStringLiteral("/media/Zürich"));
}

TEST(MountTableTest, WhatCountsAsARealFileSystem)
{
    // Only the source and the type are judged. A device source is real except a loop device
    // carrying squashfs; an iso9660 loop counts. Network shares and a zfs pool name count. tmpfs,
    // overlay, proc and the gvfsd fuse mount do not, while sshfs over fuse does. A "none" source
    // does not count even with ext4.
    const struct {
        const char* source;
        const char* type;
        bool real;
    } cases[] = {
        {"/dev/nvme0n1p2", "btrfs", true}, {"/dev/mapper/home", "xfs", true},
        {"/dev/loop0", "iso9660", true},   {"/dev/loop1", "squashfs", false},
        {"nas:/share", "nfs", true},       {"//nas/share", "cifs", true},
        {"ana@host:", "fuse.sshfs", true}, {"tank", "zfs", true},
        {"tmpfs", "tmpfs", false},         {"overlay", "overlay", false},
        {"proc", "proc", false},           {"gvfsd-fuse", "fuse.gvfsd-fuse", false},
        {"none", "ext4", false},
    };
    for (const auto& c : cases) {
        // The mount point is the same "/x" in every case, since it plays no part in the decision.
        const MountEntry entry{QString::fromUtf8(c.source), QStringLiteral("/x"), QString::fromUtf8(c.type)};
        EXPECT_EQ(IsRealFileSystem(entry), c.real) << c.source << " " << c.type;
    }
}

}  // namespace
}  // namespace zelba
