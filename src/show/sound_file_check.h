// Checks a sound file before it reaches the mixer: only a regular file, only the formats
// the player plays (WAV, MP3, Ogg Vorbis, MIDI), each with a sound header, and for MIDI
// the time the song lasts, so a file that never ends can be cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zelba {

enum class SoundKind { kUnsupported, kWave, kMp3, kOggVorbis, kMidi };

struct SoundCheck {
    SoundKind kind = SoundKind::kUnsupported;
    // Longest the sound may play before it is stopped; 0 for no limit.
    int maxPlayMs = 0;
    // Bytes a WAV takes once decoded for the mixer (44.1 kHz, stereo, 16 bit).
    std::uint64_t decodedWaveBytes = 0;
};

// Random access to the bytes of the file being checked.
class SoundBytes {
public:
    virtual ~SoundBytes() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies up to n bytes from `offset`; returns how many arrived.
    virtual std::size_t ReadAt(std::uint64_t offset, void* dst, std::size_t n) const = 0;
};

class MemorySoundBytes : public SoundBytes {
public:
    explicit MemorySoundBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, void* dst, std::size_t n) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

// A regular file opened for reading (never a FIFO, device or folder: those are refused
// without blocking). The descriptor is closed with the object unless released.
class RegularSoundFile : public SoundBytes {
public:
    explicit RegularSoundFile(const std::string& path);
    ~RegularSoundFile() override;
    RegularSoundFile(const RegularSoundFile&) = delete;
    RegularSoundFile& operator=(const RegularSoundFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, void* dst, std::size_t n) const override;
    // Hands the descriptor over (positioned at the start); -1 when none is open.
    int Release();

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The kind of sound in `bytes` and how long it may play; kUnsupported for anything the
// player must not hand to the mixer.
SoundCheck CheckSoundFile(const SoundBytes& bytes);

// The playing time of a standard MIDI file in milliseconds, or nothing when the file is
// malformed (bad header, track running past its chunk, unknown status byte).
std::optional<std::int64_t> MidiDurationMs(std::span<const std::uint8_t> file);

}  // namespace zelba
