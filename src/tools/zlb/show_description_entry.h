// The show description entry of a loaded archive as zlb reports it; the core's
// ReadShowDescription decides whether there is one.
#pragma once

#include <optional>
#include <string>

#include "show/show_archive.h"
#include "show/show_description_reader.h"

namespace zelba {

// "no show description (ZELBA.INI) in the archive"
std::string MissingShowDescriptionText();

// Reads the show description of an archive loaded by its layout (its entry is brought
// into memory first), as the player decides whether it opens the show.
ShowDescriptionRead ReadLoadedShowDescription(ShowArchive& archive, ShowModel& show);

// The hint of ShowDescriptionHint for the archive's show description, if it has one.
std::optional<std::string> ShowDescriptionHintOf(const ShowArchive& archive);

}  // namespace zelba
