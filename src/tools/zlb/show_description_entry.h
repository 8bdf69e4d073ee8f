// Finds and reads the show description ("ZELBA.INI") of a loaded archive, for zlb info
// and zlb check.
#pragma once

#include <optional>
#include <string>

#include "show/show_archive.h"
#include "show/show_model.h"

namespace zelba {

inline constexpr const char* kShowDescriptionName = "ZELBA.INI";

// Reads the show description into `show`; the fault in words when the archive has none.
// A description without VERSION is read (it is the caller's to judge).
std::optional<std::string> ReadShowDescription(const ShowArchive& archive, ShowModel& show);

// The hint of ShowDescriptionHint for the archive's show description, if it has one.
std::optional<std::string> ShowDescriptionHintOf(const ShowArchive& archive);

}  // namespace zelba
