/*
 * Opens folders whose names are not UTF-8 by their raw bytes and hands out /proc/self/fd paths for
 * them, while also mapping such paths back. UsablePath caches one descriptor per folder text until
 * the object is destroyed. RealPathBytes reads the descriptor's link to recover the folder's own
 * bytes for display or for a URL.
 */
#include "editor/shared/opened_folders.h"

#include <QFile>

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <optional>

#include "editor/shared/file_name_bytes.h"

namespace zelba {
namespace {

const QString kDescriptorFolder = QStringLiteral("/proc/self/fd/");

}  // namespace

OpenedFolders::~OpenedFolders()
{
    // Every cached descriptor is closed here, so no path handed out stays valid after the object
    // is gone.
    for (const auto& [folder, descriptor] : descriptors_) {
        ::close(descriptor);
    }
}

QString OpenedFolders::UsablePath(const QString& folder)
{
    if (!HasUndecodedBytes(folder)) {
        return folder;
    }
    auto known = descriptors_.find(folder);
    // The cache is keyed by the decoded text: a second request reuses the descriptor, while a
    // failed open is not cached and is tried again next time.
    if (known == descriptors_.end()) {
        // O_PATH opens the folder only as a name to resolve, so no read permission on it is
        // needed.
        const int descriptor = ::open(EncodeFileName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            return QString();
        }
        known = descriptors_.emplace(folder, descriptor).first;
    }
    return kDescriptorFolder + QString::number(known->second);
}

bool IsOpenedFolderPath(const QString& path)
{
    return path.startsWith(kDescriptorFolder);
}

namespace {

// The bytes of the path an opened folder's path stands for (what follows the
// descriptor's number kept as it is); nothing for any other path.
std::optional<QByteArray> RealPathBytes(const QString& path)
{
    if (!IsOpenedFolderPath(path)) {
        return std::nullopt;
    }
    // For "/proc/self/fd/7/sub" the number ends at the "/" after 7, giving the descriptor path
    // "/proc/self/fd/7" and the rest "/sub".
    const qsizetype numberEnd = path.indexOf(u'/', kDescriptorFolder.size());
    const QString descriptorPath = numberEnd < 0 ? path : path.left(numberEnd);
    const QString rest = numberEnd < 0 ? QString() : path.mid(numberEnd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(QFile::encodeName(descriptorPath).constData(), target, sizeof target);
    if (length <= 0) {
        return std::nullopt;
    }
    // readlink writes no terminating NUL, so the length it returned bounds the bytes.
    return QByteArray(target, length) + rest.toUtf8();
}

}  // namespace

QString ShownFolderPath(const QString& path)
{
    const std::optional<QByteArray> bytes = RealPathBytes(path);
    return bytes ? ShownFileName(DecodeFileName(*bytes)) : path;
}

QUrl LocalFolderUrl(const QString& folder)
{
    const std::optional<QByteArray> bytes = RealPathBytes(folder);
    // Every byte except "/" is percent-encoded, so bytes that are not UTF-8 travel as %XX escapes
    // in the URL.
    return bytes ? QUrl::fromEncoded("file://" + bytes->toPercentEncoding("/")) : QUrl::fromLocalFile(folder);
}

}  // namespace zelba
