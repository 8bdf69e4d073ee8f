// Fuzz target: the sound file check (WAV, MP3, Ogg Vorbis and MIDI headers, MIDI playing
// time) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "show/sound_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const zelba::MemorySoundBytes sound(bytes);
    const zelba::SoundCheck check = zelba::CheckSoundFile(sound);
    if (check.maxPlayMs < 0) {
        __builtin_trap();  // a playing limit is never negative
    }
    (void)zelba::MidiDurationMs(bytes);
    return 0;
}
