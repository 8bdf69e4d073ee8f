// The background sound: mode rules, one report after playing, silence for bad files.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sys/stat.h>

#include "player/sound_player.h"
#include "sound_fixtures.h"

namespace zelba {
namespace {

using testing::MakeMidi;
using testing::MakeWave;
using testing::WaveHeader;

// The output stream is a temporary, so it is flushed and closed at the end of that statement and
// the file is complete before its path is returned.
QString WriteFile(const QTemporaryDir& dir, const char* name, const std::vector<std::uint8_t>& bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Mode changes are fed in by hand through OnModeChange, so a missing file is enough: Play still
// hands out a non-zero sound identifier.
TEST(SoundPlayerTest, ModeChangesOfTheCurrentSound)
{
    QTemporaryDir dir;
    SoundPlayer player;
    player.SetSource(dir.filePath(QStringLiteral("missing.wav")));
    player.Play();
    const std::uint32_t id = player.CurrentSound();
    ASSERT_NE(id, 0u);
    // A stop before any play (while the file opens) does not count.
    EXPECT_FALSE(player.OnModeChange(id, SoundPlayer::kModeStop));
    EXPECT_FALSE(player.Ended());
    // A change for another identifier is refused and leaves the state alone.
    EXPECT_FALSE(player.OnModeChange(id + 1, SoundPlayer::kModePlay));  // another sound
    EXPECT_TRUE(player.OnModeChange(id, SoundPlayer::kModePlay));
    EXPECT_TRUE(player.Playing());
    EXPECT_TRUE(player.OnModeChange(id, SoundPlayer::kModePause));
    EXPECT_TRUE(player.Paused());
    // An unknown mode number is refused.
    EXPECT_FALSE(player.OnModeChange(id, 999));
    EXPECT_TRUE(player.OnModeChange(id, SoundPlayer::kModeStop));
    EXPECT_TRUE(player.Ended());
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(player.OnModeChange(id, SoundPlayer::kModeStop));  // once only
    player.CloseSound();
    EXPECT_FALSE(player.OnModeChange(id, SoundPlayer::kModePlay));  // closed
}

TEST(SoundPlayerTest, ReportsOnceThatAWaveStoppedAfterPlaying)
{
    QTemporaryDir dir;
    SoundPlayer player;
    // Counts each SoundStopped signal, so duplicate reports show up.
    QSignalSpy stopped(&player, &SoundPlayer::SoundStopped);
    player.SetSource(WriteFile(dir, "tone.wav", MakeWave({1, 1, 22050, 16, 300})));
    player.Play();
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_TRUE(player.Ended());
    // Waiting on after the first signal gives a second report time to arrive.
    QTest::qWait(300);
    EXPECT_EQ(stopped.count(), 1);
}

TEST(SoundPlayerTest, ReportsOnceThatAMidiSongStopped)
{
    QTemporaryDir dir;
    SoundPlayer player;
    QSignalSpy stopped(&player, &SoundPlayer::SoundStopped);
    player.SetSource(WriteFile(dir, "song.mid", MakeMidi(240)));
    player.Play();
    ASSERT_TRUE(stopped.wait(10000));
    QTest::qWait(200);
    EXPECT_EQ(stopped.count(), 1);
}

TEST(SoundPlayerTest, ReportsOnceThatAnMp3Stopped)
{
    QTemporaryDir dir;
    SoundPlayer player;
    QSignalSpy stopped(&player, &SoundPlayer::SoundStopped);
    player.SetSource(WriteFile(dir, "quiet.mp3", testing::MakeSilentMp3(20)));
    player.Play();
    ASSERT_TRUE(stopped.wait(5000));
    QTest::qWait(200);
    EXPECT_EQ(stopped.count(), 1);
}

TEST(SoundPlayerTest, ReportsOnceThatAnOggVorbisStopped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.ogg"));
    // Without sox no file exists to play, so the test is skipped rather than failed.
    if (testing::MakeOggVorbis(path, 0.4).empty()) {
        GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    }
    SoundPlayer player;
    QSignalSpy stopped(&player, &SoundPlayer::SoundStopped);
    player.SetSource(path);
    player.Play();
    ASSERT_TRUE(stopped.wait(5000));
    QTest::qWait(200);
    EXPECT_EQ(stopped.count(), 1);
}

// A pipe nobody writes to, a missing file, a folder, a wave named as having no channels and text
// named .ogg. None may report an end, be playing after 200 ms, or take 2 s in all.
TEST(SoundPlayerTest, FilesThatCannotPlayGiveNoReportAndNeverHang)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.mid"));
    // Opening a FIFO for reading blocks until a writer appears, so a player that opens it that way
    // would hang.
    ASSERT_EQ(::mkfifo(fifo.toStdString().c_str(), 0600), 0);
    const QString files[] = {
        fifo,
        dir.filePath(QStringLiteral("missing.mp3")),
        dir.path(),
        WriteFile(dir, "nochannels.wav", MakeWave({1, 0, 8000, 16, 200})),
        WriteFile(dir, "text.ogg", std::vector<std::uint8_t>(100, 'x')),
    };
    for (const QString& file : files) {
        QElapsedTimer clock;
        clock.start();
        {
            SoundPlayer player;
            QSignalSpy stopped(&player, &SoundPlayer::SoundStopped);
            player.SetSource(file);
            player.Play();
            QTest::qWait(200);
            EXPECT_EQ(stopped.count(), 0) << file.toStdString();
            EXPECT_FALSE(player.Playing()) << file.toStdString();
        }
        EXPECT_LT(clock.elapsed(), 2000) << file.toStdString();
    }
}

TEST(SoundPlayerTest, ClosingStopsWithoutAReport)
{
    QTemporaryDir dir;
    SoundPlayer player;
    QSignalSpy stopped(&player, &SoundPlayer::SoundStopped);
    player.SetSource(WriteFile(dir, "long.wav", MakeWave({1, 1, 8000, 16, 5000})));
    player.Play();
    // Waiting until playback really runs means CloseSound interrupts a playing sound, not one
    // still opening.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Playing(); }, 5000));
    player.CloseSound();
    QTest::qWait(300);
    EXPECT_EQ(stopped.count(), 0);
    // Playing again starts the file anew and reports its own end.
    player.SetSource(WriteFile(dir, "short.wav", MakeWave({1, 1, 8000, 16, 100})));
    player.Play();
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_EQ(stopped.count(), 1);
}

}  // namespace
}  // namespace zelba
