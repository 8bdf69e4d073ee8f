/*
 * Copies files into a project folder and splits or joins the paths involved, taking both "/" and
 * "\" as separators when splitting. CopyFileInto does the copy itself. ImportIntoProjectFolder
 * either names a file already below the folder or copies it in through CopyFileInto. It then
 * judges success by whether the resulting file is there and readable, not by the copy's own
 * result. PlayerSourceFolder picks where the player program is copied from.
 */
#include "editor/project_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace zelba {
namespace {

// Bytes read and written per step of CopyFileInto's loop; it also sizes the stack buffer.
constexpr qint64 kCopyChunk = 4048;

// lastIndexOf gives -1 for a missing separator, so the larger of the two is the last separator of
// either kind, or -1 when there is none.
qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace

QString WithoutTrailingSeparator(const QString& path)
{
    QString result = path;
    // The size check keeps a lone separator: "/a//" becomes "/a", and "//" becomes "/".
    while (result.size() > 1 && (result.endsWith(QLatin1Char('/')) || result.endsWith(QLatin1Char('\\')))) {
        result.chop(1);
    }
    return result;
}

QString FolderOfPath(const QString& path)
{
    const qsizetype at = LastSeparator(path);
    // A separator at position 0 gives empty, so "/a" has no folder while "a/b" gives "a".
    return at > 0 ? path.left(at) : QString();
}

QString NameOfPath(const QString& path)
{
    const qsizetype at = LastSeparator(path);
    // Consistent with FolderOfPath, "/a" is returned whole, whereas "x/a" gives "a".
    return at > 0 ? path.mid(at + 1) : path;
}

bool CopyFileInto(const QString& name, const QString& sourceFolder, const QString& targetFolder)
{
    const QString source = sourceFolder.isEmpty() ? name : Join(sourceFolder, name);
    // Only the last part of `name` goes into the target, so "sub/x.wav" lands as
    // targetFolder/x.wav.
    const QString target = Join(targetFolder, NameOfPath(name));
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists() || !sourceInfo.isFile()) {
        return false;
    }
    // Copying a file onto itself would truncate it first.
    const QFileInfo targetInfo(target);
    // canonicalFilePath is empty for a missing file, so the comparison is only made once the
    // target exists.
    if (targetInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath()) {
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    QFile out(target);
    // The target is truncated here, before any byte is read, so a failure later on leaves it
    // partly written.
    if (!out.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        return false;
    }
    std::array<char, kCopyChunk> chunk{};
    bool wroteChunk = false;
    for (;;) {
        const qint64 got = in.read(chunk.data(), kCopyChunk);
        // A read of zero or fewer bytes ends the loop.
        if (got <= 0) {
            break;
        }
        if (out.write(chunk.data(), got) != got) {
            return false;
        }
        wroteChunk = true;
    }
    if (!out.flush()) {
        return false;
    }
    // Copying the permissions keeps an executable source, such as the player, executable in its
    // new place.
    out.setPermissions(sourceInfo.permissions());
    // An empty source copies no chunk, so the result is false even though an empty target now
    // exists.
    return wroteChunk;
}

bool ImportIntoProjectFolder(const QString& file, const QString& folder,
                             const QString& editorFolder, QString& relative)
{
    relative.clear();
    if (file.isEmpty()) {
        return false;
    }
    QString candidate;
    // Only a file below the folder counts as inside it: "/show" does not hold "/showx/a".
    const QString inside = Join(folder, QString());
    if (!folder.isEmpty() && file.startsWith(inside)) {
        candidate = file;
    } else {
        const qsizetype at = LastSeparator(file);
        // A bare name comes from the editor's folder; "/name" from the root folder.
        const QString sourceFolder = at > 0 ? file.left(at) : at == 0 ? QStringLiteral("/") : editorFolder;
        const QString name = at >= 0 ? file.mid(at + 1) : file;
        // The copy's result is ignored; a file of the same name already in the folder still counts
        // as imported below.
        CopyFileInto(name, sourceFolder, folder);
        // Example: "/home/x/a.wav" into "/show" copies from "/home/x" and gives candidate
        // "/show/a.wav", so relative becomes "a.wav".
        candidate = Join(folder, name);
    }
    relative = candidate.mid(inside.size());
    const QFileInfo found(Join(folder, relative));
    // For "/show/snd/a.wav" inside "/show", relative is "snd/a.wav"; success then needs that file
    // to exist and be readable.
    return !relative.isEmpty() && found.isFile() && found.isReadable();
}

QString PlayerSourceFolder(const QString& editorFolder)
{
    const QString name = QString::fromLatin1(kPlayerProgramName);
    if (QFileInfo(Join(editorFolder, name)).isFile()) {
        return editorFolder;
    }
    // cleanPath resolves the "..", e.g. "/b/src/editor" gives "/b/src/player".
    const QString buildTreePlayer = QDir::cleanPath(Join(editorFolder, QStringLiteral("../player")));
    if (QFileInfo(Join(buildTreePlayer, name)).isFile()) {
        return buildTreePlayer;
    }
    return editorFolder;
}

}  // namespace zelba
