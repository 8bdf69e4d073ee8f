// The checks a sound file passes before it reaches the mixer.
#include "show/sound_file_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "support/sound_fixtures.h"
#include "show_test_support.h"

namespace zelba {
namespace {

using testing::MakeMidi;
using testing::MakeWave;
using testing::WaveHeader;

SoundCheck Check(const std::vector<std::uint8_t>& bytes)
{
    // The bytes are wrapped in MemorySoundBytes, so the same CheckSoundFile that takes a
    // RegularSoundFile in OnlyRegularFilesOpen checks them in memory.
    return CheckSoundFile(MemorySoundBytes(bytes));
}

TEST(SoundFileCheckTest, WaveHeadersTheMixerCanTake)
{
    struct Case {
        WaveHeader wave;
        bool accepted;
        const char* what;
    };
    // Format tags 1 and 3 are accepted, while tags 2 and 0x55 are refused; a zero channel count,
    // rate or bit depth is refused, as are 12 bits and 200 channels.
    const Case cases[] = {
        {{1, 1, 8000, 16, 100}, true, "mono 16-bit PCM"},
        {{1, 2, 44100, 8, 100}, true, "stereo 8-bit PCM"},
        {{3, 2, 48000, 32, 100}, true, "float"},
        {{1, 0, 8000, 16, 100}, false, "no channels"},
        {{1, 1, 0, 16, 100}, false, "no sample rate"},
        {{1, 1, 8000, 0, 100}, false, "no bits"},
        {{1, 1, 8000, 12, 100}, false, "12 bits"},
        {{2, 1, 8000, 4, 100}, false, "ADPCM"},
        {{0x55, 1, 8000, 16, 100}, false, "MP3 inside WAV"},
        {{1, 200, 8000, 16, 10}, false, "200 channels"},
    };
    for (const Case& c : cases) {
        // A header counts as accepted only when the check reports kWave.
        EXPECT_EQ(Check(MakeWave(c.wave)).kind == SoundKind::kWave, c.accepted) << c.what;
    }
}

TEST(SoundFileCheckTest, WaveWithoutFormatOrDataIsRefused)
{
    std::vector<std::uint8_t> wave = MakeWave({});
    // The first 36 bytes keep the RIFF header and the fmt chunk but drop the data chunk.
    std::vector<std::uint8_t> noData(wave.begin(), wave.begin() + 36);
    EXPECT_EQ(Check(noData).kind, SoundKind::kUnsupported);
    std::vector<std::uint8_t> dataFirst = wave;
    // The 8-byte data chunk header is copied over the fmt chunk header at offset 12, so the data
    // chunk comes first and no fmt chunk comes before it.
    std::copy(wave.begin() + 36, wave.begin() + 44, dataFirst.begin() + 12);  // "data" in place of "fmt "
    EXPECT_EQ(Check(dataFirst).kind, SoundKind::kUnsupported);
    std::vector<std::uint8_t> huge = wave;
    // Bytes 16 to 19 hold the fmt chunk's little-endian size.
    huge[16] = 0xFF;  // fmt chunk size runs far past the end
    huge[17] = huge[18] = huge[19] = 0xFF;
    EXPECT_EQ(Check(huge).kind, SoundKind::kUnsupported);
}

TEST(SoundFileCheckTest, DecodedWaveSizeIsKnown)
{
    const SoundCheck check = Check(MakeWave({1, 1, 11025, 16, 1000}));
    ASSERT_EQ(check.kind, SoundKind::kWave);
    // The decoded size is checked against 44100 × 4 bytes within 64 bytes, even though the header
    // gives a rate of 11025.
    EXPECT_NEAR(static_cast<double>(check.decodedWaveBytes), 44100.0 * 4, 64);
}

TEST(SoundFileCheckTest, MidiDurationFollowsTempo)
{
    EXPECT_EQ(MidiDurationMs(MakeMidi(960)), 1000);           // two quarters at 120 bpm
    EXPECT_EQ(MidiDurationMs(MakeMidi(960, 1000000)), 2000);  // at 60 bpm
    std::vector<std::uint8_t> smpte = MakeMidi(960);
    smpte[12] = 0xE7;  // 25 frames a second of 40 ticks: 1000 ticks a second, tempo ignored
    smpte[13] = 40;
    EXPECT_EQ(MidiDurationMs(smpte), 960);
    const SoundCheck check = Check(MakeMidi(960));
    EXPECT_EQ(check.kind, SoundKind::kMidi);
    // The play limit is the MIDI duration plus 10000 ms.
    EXPECT_EQ(check.maxPlayMs, 1000 + 10000);
}

TEST(SoundFileCheckTest, EndlessMidiIsCappedAndMalformedMidiRefused)
{
    // A delta of 2^28 - 1 ticks at the slowest tempo: days of silence, cut at one hour.
    const SoundCheck endless = Check(MakeMidi(0x0FFFFFFF, 0xFFFFFF));
    EXPECT_EQ(endless.kind, SoundKind::kMidi);
    // The limit is one hour in milliseconds: 60 × 60 × 1000.
    EXPECT_EQ(endless.maxPlayMs, 60 * 60 * 1000);

    std::vector<std::uint8_t> midi = MakeMidi(480);
    // Dropping the last 3 bytes cuts the track short of the length its header declares.
    std::vector<std::uint8_t> truncated(midi.begin(), midi.end() - 3);
    EXPECT_EQ(Check(truncated).kind, SoundKind::kUnsupported);
    std::vector<std::uint8_t> noTracks = midi;
    // Byte 11 is the low byte of the header's track count, which here becomes 0.
    noTracks[11] = 0;
    EXPECT_EQ(Check(noTracks).kind, SoundKind::kUnsupported);
    std::vector<std::uint8_t> noDivision = midi;
    // Bytes 12 and 13 hold the division, which becomes zero.
    noDivision[12] = noDivision[13] = 0;
    EXPECT_EQ(Check(noDivision).kind, SoundKind::kUnsupported);
    std::vector<std::uint8_t> badStatus = midi;
    // Offset 22 is where the track's events begin, after the 14-byte file header and the 8-byte
    // track header.
    badStatus[22 + 8] = 0xF4;  // the note-on status becomes an undefined system byte
    EXPECT_EQ(Check(badStatus).kind, SoundKind::kUnsupported);
    // A tempo of 0 is refused as well.
    std::vector<std::uint8_t> zeroTempo = MakeMidi(480, 0);
    EXPECT_EQ(Check(zeroTempo).kind, SoundKind::kUnsupported);
}

TEST(SoundFileCheckTest, Mp3AndOggNeedTheirHeaders)
{
    const std::vector<std::uint8_t> mp3 = testing::MakeSilentMp3(2);
    EXPECT_EQ(Check(mp3).kind, SoundKind::kMp3);
    // An ID3 tag header whose size field declares 10 bytes of tag body, so the MP3 frames begin at
    // byte 20 and the check must skip the tag to find them.
    std::vector<std::uint8_t> withTag{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10};
    withTag.resize(20, 0);
    withTag.insert(withTag.end(), mp3.begin(), mp3.end());
    EXPECT_EQ(Check(withTag).kind, SoundKind::kMp3);

    // 2000 bytes of 0x5A carry none of the known headers.
    std::vector<std::uint8_t> noise(2000, 0x5A);
    EXPECT_EQ(Check(noise).kind, SoundKind::kUnsupported);

    // The Ogg page starts with its capture pattern, version 0 and header type 2, and the rest of
    // the 26-byte page header is zero.
    std::vector<std::uint8_t> ogg{'O', 'g', 'g', 'S', 0, 2};
    ogg.resize(26, 0);
    ogg.push_back(1);   // one segment
    ogg.push_back(30);  // of 30 bytes
    for (char c : std::string("\x01vorbis")) {
        ogg.push_back(static_cast<std::uint8_t>(c));
    }
    // The 7 bytes of "\x01vorbis" plus 23 zero bytes fill the declared 30-byte segment.
    ogg.resize(ogg.size() + 23, 0);
    EXPECT_EQ(Check(ogg).kind, SoundKind::kOggVorbis);
    // Byte 28 is the packet's type byte, right after the one-byte segment table.
    ogg[28] = 0x7F;  // an Ogg stream that is not Vorbis
    EXPECT_EQ(Check(ogg).kind, SoundKind::kUnsupported);
}

TEST(SoundFileCheckTest, OnlyRegularFilesOpen)
{
    test::TempFolder dir;
    // Root is empty only when the temporary folder could not be made.
    ASSERT_FALSE(dir.Root().empty());
    const std::string fifo = dir.Path("pipe.wav");
    // Opening a FIFO for reading would block while no writer exists.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(RegularSoundFile(fifo).IsOpen());  // and it did not block
    // A directory, a device and a missing file all fail to open.
    EXPECT_FALSE(RegularSoundFile(dir.Root().string()).IsOpen());
    EXPECT_FALSE(RegularSoundFile("/dev/zero").IsOpen());
    EXPECT_FALSE(RegularSoundFile(dir.Path("missing.wav")).IsOpen());

    const std::string path = dir.Path("tone.wav");
    const std::vector<std::uint8_t> wave = MakeWave({});
    // The temporary stream closes at the end of the statement, so the file is complete before
    // RegularSoundFile opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    RegularSoundFile file(path);
    ASSERT_TRUE(file.IsOpen());
    // Size reports the file's full byte count.
    EXPECT_EQ(file.Size(), wave.size());
    EXPECT_EQ(CheckSoundFile(file).kind, SoundKind::kWave);
}

}  // namespace
}  // namespace zelba
