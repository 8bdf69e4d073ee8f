#include "editor/document/project_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "editor/shared/join_path.h"
#include "show/atomic_file_writer.h"
#include "show/path_rules.h"
#include "show/portable_player_layout.h"
#include "show/regular_file.h"

namespace zelba {
namespace {

constexpr std::size_t kCopyChunk = 4048;

QString SystemWords(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Puts a hard link to `source` at `target` in `folder`, replacing whatever file or link
// is there as a copy would: the link is made under a temporary name beside the target (the
// naming of AtomicFileWriter, whose clean-up then also removes a leftover) and renamed
// over it. False, with the target as it was, when the system refuses the link: another
// file system, a file the user may not link to (protected hard links), too many links.
bool LinkReplacing(const std::string& source, const std::string& folder, const std::string& target)
{
    const std::string base = target.substr(target.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary =
            folder + "/." + base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        const bool renamed = ::rename(temporary.c_str(), target.c_str()) == 0;
        // A failed rename leaves the temporary name, and so does one onto a link of the
        // same file, which does nothing.
        struct stat left {};
        if (!renamed || ::lstat(temporary.c_str(), &left) == 0) {
            ::unlink(temporary.c_str());
        }
        if (renamed) {
            const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (directory >= 0) {
                (void)::fsync(directory);
                ::close(directory);
            }
        }
        return renamed;
    }
    return false;
}

// The portable player's files (about 76 MB) are linked instead of copied where the system
// allows it, which is when the project folder is on the source's file system; a file that
// cannot be linked is copied. A link is a copy that can never differ: each later write into
// the project replaces its file whole (AtomicFileWriter), never writing through a link.
FileCopyOutcome LinkOrCopyFileInto(const QString& name, const QString& sourceFolder, const QString& targetFolder)
{
    const std::string source = QFile::encodeName(JoinPath(sourceFolder, name)).toStdString();
    const std::string folder = QFile::encodeName(targetFolder).toStdString();
    const std::string target = QFile::encodeName(JoinPath(targetFolder, name)).toStdString();
    struct stat sourceInfo {};
    struct stat targetInfo {};
    if (::stat(source.c_str(), &sourceInfo) == 0 && S_ISREG(sourceInfo.st_mode) &&
        ::access(source.c_str(), R_OK) == 0) {
        if (::lstat(target.c_str(), &targetInfo) == 0 && S_ISREG(targetInfo.st_mode) &&
            SameFile(sourceInfo, targetInfo)) {
            return {FileCopyOutcome::Result::kSameFile, QString()};
        }
        if (LinkReplacing(source, folder, target)) {
            return {FileCopyOutcome::Result::kCopied, QString()};
        }
    }
    return CopyFileInto(name, sourceFolder, targetFolder);
}

}  // namespace

QString WithoutTrailingSeparator(const QString& path)
{
    QString result = path;
    while (result.size() > 1 && (result.endsWith(QLatin1Char('/')) || result.endsWith(QLatin1Char('\\')))) {
        result.chop(1);
    }
    return result;
}

QString FolderOfPath(const QString& path)
{
    const qsizetype at = LastSeparator(path);
    return at > 0 ? path.left(at) : QString();
}

QString NameOfPath(const QString& path)
{
    const qsizetype at = LastSeparator(path);
    return at > 0 ? path.mid(at + 1) : path;
}

FileCopyOutcome CopyFileInto(const QString& name, const QString& sourceFolder,
                             const QString& targetFolder, const CopyProgress& progress)
{
    using Result = FileCopyOutcome::Result;
    const QString source = sourceFolder.isEmpty() ? name : JoinPath(sourceFolder, name);
    const QString target = JoinPath(targetFolder, NameOfPath(name));
    RegularFile in(QFile::encodeName(source).toStdString());
    struct stat sourceInfo {};
    if (!in.IsOpen() || ::fstat(in.Fd(), &sourceInfo) != 0) {
        // A pipe or device has no words of the system's: the reason stays empty.
        return {Result::kNoSource, in.Fault() == RegularFileFault::kCannotOpen ? SystemWords(in.Error())
                                   : in.Fault() == RegularFileFault::kDirectory ? SystemWords(EISDIR)
                                                                                : QString()};
    }
    // Copying a file onto itself is skipped; a link at the target is replaced below.
    struct stat targetInfo {};
    const QByteArray targetPath = QFile::encodeName(target);
    if (::lstat(targetPath.constData(), &targetInfo) == 0 && S_ISREG(targetInfo.st_mode) &&
        SameFile(sourceInfo, targetInfo)) {
        return {Result::kSameFile, QString()};
    }
    AtomicFileWriter out;
    if (!out.Open(targetPath.toStdString(), AtomicFileWriter::Links::kReplace)) {
        return {Result::kFailed, QString::fromStdString(out.ErrorText())};
    }
    out.SetPermissions(sourceInfo.st_mode);
    const auto total = static_cast<std::uint64_t>(sourceInfo.st_size);
    std::uint64_t copied = 0;
    if (progress && !progress(copied, total)) {
        return {Result::kCancelled, QString()};  // the writer abandons its file
    }
    std::array<char, kCopyChunk> chunk{};
    for (;;) {
        const ssize_t got = ::read(in.Fd(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {Result::kNoSource, SystemWords(errno)};  // the writer abandons its file
        }
        if (got == 0) {
            break;
        }
        out.Write(chunk.data(), static_cast<std::size_t>(got));
        if (out.Failed()) {
            break;
        }
        copied += static_cast<std::uint64_t>(got);
        if (progress && !progress(copied, total)) {
            return {Result::kCancelled, QString()};
        }
    }
    if (!out.Commit()) {
        return {Result::kFailed, QString::fromStdString(out.ErrorText())};
    }
    return {Result::kCopied, QString()};
}

bool ImportIntoProjectFolder(const QString& file, const QString& folder,
                             const QString& editorFolder, QString& relative,
                             FileCopyOutcome* copy, const CopyProgress& progress)
{
    relative.clear();
    if (file.isEmpty()) {
        return false;
    }
    QString candidate;
    // Only a file below the folder counts as inside it: "/show" does not hold "/showx/a",
    // nor "/show/../a" (the rule the show's readers use too).
    const QString inside = JoinPath(folder, QString());
    if (!folder.isEmpty() && file.startsWith(inside) &&
        IsInProjectFolder(QFile::encodeName(file.mid(inside.size())).toStdString())) {
        candidate = file;
    } else {
        const qsizetype at = LastSeparator(file);
        // A bare name comes from the editor's folder; "/name" from the root folder.
        const QString sourceFolder = at > 0 ? file.left(at) : at == 0 ? QStringLiteral("/") : editorFolder;
        const QString name = at >= 0 ? file.mid(at + 1) : file;
        const FileCopyOutcome outcome = CopyFileInto(name, sourceFolder, folder, progress);
        if (copy != nullptr) {
            *copy = outcome;
        }
        if (outcome.result == FileCopyOutcome::Result::kCancelled) {
            return false;
        }
        candidate = JoinPath(folder, name);
    }
    relative = candidate.mid(inside.size());
    const QFileInfo found(JoinPath(folder, relative));
    return !relative.isEmpty() && found.isFile() && found.isReadable();
}

QString PlayerSourceFolder(const QString& editorFolder)
{
    const QString name = QString::fromLatin1(kPlayerProgramName);
    const QString candidates[] = {
        QDir::cleanPath(JoinPath(editorFolder, QStringLiteral("../lib/zelba/portable"))),
        QDir::cleanPath(JoinPath(editorFolder, QStringLiteral("../player/portable"))),
        editorFolder,
        QDir::cleanPath(JoinPath(editorFolder, QStringLiteral("../player"))),
    };
    for (const QString& folder : candidates) {
        if (QFileInfo(JoinPath(folder, name)).isFile()) {
            return folder;
        }
    }
    return editorFolder;
}

FileCopyOutcome CopyPlayerInto(const QString& sourceFolder, const QString& targetFolder)
{
    const FileCopyOutcome player = LinkOrCopyFileInto(QString::fromLatin1(kPlayerProgramName), sourceFolder, targetFolder);
    if (player.result != FileCopyOutcome::Result::kCopied && player.result != FileCopyOutcome::Result::kSameFile) {
        return player;
    }
    const QDir libraries(JoinPath(sourceFolder, QString::fromLatin1(kPlayerLibraryFolder)));
    if (!libraries.exists()) {
        return player;
    }
    QDirIterator files(libraries.path(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        const QString below = libraries.relativeFilePath(file.absolutePath());
        const QString target = QDir::cleanPath(JoinPath(JoinPath(targetFolder, QString::fromLatin1(kPlayerLibraryFolder)), below));
        if (!QDir().mkpath(target)) {
            return {FileCopyOutcome::Result::kFailed, SystemWords(errno)};
        }
        const FileCopyOutcome copy = LinkOrCopyFileInto(file.fileName(), file.absolutePath(), target);
        if (copy.result != FileCopyOutcome::Result::kCopied && copy.result != FileCopyOutcome::Result::kSameFile) {
            return copy;
        }
    }
    return player;
}

}  // namespace zelba
