// Decoding a background sound file into interleaved stereo float samples at the video's
// sound rate: WAV, MP3, Ogg and the other formats FFmpeg reads; MIDI rendered with
// FluidSynth and the sound font the player uses.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelba {

struct DecodedSound {
    std::vector<float> samples;  // interleaved stereo
    int SampleFrames() const { return static_cast<int>(samples.size() / 2); }
    int DurationMs(int rate) const { return static_cast<int>(static_cast<long long>(SampleFrames()) * 1000 / rate); }
};

// Decodes the whole file at `rate` samples a second. Nothing on success, else what went wrong.
std::optional<std::string> DecodeSoundFile(const std::string& path, int rate, DecodedSound& sound);

// Whether the file is a standard MIDI file (it starts with "MThd").
bool IsMidiFile(const std::string& path);

}  // namespace zelba
