// The show description entry of a loaded archive as zlb reports it; the core's
// ReadShowDescription decides whether there is one.
#pragma once

#include <optional>
#include <string>

#include "show/show_archive.h"

namespace zelba {

// "no show description (ZELBA.INI) in the archive"
std::string MissingShowDescriptionText();

// The hint of ShowDescriptionHint for the archive's show description, if it has one.
std::optional<std::string> ShowDescriptionHintOf(const ShowArchive& archive);

}  // namespace zelba
