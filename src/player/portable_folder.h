// What the player takes from its own folder when it runs as a portable player: Qt's
// plugins and the MIDI sound font it brought along, before those of the system.
#pragma once

#include <functional>
#include <string>

namespace zelba {

// The folder of the running program (from /proc/self/exe); empty when it cannot be read.
std::string RunningProgramFolder();

// The Qt plugin folder of a portable player in `programFolder`, or empty when it has none.
std::string BundledPluginFolder(const std::string& programFolder);

// The sound font to hand the mixer: the user's SDL_SOUNDFONTS (`userFonts`, may be null) as
// it stands; else the one beside a portable player; else the first of the system's fonts
// that `isFile` accepts; else empty.
std::string SoundFontToUse(const char* userFonts, const std::string& programFolder,
                           const std::function<bool(const std::string&)>& isFile);

}  // namespace zelba
