/*
 * Turns the command line and the working folder into the archive to load and its folder. The first
 * argument that is not a switch names the archive. Without one, the working folder is joined with
 * the default archive name. That folder is kept only if its name decodes and re-encodes to the
 * same bytes. The folder is then cut off at the path's last slash or backslash.
 */
#include "player/player_paths.h"

#include <QFile>

#include <limits.h>
#include <unistd.h>

#include "show/path_rules.h"

namespace zelba {

QString ArchivePathFromArguments(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-'))) {
            return argument;
        }
    }
    return QString();
}

QString UsableWorkingFolder()
{
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        return QStringLiteral(".");
    }
    const QString folder = QFile::decodeName(buffer);
    return QFile::encodeName(folder) == QByteArray(buffer) ? folder : QStringLiteral(".");
}

ArchiveLocation ResolveArchiveLocation(const QString& archivePath, const QString& workingFolder)
{
    ArchiveLocation location;
    location.path = archivePath;
    if (location.path.isEmpty()) {
        location.path = workingFolder;
        if (!location.path.endsWith(QLatin1Char('/'))) {
            location.path += QLatin1Char('/');
        }
        location.path += QLatin1String(kDefaultArchiveName);
    }
    // The later separator of either kind wins. With neither, both searches give -1, so hasFolder
    // stays false and the folder is left unset.
    const qsizetype cut = std::max(location.path.lastIndexOf(QLatin1Char('/')),
                                   location.path.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) {
        location.hasFolder = true;
        location.folder = location.path.left(cut);
    }
    return location;
}

}  // namespace zelba
