// Where the background sound of a show lies: the rule the player and the video export share.
#pragma once

#include <QString>

#include <functional>

namespace zelba {

// The sound file to play for the show's [SOUND] FILE (already in Unicode): empty for an
// empty name; "\" read as "/"; an absolute name as it stands; a relative name as it
// stands when `readable` says so (relative to the working folder), else beside the
// archive (archive folder, "/", name).
QString ResolveSoundFile(const QString& storedName, const QString& archiveFolder,
                         const std::function<bool(const QString&)>& readable);

}  // namespace zelba
