// Whether a sound file the author chooses will play in the player, judged by the player's
// own check (a regular file with the header of a sound it plays), and the message that says
// why not. The project settings dialog asks it about every file chosen in its sound file
// dialog.
#pragma once

#include <QString>

#include <functional>

#include "editor/shared/edition.h"

namespace zelba {

enum class SoundVerdict {
    kPlays,
    kMissing,      // nothing at that path
    kNotAFile,     // a folder, device or pipe
    kUnreadable,   // cannot be opened for reading
    kNotPlayable,  // no sound the player plays, or a damaged header
};

using SoundJudge = std::function<SoundVerdict(const QString& path)>;

// The judgement of the file at `path`, as the player would find it.
SoundVerdict JudgeSoundFile(const QString& path);

// The message naming why `path` will not play, in the edition's language; empty for kPlays.
QString SoundVerdictMessage(SoundVerdict verdict, const QString& path, Edition edition);

}  // namespace zelba
