// Where the player finds its files: the archive from the command line or the working
// folder, the archive's folder, and the background sound file.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "player/engine/show_loader.h"
#include "player/engine/sound_file_location.h"

namespace zelba {

// The archive path of a command line (the program's name first): the first argument
// that does not start with "-"; switches are accepted and ignored. Empty when none.
QString ArchivePathFromArguments(const QStringList& arguments);

struct ArchiveLocation {
    QString path;    // the archive to load
    QString folder;  // the text before the path's last "/" or "\"
    bool hasFolder = false;  // the path holds a "/" or "\" (else the folder stays as it was)
};

// The working folder as a text that names it again; "." when its name is not UTF-8 (the
// text would name another folder), so that the archive is found relative to it.
QString UsableWorkingFolder();

// Completes an empty archive path with the working folder and "ZELBA.ZLB", and finds
// the archive's folder ("/shows/a.zlb" -> "/shows", "/ZELBA.ZLB" -> "").
ArchiveLocation ResolveArchiveLocation(const QString& archivePath, const QString& workingFolder);

}  // namespace zelba
