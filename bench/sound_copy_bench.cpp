// Copying a large sound into the project folder: on the interface thread the editor stands
// still for the whole copy; through BackgroundCopy the interface thread keeps answering.
// `longest_gap_ms` is the longest wait between two 5 ms timer ticks of the interface
// thread while the copy ran (for the copy on the interface thread: the copy itself).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "bench_application.h"
#include "editor/document/background_copy.h"
#include "editor/document/project_files.h"

namespace zelba {
namespace {

constexpr qint64 kSoundBytes = 256LL * 1024 * 1024;

// A folder with music/song.wav of kSoundBytes real bytes and an empty show/ folder.
const QTemporaryDir& SoundFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        QDir(folder.path()).mkpath(QStringLiteral("music"));
        QDir(folder.path()).mkpath(QStringLiteral("show"));
        QFile file(folder.filePath(QStringLiteral("music/song.wav")));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        const QByteArray block(1024 * 1024, 'w');
        for (qint64 written = 0; written < kSoundBytes; written += block.size()) {
            file.write(block);
        }
        return true;
    }();
    (void)made;
    return folder;
}

FileCopyOutcome CopySound(const CopyProgress& progress)
{
    const QTemporaryDir& folder = SoundFolder();
    return CopyFileInto(QStringLiteral("song.wav"), folder.filePath(QStringLiteral("music")),
                        folder.filePath(QStringLiteral("show")), progress);
}

void BM_SoundCopyOnTheInterfaceThread(benchmark::State& state)
{
    SoundFolder();
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(CopySound(CopyProgress()));
        longest = std::max(longest, static_cast<double>(clock.elapsed()));
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(kSoundBytes) / 1e6 * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoundCopyOnTheInterfaceThread)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SoundCopyInTheBackground(benchmark::State& state)
{
    EnsureBenchApplication();
    SoundFolder();
    double longest = 0;
    for (auto _ : state) {
        BackgroundCopy copy(CopySound);
        QEventLoop loop;
        QTimer ticks;
        ticks.setInterval(5);
        QElapsedTimer sinceTick;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(sinceTick.restart()));
        });
        QObject::connect(&copy, &BackgroundCopy::Finished, &loop, &QEventLoop::quit);
        sinceTick.start();
        ticks.start();
        copy.Start();
        loop.exec();
        benchmark::DoNotOptimize(copy.Outcome());
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(kSoundBytes) / 1e6 * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoundCopyInTheBackground)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace zelba
