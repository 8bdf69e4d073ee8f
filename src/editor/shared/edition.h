// The editor's edition: English or German, fixed when the programs are built and handed
// explicitly to everything that shows a text.
#pragma once

#include "show/effect_catalogue.h"

namespace zelba {

enum class Edition : char { kEnglish = 'E', kGerman = 'G' };

// The edition this build was made for.
inline constexpr Edition kBuildEdition = kEditionCharacter == 'G' ? Edition::kGerman : Edition::kEnglish;

// The character the shared show code takes for an edition ('E' or 'G'), which is also the
// effect catalogue's label column of that language.
constexpr char EditionCharacter(Edition edition) { return static_cast<char>(edition); }

constexpr bool IsGermanEdition(Edition edition) { return edition == Edition::kGerman; }

}  // namespace zelba
