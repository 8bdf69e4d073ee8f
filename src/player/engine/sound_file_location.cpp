/*
 * Turns a stored sound name into a path to play: absoluteness is judged before backslashes become
 * slashes, and only a relative name that `readable` refuses in the working folder gets the archive
 * folder put before it.
 */
#include "player/engine/sound_file_location.h"

#include "show/path_rules.h"

namespace zelba {

QString ResolveSoundFile(const QString& storedName, const QString& archiveFolder,
                         const std::function<bool(const QString&)>& readable)
{
    if (storedName.isEmpty()) {
        return QString();
    }
    QString file = storedName;
    const bool absolute = IsAbsoluteShowPath(file.toStdString());
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!absolute && !readable(file)) {
        file = archiveFolder + QLatin1Char('/') + file;
    }
    return file;
}

}  // namespace zelba
