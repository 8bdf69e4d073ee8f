/*
 * Identifies a sound file by its first bytes and hands it to one format checker: WAV, MIDI and Ogg
 * by their signatures, and anything else of at least four bytes to the MP3 frame search. Each
 * checker reads only through the SoundBytes interface, so the same code runs on a memory buffer or
 * an open file descriptor. A checker leaves the result as kUnsupported on the first malformed or
 * unplayable field. WAV also reports its decoded size, and MIDI also reports a play limit taken
 * from the song's computed duration.
 */
#include "show/sound_file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "show/regular_file.h"

namespace zelba {

namespace {

// CheckMidi reads the whole file into memory, so larger MIDI files are refused before allocating;
// 4 << 20 is 4 MiB.
constexpr std::uint64_t kMaxMidiFileBytes = 4u << 20;
constexpr int kMaxMidiTracks = 1024;
// The synthesiser ends a song some seconds after its last event (notes ring out).
constexpr std::int64_t kMidiTailMs = 10000;
// The MIDI play limit never exceeds one hour, whatever the song's computed length.
constexpr std::int64_t kMaxMidiPlayMs = 60LL * 60 * 1000;
// The MP3 search looks for a frame header only within this many bytes after the ID3 tag.
constexpr std::size_t kMp3SearchBytes = 64 * 1024;
constexpr int kMaxWaveChunks = 256;

// The Le helpers read little-endian values (RIFF) and the Be helpers read big-endian values
// (MIDI); callers must supply enough bytes.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t Be32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// A short read, such as at the end of the file, counts as failure.
bool ReadExactly(const SoundBytes& bytes, std::uint64_t offset, void* dst, std::size_t n)
{
    return bytes.ReadAt(offset, dst, n) == n;
}

// --- WAV -----------------------------------------------------------------------------

struct WaveFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// A format passes only with 1 to 8 channels, 1000 to 384000 Hz, a known tag with a matching sample
// width, and a block size of exactly one sample per channel.
bool IsPlayableWaveFormat(const WaveFormat& f)
{
    if (f.channels < 1 || f.channels > 8 || f.sampleRate < 1000 || f.sampleRate > 384000 ||
        f.blockAlign == 0) {
        return false;
    }
    switch (f.tag) {
    case 1:  // PCM
        if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
            return false;
        }
        break;
    case 3:  // IEEE float
        if (f.bits != 32 && f.bits != 64) {
            return false;
        }
        break;
    case 6:  // A-law
    case 7:  // mu-law
        if (f.bits != 8) {
            return false;
        }
        break;
    default:
        return false;
    }
    // For example, stereo 16-bit audio needs blockAlign 2 * (16 / 8) = 4.
    return f.blockAlign == f.channels * (f.bits / 8);
}

SoundCheck CheckWave(const SoundBytes& bytes)
{
    SoundCheck result;
    // Chunks start after the 12-byte RIFF/WAVE header that CheckSoundFile has already matched.
    std::uint64_t offset = 12;
    std::optional<WaveFormat> format;
    for (int chunk = 0; chunk < kMaxWaveChunks && offset + 8 <= bytes.Size(); ++chunk) {
        std::uint8_t header[8];
        if (!ReadExactly(bytes, offset, header, sizeof header)) {
            return result;
        }
        const std::uint32_t size = Le32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            std::uint8_t body[40] = {};
            // Only the first 40 bytes of a longer fmt body are read; the rest of the buffer stays
            // zero when the body is shorter.
            if (size < 16 || !ReadExactly(bytes, offset + 8, body, std::min<std::size_t>(size, 40))) {
                return result;
            }
            WaveFormat f{Le16(body), Le16(body + 2), Le32(body + 4), Le16(body + 12), Le16(body + 14)};
            // The extensible form carries the real tag in the first two bytes of its sub-format at
            // offset 24, so its body must be at least 40 bytes.
            if (f.tag == 0xFFFE) {  // extensible: the sub-format names PCM or float
                if (size < 40) {
                    return result;
                }
                f.tag = Le16(body + 24);
            }
            if (!IsPlayableWaveFormat(f)) {
                return result;
            }
            format = f;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // A data chunk counts only after a valid fmt chunk; a data chunk that comes first
            // makes the file unsupported.
            if (!format) {
                return result;
            }
            // A data size larger than what the file holds is cut to the bytes actually present;
            // the loop condition keeps the subtraction from wrapping.
            const std::uint64_t available = std::min<std::uint64_t>(size, bytes.Size() - offset - 8);
            const std::uint64_t frames = available / format->blockAlign;
            result.kind = SoundKind::kWave;
            // Resampled to 44100 Hz stereo 16-bit (4 bytes a frame). For example, 44100 bytes of
            // 22050 Hz mono 16-bit audio is 22050 frames, giving 22050 * 44100 / 22050 * 4 + 4 =
            // 176404.
            result.decodedWaveBytes = frames * 44100 / format->sampleRate * 4 + 4;
            return result;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one more byte.
        offset += 8 + static_cast<std::uint64_t>(size) + (size & 1);
    }
    return result;
}

// --- MP3 -----------------------------------------------------------------------------

// Length of the MPEG audio frame whose header starts at p, or 0 when it is not one.
std::size_t Mp3FrameLength(const std::uint8_t* p)
{
    // The sync pattern is all of byte 0 plus the top three bits of byte 1.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) {
        return 0;
    }
    const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    // Version 1, layer 0, bitrate index 0 (free format) and 15, and rate index 3 are reserved or
    // unusable, so they are rejected.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    static constexpr int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000;
    // MPEG-2 halves the sample rate and MPEG-2.5 quarters it.
    const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (p[2] >> 1) & 1;
    if (layerIndex == 0) {
        return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    }
    const int factor = (layerIndex == 2 && !mpeg1) ? 72 : 144;
    // For example, MPEG-1 Layer III at 128000 bit/s and 44100 Hz gives 144 * 128000 / 44100 = 417
    // bytes, or 418 with padding.
    return static_cast<std::size_t>(factor * bitrate / rate + padding);
}

