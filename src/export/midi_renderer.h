// Rendering a MIDI file to interleaved stereo float samples with FluidSynth and the
// General MIDI sound font the player's mixer uses.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelba {

// The sound font: SDL_SOUNDFONTS' first entry when set, else the first installed of the
// player's sound fonts; empty when none is there.
std::string MidiSoundFont();

// Nothing on success, else what went wrong.
std::optional<std::string> RenderMidiFile(const std::string& path, int rate, std::vector<float>& samples);

}  // namespace zelba
