// Damaged sound files: whatever the checks let through must neither crash nor hang the
// mixer. Fixed seeds keep every run the same; ZELBA_SOUND_MUTATIONS raises the count.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <random>

#include "show/sound_file_check.h"
#include "player/sound_player.h"
#include "sound_fixtures.h"

namespace zelba {
namespace {

int MutationCount()
{
    const char* count = std::getenv("ZELBA_SOUND_MUTATIONS");
    return count != nullptr ? std::atoi(count) : 60;
}

// Overwrites a few bytes, mostly in the header where the decoders make their decisions.
std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random)
{
    std::uniform_int_distribution<int> flips(1, 4);
    std::uniform_int_distribution<int> value(0, 255);
    const int n = flips(random);
    for (int i = 0; i < n; ++i) {
        const std::size_t span = std::min<std::size_t>(bytes.size(), random() % 2 ? 64 : bytes.size());
        bytes[random() % span] = static_cast<std::uint8_t>(value(random));
    }
    return bytes;
}

void PlayMutations(const std::vector<std::uint8_t>& original, const char* name, unsigned seed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 random(seed);
    SoundPlayer player;
    int accepted = 0;
    for (int i = 0; i < MutationCount(); ++i) {
        const std::vector<std::uint8_t> bytes = Mutate(original, random);
        if (CheckSoundFile(MemorySoundBytes(bytes)).kind != SoundKind::kUnsupported) {
            ++accepted;
        }
        const QString path = dir.filePath(QStringLiteral("%1-%2").arg(QString::fromUtf8(name)).arg(i));
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        player.SetSource(path);
        player.Play();
        QTest::qWait(15);
    }
    QElapsedTimer clock;
    clock.start();
    player.CloseSound();
    QTest::qWait(50);
    EXPECT_LT(clock.elapsed(), 1000);
    // Most damage is harmless to a decoder, so files still reach the mixer.
    EXPECT_GT(accepted, 0) << name;
}

TEST(SoundRobustnessTest, DamagedWaves)
{
    PlayMutations(testing::MakeWave({1, 2, 22050, 16, 200}), "wave", 1);
}

TEST(SoundRobustnessTest, DamagedMidi)
{
    PlayMutations(testing::MakeMidi(480), "midi", 2);
}

TEST(SoundRobustnessTest, DamagedMp3)
{
    PlayMutations(testing::MakeSilentMp3(10), "mp3", 4);
}

TEST(SoundRobustnessTest, DamagedOggVorbis)
{
    QTemporaryDir dir;
    const std::vector<std::uint8_t> ogg =
        testing::MakeOggVorbis(dir.filePath(QStringLiteral("tone.ogg")), 0.3);
    if (ogg.empty()) {
        GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    }
    PlayMutations(ogg, "ogg", 3);
}

}  // namespace
}  // namespace zelba
