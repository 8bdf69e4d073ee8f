// The message of a show that cannot be opened, with the reason when the player can tell
// more than "cannot open": the path names a folder, a named pipe or a device, none of
// which the player reads.
#pragma once

#include <QString>

#include "show/regular_file.h"

namespace zelba {

// The edition's "cannot open" message for `archivePath`; for a folder or another file
// that is not a regular one, followed by a blank line and the reason.
QString ArchiveOpenFailureMessage(char edition, const QString& archivePath, RegularFileFault fault);

// Why `archivePath` (a native path) cannot be read as a show file, found without waiting.
RegularFileFault ArchiveFileFault(const QString& archivePath);

}  // namespace zelba
