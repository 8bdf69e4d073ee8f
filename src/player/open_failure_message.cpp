/*
 * Builds the player's message for an archive that cannot be opened, and finds the file kind that
 * decides whether a reason line is added.
 */
#include "player/open_failure_message.h"

#include <QFile>

#include "player/player_menu.h"
#include "show/effect_catalogue.h"

namespace zelba {

QString ArchiveOpenFailureMessage(char edition, const QString& archivePath, RegularFileFault fault)
{
    QString message = OpenFailureMessage(edition, archivePath);
    // Only a folder or another non-regular file adds the reason; every other value leaves the
    // plain message.
    if (fault == RegularFileFault::kDirectory || fault == RegularFileFault::kNotRegular) {
        message += IsGermanEdition(edition)
                       ? QStringLiteral("\n\nSie ist keine regul\u00e4re Datei.")
                       : QStringLiteral("\n\nIt is not a regular file.");
    }
    return message;
}

RegularFileFault ArchiveFileFault(const QString& archivePath)
{
    return RegularFile(QFile::encodeName(archivePath).toStdString()).Fault();
}

}  // namespace zelba
