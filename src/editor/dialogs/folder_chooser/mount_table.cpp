/*
 * Turns the text of a mount table into entries, picks out the file systems that hold user folders,
 * and lists their mount points as drive roots. DriveRootsFromMountTable parses with
 * ParseMountTable, filters each entry with IsRealFileSystem and then the caller's folder test, and
 * keeps only the first of any repeated mount point.
 */
#include "editor/dialogs/folder_chooser/mount_table.h"

#include <QFile>

#include <array>

namespace zelba {

namespace {

// The kernel writes space, tab, newline and backslash in a mount table field as a
// backslash and three octal digits.
QString DecodeMountField(const QByteArray& field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three more bytes and a first digit of 0 to 3, so its value fits a byte,
        // at most 3*64 + 7*8 + 7 = 255; any other backslash is copied as it is.
        const bool escape = field[i] == '\\' && i + 3 < field.size() &&
                            field[i + 1] >= '0' && field[i + 1] <= '3' &&
                            field[i + 2] >= '0' && field[i + 2] <= '7' &&
                            field[i + 3] >= '0' && field[i + 3] <= '7';
        if (escape) {
            bytes.append(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                           (field[i + 3] - '0')));
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    return QFile::decodeName(bytes);
}

}  // namespace

std::vector<MountEntry> ParseMountTable(const QByteArray& text)
{
    std::vector<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        // simplified() trims the line and folds runs of spaces and tabs into one space, so an
        // empty line gives one empty field and is skipped; fields after the third (options and the
        // two numbers) are ignored.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3) {
            continue;
        }
        entries.push_back({DecodeMountField(fields[0]), DecodeMountField(fields[1]),
                           DecodeMountField(fields[2])});
    }
    return entries;
}

bool IsRealFileSystem(const MountEntry& entry)
{
    static constexpr std::array kHostTypes = {"nfs",  "nfs4", "cifs",     "smb3",      "smbfs",
                                              "zfs",  "9p",   "virtiofs", "fuse.sshfs"};
    for (const char* type : kHostTypes) {
        if (entry.type == QLatin1String(type)) {
            return true;
        }
    }
    return entry.source.startsWith(QLatin1String("/dev/")) &&
           entry.type != QLatin1String("squashfs");
}

QStringList DriveRootsFromMountTable(const QByteArray& table,
                                     const std::function<bool(const QString&)>& isFolder)
{
    // "/" is seeded first, so an empty or unreadable table still yields one drive, and the root
    // file system's own line is dropped as a duplicate.
    QStringList roots{QStringLiteral("/")};
    for (const MountEntry& entry : ParseMountTable(table)) {
        if (IsRealFileSystem(entry) && entry.mountPoint.startsWith(u'/') &&
            !roots.contains(entry.mountPoint) && isFolder(entry.mountPoint)) {
            roots.append(entry.mountPoint);
        }
    }
    return roots;
}

}  // namespace zelba
