// Small sound files laid out byte by byte for the sound tests of the core and the player.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace zelba::testing {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void PutBe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void PutText(std::vector<std::uint8_t>& out, const char* text)
{
    for (const char* p = text; *p != '\0'; ++p) {
        out.push_back(static_cast<std::uint8_t>(*p));
    }
}

struct WaveHeader {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    int milliseconds = 200;
};

// A WAV file with a sine tone; the header says whatever `wave` says.
inline std::vector<std::uint8_t> MakeWave(const WaveHeader& wave)
{
    const std::uint32_t frames = wave.rate * static_cast<std::uint32_t>(wave.milliseconds) / 1000;
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(wave.channels * wave.bits / 8);
    std::vector<std::uint8_t> data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double sample = std::sin(i * 440.0 * 6.283 / (wave.rate == 0 ? 1 : wave.rate));
        for (int c = 0; c < wave.channels; ++c) {
            PutLe(data, static_cast<std::uint32_t>(static_cast<std::int32_t>(sample * 8000)),
                  wave.bits / 8);
        }
    }
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    PutLe(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    PutText(out, "WAVEfmt ");
    PutLe(out, 16, 4);
    PutLe(out, wave.tag, 2);
    PutLe(out, wave.channels, 2);
    PutLe(out, wave.rate, 4);
    PutLe(out, wave.rate * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, wave.bits, 2);
    PutText(out, "data");
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline void PutVarLength(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0) {
        bytes.insert(bytes.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A format-0 MIDI file: one note held `ticks` ticks at 480 ticks a quarter and the given
// tempo (microseconds a quarter), then the end of the track.
inline std::vector<std::uint8_t> MakeMidi(std::uint32_t ticks, std::uint32_t tempo = 500000)
{
    std::vector<std::uint8_t> track;
    PutVarLength(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03});
    PutBe(track, tempo, 3);
    PutVarLength(track, 0);
    track.insert(track.end(), {0x90, 60, 100});
    PutVarLength(track, ticks);
    track.insert(track.end(), {60, 0});  // running status: note on, velocity 0
    PutVarLength(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out;
    PutText(out, "MThd");
    PutBe(out, 6, 4);
    PutBe(out, 0, 2);
    PutBe(out, 1, 2);
    PutBe(out, 480, 2);
    PutText(out, "MTrk");
    PutBe(out, static_cast<std::uint32_t>(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

// An MP3 of silence: MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes) whose side
// information is all zero, about 26 ms each.
inline std::vector<std::uint8_t> MakeSilentMp3(int frames)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x00});
        out.resize(out.size() + 413, 0);
    }
    return out;
}

}  // namespace zelba::testing