SoundCheck CheckMp3(const SoundBytes& bytes)
{
    SoundCheck result;
    std::uint64_t start = 0;
    std::uint8_t id3[10];
    if (ReadExactly(bytes, 0, id3, sizeof id3) && std::memcmp(id3, "ID3", 3) == 0) {
        // ID3 sizes are synchsafe: a size byte with its top bit set makes the file unsupported.
        if ((id3[6] | id3[7] | id3[8] | id3[9]) & 0x80) {
            return result;
        }
        // Seven bits come from each byte, so bytes 0,0,2,1 give 2 << 7 | 1 = 257 and audio
        // starting at 267; a set footer flag adds 10 more.
        const std::uint32_t tagSize = static_cast<std::uint32_t>(id3[6]) << 21 | id3[7] << 14 |
                                      id3[8] << 7 | id3[9];
        start = 10 + static_cast<std::uint64_t>(tagSize) + ((id3[5] & 0x10) ? 10 : 0);
    }
    std::vector<std::uint8_t> window(kMp3SearchBytes + 4);
    const std::size_t got = bytes.ReadAt(start, window.data(), window.size());
    // A single valid-looking header is not enough. The next header must also parse, which filters
    // out chance sync bytes in tags or junk.
    for (std::size_t i = 0; i + 4 <= got; ++i) {
        const std::size_t length = Mp3FrameLength(&window[i]);
        if (length == 0) {
            continue;
        }
        // A second frame right after the first, unless the file ends first.
        if (i + length + 4 <= got) {
            if (Mp3FrameLength(&window[i + length]) == 0) {
                continue;
            }
        } else if (start + i + length < bytes.Size()) {
            continue;
        }
        result.kind = SoundKind::kMp3;
        return result;
    }
    return result;
}

