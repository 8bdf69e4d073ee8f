// Loading a show archive into a playback engine, the step the player window and
// `zlb render` share.
#pragma once

#include <string>

namespace zelba {

class PlaybackEngine;
class ShowArchive;

inline constexpr const char* kDefaultArchiveName = "ZELBA.ZLB";
enum class ShowLoadResult {
    Loaded,              // the show description was read and has a version
    ArchiveUnreadable,   // the archive file could not be opened
    NoShowDescription,   // no "ZELBA.INI" entry, or an empty one
    NoVersion,           // the description has no [SHOW] VERSION
};

// How much of the archive is read at once: all of it, or its layout and the show
// description, the pictures' bytes being read only when each is decoded.
enum class ArchiveReading { kWhole, kOnDemand };

// Makes the engine forget the show it held, resets `archive`, loads the file at `archivePath` (a native path), makes it the engine's
// picture source, reads "ZELBA.INI" into the engine's show and sets the engine's loaded
// flag (loaded when VERSION is not empty). The engine is not configured here. Both ways of
// reading accept and refuse the same files and keep the same entries.
ShowLoadResult LoadShowArchive(const std::string& archivePath, ShowArchive& archive,
                               PlaybackEngine& engine,
                               ArchiveReading reading = ArchiveReading::kWhole);

}  // namespace zelba
