// The portable player's folder as the build makes it and a project folder holds it: the
// player program and beside it one folder with the libraries, Qt plugins and the MIDI
// sound font that a plain Linux desktop lacks.
#pragma once

namespace zelba {

// The folder beside the player that holds what it brings along.
inline constexpr const char* kPlayerLibraryFolder = "zelba-lib";
// Qt's plugins inside that folder (platforms/, imageformats/, ...).
inline constexpr const char* kPlayerPluginFolder = "zelba-lib/plugins";
// The General MIDI sound font inside that folder.
inline constexpr const char* kPlayerSoundFont = "zelba-lib/gm.sf2";

}  // namespace zelba