// --- Ogg -----------------------------------------------------------------------------

SoundCheck CheckOgg(const SoundBytes& bytes)
{
    SoundCheck result;
    // This buffer holds the 27-byte page header, a segment table of up to 255 entries, and the
    // 7-byte start of the first packet.
    std::uint8_t page[27 + 255 + 7];
    const std::size_t got = bytes.ReadAt(0, page, sizeof page);
    // Byte 4 is the Ogg stream structure version, which must be 0.
    if (got < 27 || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
        return result;
    }
    // Byte 26 is the segment count, so the first packet begins right after the segment table.
    const std::size_t packet = 27 + page[26];
    if (packet + 7 > got || std::memcmp(page + packet, "\x01vorbis", 7) != 0) {
        return result;
    }
    result.kind = SoundKind::kOggVorbis;
    return result;
}

// --- MIDI ----------------------------------------------------------------------------

class MidiReader {
public:
    MidiReader(const std::uint8_t* p, std::size_t n) : p_(p), end_(p + n) {}
    bool AtEnd() const { return p_ >= end_; }
    std::optional<std::uint8_t> Byte()
    {
        if (p_ >= end_) {
            return std::nullopt;
        }
        return *p_++;
    }
    std::optional<std::uint8_t> Peek() const
    {
        if (p_ >= end_) {
            return std::nullopt;
        }
        return *p_;
    }
    // A MIDI variable-length number holds seven bits per byte and ends at a byte with a clear top
    // bit. A fifth continuation byte, or running out of data, yields nothing.
    std::optional<std::uint32_t> VarLength()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = Byte();
            if (!b) {
                return std::nullopt;
            }
            value = value << 7 | (*b & 0x7F);
            if ((*b & 0x80) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }
    // Skip refuses to move past the end, so callers can trust the pointer taken before it.
    bool Skip(std::uint32_t n)
    {
        if (static_cast<std::size_t>(end_ - p_) < n) {
            return false;
        }
        p_ += n;
        return true;
    }
    const std::uint8_t* Position() const { return p_; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

struct MidiTrackScan {
    std::uint64_t endTick = 0;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos;  // tick, microseconds/quarter
};

// The result is the track's last tick and its tempo events, or nothing on any structural error.
// Every event's length is checked against the chunk.
std::optional<MidiTrackScan> ScanMidiTrack(const std::uint8_t* data, std::size_t size)
{
    MidiTrackScan scan;
    MidiReader in(data, size);
    std::uint64_t tick = 0;
    std::uint8_t runningStatus = 0;
    while (!in.AtEnd()) {
        const auto delta = in.VarLength();
        const auto first = in.Peek();
        if (!delta || !first) {
            return std::nullopt;
        }
        tick += *delta;
        std::uint8_t status = *first;
        // A data byte in the status position reuses the previous channel status (running status),
        // which is only allowed after a channel message.
        if (status < 0x80) {
            if (runningStatus == 0) {
                return std::nullopt;
            }
            status = runningStatus;
        } else {
            // Only a real status byte is consumed; under running status the byte stays as the
            // first data byte.
            in.Byte();
        }
        if (status == 0xFF) {
            const auto type = in.Byte();
            const auto length = in.VarLength();
            if (!type || !length) {
                return std::nullopt;
            }
            const std::uint8_t* body = in.Position();
            if (!in.Skip(*length)) {
                return std::nullopt;
            }
            // A set-tempo event has exactly three big-endian bytes of microseconds per quarter
            // note. A zero tempo is rejected rather than recorded.
            if (*type == 0x51 && *length == 3) {
                const std::uint32_t tempo = static_cast<std::uint32_t>(body[0]) << 16 |
                                            body[1] << 8 | body[2];
                if (tempo == 0) {
                    return std::nullopt;
                }
                scan.tempos.emplace_back(tick, tempo);
            } else if (*type == 0x2F) {
                break;
            }
            // Meta and system exclusive events cancel running status, so a following data byte
            // fails the track.
            runningStatus = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            const auto length = in.VarLength();
            if (!length || !in.Skip(*length)) {
                return std::nullopt;
            }
            runningStatus = 0;
        } else if (status >= 0xF0) {
            return std::nullopt;
        } else {
            // Program change and channel pressure take one data byte; the other channel messages
            // take two, and every one must be below 0x80.
            const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            for (int i = 0; i < dataBytes; ++i) {
                const auto b = in.Byte();
                if (!b || *b >= 0x80) {
                    return std::nullopt;
                }
            }
            runningStatus = status;
        }
    }
    scan.endTick = tick;
    return scan;
}

SoundCheck CheckMidi(const SoundBytes& bytes)
{
    SoundCheck result;
    // The size check comes before the vector is allocated.
    if (bytes.Size() > kMaxMidiFileBytes) {
        return result;
    }
    std::vector<std::uint8_t> file(static_cast<std::size_t>(bytes.Size()));
    if (!ReadExactly(bytes, 0, file.data(), file.size())) {
        return result;
    }
    const auto duration = MidiDurationMs(file);
    if (!duration) {
        return result;
    }
    result.kind = SoundKind::kMidi;
    // The limit adds the ring-out tail to the song length. For example, a 95000 ms song may play
    // 105000 ms.
    result.maxPlayMs = static_cast<int>(std::min(*duration + kMidiTailMs, kMaxMidiPlayMs));
    return result;
}

}  // namespace

// Reads past the end return 0, and a read crossing the end is shortened.
std::size_t MemorySoundBytes::ReadAt(std::uint64_t offset, void* dst, std::size_t n) const
{
    if (offset >= bytes_.size()) {
        return 0;
    }
    const std::size_t count = std::min<std::size_t>(n, bytes_.size() - offset);
    std::memcpy(dst, bytes_.data() + offset, count);
    return count;
}

// On any failure fd_ stays -1 and size_ 0, which IsOpen reports.
RegularSoundFile::RegularSoundFile(const std::string& path)
{
    RegularFile file(path);
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.Fd(), &info) != 0) {
        return;
    }
    // Ownership of the descriptor moves here, and the destructor closes it.
    fd_ = file.Release();
    size_ = static_cast<std::uint64_t>(info.st_size);
}

