// Reading the show description ("ZELBA.INI") of a loaded archive into a show: the one
// rule by which the player, the editor and zlb decide whether an archive holds a show.
#pragma once

#include <string_view>

namespace zelba {

class ShowArchive;
class ShowModel;

// The archive entry that holds the show description.
inline constexpr std::string_view kShowDescriptionEntry = "ZELBA.INI";

enum class ShowDescriptionRead {
    kRead,       // read, with a [SHOW] VERSION: the show can be opened
    kMissing,    // no such entry, or one of 0 bytes; the show is left as it was
    kNoVersion,  // read, but its [SHOW] VERSION is empty: no program opens the show
};

// Reads the archive's show description into `show` (every value is set from the text or
// its default; the window size is clamped).
ShowDescriptionRead ReadShowDescription(const ShowArchive& archive, ShowModel& show);

}  // namespace zelba
