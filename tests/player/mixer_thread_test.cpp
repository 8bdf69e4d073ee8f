// The mixer thread never holds up its owner: a sound device that never answers still
// lets the player close at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fstream>
#include <thread>

#include "player/mixer_library.h"
#include "player/mixer_thread.h"
#include "sound_fixtures.h"

namespace zelba {
namespace {

// An audio library whose device open never returns, as a hung sound server would.
const MixerLibrary& StuckLibrary()
{
    static const MixerLibrary library = [] {
        MixerLibrary stuck;
        stuck.InitSubSystem = [](Uint32) { return 0; };
        stuck.SetSoundFonts = [](const char*) { return 1; };
        stuck.Init = [](int flags) { return flags; };
        stuck.OpenAudio = [](int, Uint16, int, int) -> int {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        };
        return stuck;
    }();
    return library;
}

TEST(MixerThreadTest, StuckSoundDeviceDoesNotHoldUpClosing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    const std::vector<std::uint8_t> wave = testing::MakeWave({});
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));

    int reports = 0;
    QElapsedTimer clock;
    {
        MixerThread mixer([&](std::uint32_t, MixerThread::Event) { ++reports; }, &StuckLibrary());
        mixer.Play(1, path);
        QTest::qWait(100);  // the thread is now inside the device open
        clock.start();
    }
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(reports, 0);
    // The program is told to leave without clean-up the stuck thread may still need.
    EXPECT_TRUE(MixerThread::ProcessShouldSkipCleanup());
}

}  // namespace
}  // namespace zelba