RegularSoundFile::~RegularSoundFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::size_t RegularSoundFile::ReadAt(std::uint64_t offset, void* dst, std::size_t n) const
{
    std::size_t done = 0;
    auto* out = static_cast<std::uint8_t*>(dst);
    // pread is repeated until n bytes arrive, the file ends (0), or an error occurs. It does not
    // move the descriptor's offset, so reads and Release do not disturb each other.
    while (fd_ >= 0 && done < n) {
        const ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

int RegularSoundFile::Release()
{
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0) {
        ::lseek(fd, 0, SEEK_SET);
    }
    return fd;
}

std::optional<std::int64_t> MidiDurationMs(std::span<const std::uint8_t> file)
{
    if (file.size() < 14 || std::memcmp(file.data(), "MThd", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t headerLength = Be32(&file[4]);
    const std::uint16_t format = Be16(&file[8]);
    const std::uint16_t trackCount = Be16(&file[10]);
    const std::uint16_t division = Be16(&file[12]);
    // The header length may exceed 6 but must fit in the file. Format must be 0 to 2, with 1 to
    // 1024 tracks.
    if (headerLength < 6 || headerLength > file.size() - 8 || format > 2 || trackCount == 0 ||
        trackCount > kMaxMidiTracks) {
        return std::nullopt;
    }
    // Microseconds per tick come from the tempo (per quarter) or from SMPTE frames.
    double smpteMicrosPerTick = 0;
    if (division & 0x8000) {
        // In SMPTE timing the high byte is a negative frame rate. For example, 0xE728 gives -(-25)
        // = 25 fps and 40 ticks a frame, so 1e6 / (25 * 40) = 1000 microseconds a tick; rate 29
        // stands for 29.97 fps.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerFrame = division & 0xFF;
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || ticksPerFrame == 0) {
            return std::nullopt;
        }
        smpteMicrosPerTick = 1e6 / ((fps == 29 ? 29.97 : fps) * ticksPerFrame);
    } else if (division == 0) {
        return std::nullopt;
    }

    std::size_t offset = 8 + headerLength;
    int tracksFound = 0;
    std::vector<MidiTrackScan> scans;
    // Chunks other than MTrk are skipped by their length. The scan stops after trackCount tracks
    // or when no full chunk header remains.
    while (offset + 8 <= file.size() && tracksFound < trackCount) {
        const std::uint32_t length = Be32(&file[offset + 4]);
        if (length > file.size() - offset - 8) {
            return std::nullopt;
        }
        if (std::memcmp(&file[offset], "MTrk", 4) == 0) {
            auto scan = ScanMidiTrack(&file[offset + 8], length);
            if (!scan) {
                return std::nullopt;
            }
            ++tracksFound;
            scans.push_back(std::move(*scan));
        }
        offset += 8 + length;
    }
    if (tracksFound == 0) {
        return std::nullopt;
    }

    using TempoMap = std::map<std::uint64_t, std::uint32_t>;  // tick -> microseconds a quarter
    // Milliseconds from the start to `ticks`, with the tempo changes of `tempos`.
    const auto ticksToMs = [&](const TempoMap& tempos, std::uint64_t ticks) -> double {
        if (smpteMicrosPerTick > 0) {
            return static_cast<double>(ticks) * smpteMicrosPerTick / 1000.0;
        }
        double micros = 0;
        std::uint64_t at = 0;
        // Until the first tempo event, the default of 500000 microseconds per quarter applies. For
        // example, at division 480 with a change to 250000 at tick 960 and an end at 1920, the
        // result is 1000 + 500 = 1500 ms; changes at or after the end are ignored.
        std::uint32_t tempo = 500000;
        for (const auto& [tick, next] : tempos) {
            if (tick >= ticks) {
                break;
            }
            micros += static_cast<double>(tick - at) * tempo / division;
            at = tick;
            tempo = next;
        }
        micros += static_cast<double>(ticks - at) * tempo / division;
        return micros / 1000.0;
    };

    double ms = 0;
    if (format == 2) {
        // Independent songs, one after another, each with its own tempo.
        for (const auto& scan : scans) {
            ms += ticksToMs(TempoMap(scan.tempos.begin(), scan.tempos.end()), scan.endTick);
        }
    } else {
        // Simultaneous tracks sharing one tempo map; the song lasts as long as the longest.
        TempoMap tempos;
        std::uint64_t endTick = 0;
        for (const auto& scan : scans) {
            endTick = std::max(endTick, scan.endTick);
            // std::map::insert keeps the first entry for a tick, so when tracks set different
            // tempos at the same tick, the earlier track wins.
            tempos.insert(scan.tempos.begin(), scan.tempos.end());
        }
        ms = ticksToMs(tempos, endTick);
    }
    // The cap keeps a huge computed duration inside the int64 range before conversion.
    return static_cast<std::int64_t>(std::min(ms, 1e15));
}

SoundCheck CheckSoundFile(const SoundBytes& bytes)
{
    std::uint8_t head[12] = {};
    const std::size_t got = bytes.ReadAt(0, head, sizeof head);
    if (got >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        return CheckWave(bytes);
    }
    if (got >= 4 && std::memcmp(head, "MThd", 4) == 0) {
        return CheckMidi(bytes);
    }
    if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) {
        return CheckOgg(bytes);
    }
    // Anything of four or more bytes without a known signature is tried as MP3. Shorter input is
    // unsupported.
    if (got >= 4) {
        return CheckMp3(bytes);
    }
    return SoundCheck{};
}

}  // namespace zelba
