// Loading a show archive into a playback engine, the step the player window and
// `zlb render` share.
#pragma once

#include <QRect>

#include <string>

namespace zelba {

class PlaybackEngine;
class ShowArchive;

inline constexpr const char* kShowDescriptionEntry = "ZELBA.INI";
inline constexpr const char* kDefaultArchiveName = "ZELBA.ZLB";
// Rows of the player window's title strip above the show area, and its border.
inline constexpr int kTitleStripHeight = 12;
inline constexpr int kWindowBorder = 1;

// The show area of a player window of outer size width x height: the client area (the
// window less its one-pixel border) less the title strip, (width - 2) x (height - 14),
// with its top-left corner at (0, 0).
QRect ShowAreaForWindow(int windowWidth, int windowHeight);

enum class ShowLoadResult {
    Loaded,              // the show description was read and has a version
    ArchiveUnreadable,   // the archive file could not be opened
    NoShowDescription,   // no "ZELBA.INI" entry, or an empty one
    NoVersion,           // the description has no [SHOW] VERSION
};

// Resets `archive`, loads the file at `archivePath` (a native path), makes it the engine's
// picture source, reads "ZELBA.INI" into the engine's show and sets the engine's loaded
// flag (loaded when VERSION is not empty). The engine is not configured here.
ShowLoadResult LoadShowArchive(const std::string& archivePath, ShowArchive& archive,
                               PlaybackEngine& engine);

}  // namespace zelba
