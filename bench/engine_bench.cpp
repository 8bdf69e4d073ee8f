// Frame composition and picture decoding, each measured against a plain memcpy of one
// 638 x 466 x 4 frame in the same run (counter x_memcpy), from a 640 x 480 and from a
// 6000 x 4000 JPEG source.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include "allocation_counter.h"
#include "bench_application.h"
#include "player/engine/engine_state.h"
#include "player/engine/threaded_picture_source.h"
#include "player/engine/playback_engine.h"
#include "show/gui/picture.h"
#include "show/show_archive.h"

namespace zelba {
namespace {

constexpr int kAreaWidth = 638;
constexpr int kAreaHeight = 466;
constexpr std::size_t kFrameBytes = std::size_t{kAreaWidth} * kAreaHeight * 4;

using Clock = std::chrono::steady_clock;

// Mean nanoseconds of one memcpy of a frame, measured once per run like the frames
// are: many copies one after another, cache warm.
double MemcpyNanoseconds()
{
    static const double mean = [] {
        std::vector<char> from(kFrameBytes, 1);
        std::vector<char> to(kFrameBytes, 0);
        constexpr int kRounds = 2000;
        double total = 0;
        for (int round = -100; round < kRounds; ++round) {
            const auto start = Clock::now();
            std::memcpy(to.data(), from.data(), kFrameBytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
            if (round >= 0) {
                total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            }
        }
        return total / kRounds;
    }();
    return mean;
}

// A photograph-like JPEG: gradients and shapes, so it does not compress to nothing.
const QByteArray& SourceJpeg(int width)
{
    static std::map<int, QByteArray> sources;
    auto found = sources.find(width);
    if (found != sources.end()) {
        return found->second;
    }
    const int height = width == 6000 ? 4000 : 480;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 60, 140));
    gradient.setColorAt(1, QColor(230, 170, 60));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv(i * 37 % 360, 200, 220));
        painter.drawEllipse(QPoint(width * (i % 8) / 8, height * (i / 8) / 5), width / 12, height / 9);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return sources.emplace(width, bytes).first->second;
}

int SourceWidth(const benchmark::State& state) { return state.range(0) == 0 ? 640 : 6000; }

// A size line of /proc/self/status in kilobytes (VmRSS now, VmHWM the peak since reset).
long long ReadStatusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::atoll(line.c_str() + std::strlen(key));
        }
    }
    return 0;
}

// The peak of resident memory above the start while `work` runs, in kilobytes. Large
// blocks are made to come from the system and go back to it when freed, so memory freed by
// earlier work does not hide the peak.
template <typename Work>
long long PeakKilobytes(Work work)
{
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    ::malloc_trim(0);
    const long long before = ReadStatusKilobytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    work();
    return ReadStatusKilobytes("VmHWM:") - before;
}

// A two-sheet show over one source picture, driven to the frame to be measured.
class BenchShow {
public:
    BenchShow(int sourceWidth, int fadeIn, int fadeOut, int texts, int textSheet = 0)
    {
        EnsureBenchApplication();
        const QByteArray& jpeg = SourceJpeg(sourceWidth);
        archive_.AddMemory("photo.jpg", jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
        ShowModel& show = engine_.Show();
        show.Reset();
        show.version = "010007";
        show.loop = 1;
        for (int i = 0; i < 2; ++i) {
            SheetRecord& sheet = show.sheets[static_cast<std::size_t>(i)];
            sheet.imageFile = "photo.jpg";
            sheet.fadeIn.SetIndex(fadeIn);
            sheet.fadeOut.SetIndex(fadeOut);
            sheet.delay = 100000;
            sheet.fadeSpeed = 1;
        }
        for (int m = 0; m < texts; ++m) {
            TextRecord& text = show.sheets[static_cast<std::size_t>(textSheet)].texts[static_cast<std::size_t>(m)];
            text.text = "Outlined text number " + std::to_string(m + 1);
            text.x = 10 + (m % 2) * 300;
            text.y = 5 + (m / 2) * 45;
            text.fontSize = 26;
            text.effect = 1;
            text.colour = MakeColour(255, 215, 0);
            text.delay = 0;
        }
        engine_.SetArchive(&archive_);
        engine_.SetLoaded(true);
        engine_.Configure(QRect(0, 0, kAreaWidth, kAreaHeight), 0, 0, nullptr, 40);
        engine_.Rewind();
    }

    // Ticks until `done` holds (at most ten thousand ticks).
    template <typename Predicate>
    bool RunUntil(Predicate done)
    {
        for (int i = 0; i < 10000; ++i) {
            if (done(engine_)) {
                return true;
            }
            time_ += 40;
            engine_.Tick(time_);
        }
        return false;
    }

    PlaybackEngine& Engine() { return engine_; }
    const ShowArchive& Archive() const { return archive_; }
    int& Time() { return time_; }

private:
    ShowArchive archive_;
    PlaybackEngine engine_;
    int time_ = 1000;
};


// Composes the engine's current frame over and over; reports the ratio to memcpy.
void MeasureFrames(benchmark::State& state, PlaybackEngine& engine)
{
    const double baseline = MemcpyNanoseconds();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QImage& frame = engine.ComposeFrame();
        benchmark::DoNotOptimize(frame.constBits());
        total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = perFrame / baseline;
    state.counters["memcpy_us"] = baseline / 1000.0;
    state.SetLabel(state.range(0) == 0 ? "640x480 source" : "6000x4000 source");
}

void BM_MemcpyFrame(benchmark::State& state)
{
    std::vector<char> from(kFrameBytes, 1);
    std::vector<char> to(kFrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemcpyFrame);

void BM_StillFrame(benchmark::State& state)
{
    BenchShow show(SourceWidth(state), 0, 0, 0);
    show.RunUntil([](PlaybackEngine& e) { return e.State() == EngineState::Hold; });
    MeasureFrames(state, show.Engine());
}

// A fade-in of sheet 1 halfway through.
void MeasureFadeIn(benchmark::State& state, int effect)
{
    BenchShow show(SourceWidth(state), effect, 1, 0);
    show.RunUntil([](PlaybackEngine& e) {
        return e.State() == EngineState::FadeIn && e.CurrentSheet() == 1 && e.Step() >= 12;
    });
    MeasureFrames(state, show.Engine());
}

void BM_WipeFrame(benchmark::State& state) { MeasureFadeIn(state, 1); }
void BM_StripeFrame(benchmark::State& state) { MeasureFadeIn(state, 7); }
void BM_MoveFrame(benchmark::State& state) { MeasureFadeIn(state, 9); }

void BM_SqueezeFrame(benchmark::State& state)
{
    BenchShow show(SourceWidth(state), 0, 13, 0);
    show.RunUntil([](PlaybackEngine& e) { return e.State() == EngineState::FadeOut && e.Step() >= 12; });
    MeasureFrames(state, show.Engine());
}

void BM_TwentyOutlinedTexts(benchmark::State& state)
{
    BenchShow show(SourceWidth(state), 0, 0, 20);
    show.RunUntil([](PlaybackEngine& e) { return e.State() == EngineState::Hold; });
    MeasureFrames(state, show.Engine());
}

// A frame full screen on 1920 x 1080 (the 638 x 466 area shown at 1478 x 1080): composed
// and compared with the frame before, as the player's tick does. The same frame each time,
// so the comparison reads both frames whole: the dearest case. Arg: the effect halfway
// through its fade-in (1 wipe, 7 stripes, 9 move), or 0 for a sheet with twenty outlined
// texts held still.
void BM_FullScreenFrame(benchmark::State& state)
{
    const int effect = static_cast<int>(state.range(0));
    BenchShow show(6000, effect, 1, effect == 0 ? 20 : 0);
    show.Engine().SetFrameSize(QSize(1478, 1080));
    show.RunUntil([effect](PlaybackEngine& e) {
        return effect == 0 ? e.State() == EngineState::Hold
                           : e.State() == EngineState::FadeIn && e.CurrentSheet() == 1 && e.Step() >= 12;
    });
    for (auto _ : state) {
        const QRegion changed = show.Engine().ComposeChanges();
        benchmark::DoNotOptimize(changed.rectCount());
    }
    state.SetLabel(effect == 0 ? "still, 20 texts" : effect == 1 ? "wipe" : effect == 7 ? "stripes" : "move");
}
BENCHMARK(BM_FullScreenFrame)->Arg(0)->Arg(1)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StillFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_WipeFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_StripeFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_MoveFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_SqueezeFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_TwentyOutlinedTexts)->Arg(0)->Arg(1);

// A tick in a state where nothing changes on screen (a sheet held for its display time):
// no painting, and the allocations it makes (counter allocs_per_tick, aim 0). Arg 1 plays
// with the player's worker-thread picture source, which decodes ahead.
void BM_IdleTick(benchmark::State& state)
{
    BenchShow show(640, 0, 0, 0);
    std::unique_ptr<ThreadedPictureSource> source;
    if (state.range(0) == 1) {
        const ShowArchive* archive = &show.Archive();
        source = std::make_unique<ThreadedPictureSource>(
            [archive](const PictureOrigin& origin) { return DecodePictureOrigin(origin, archive); });
        show.Engine().SetPictureSource(source.get());
        show.Engine().Rewind();
    }
    show.RunUntil([](PlaybackEngine& e) { return e.State() == EngineState::Hold; });
    PlaybackEngine& engine = show.Engine();
    int& time = show.Time();
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        time += 1;  // the display time is far off: every tick stays in Hold
        benchmark::DoNotOptimize(engine.Tick(time));
    }
    const long long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetLabel(engine.State() == EngineState::Hold ? (state.range(0) == 1 ? "held, worker source" : "held, in line")
                                                       : "left Hold");
    engine.SetPictureSource(nullptr);
}
BENCHMARK(BM_IdleTick)->Arg(0)->Arg(1);

// Preparing a sheet of 20 texts, as the first tick of the previous sheet's fade-out does:
// its picture decoded to the show area and the fonts of its texts created.
void BM_PrepareSheetWithTwentyTexts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Rewinding has prepared sheet 0; sheet 1 is still to come.
        auto show = std::make_unique<BenchShow>(SourceWidth(state), 0, 0, 20, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(show->Engine().PrepareSheet(1));
        state.PauseTiming();
        show.reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "640x480 source" : "6000x4000 source");
}
BENCHMARK(BM_PrepareSheetWithTwentyTexts)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

// Decoding a sheet's picture to the show area's size (the big one through the JPEG
// decoder's own scaling), with the peak memory one decode needs.
void BM_DecodeToShowArea(benchmark::State& state)
{
    EnsureBenchApplication();
    const QByteArray& jpeg = SourceJpeg(SourceWidth(state));
    const auto decode = [&jpeg] {
        CPicture picture;
        picture.LoadFromMemory(jpeg.constData(), static_cast<std::uint32_t>(jpeg.size()),
                               QSize(kAreaWidth, kAreaHeight));
        benchmark::DoNotOptimize(picture.Image().constBits());
    };
    const long long peak = PeakKilobytes(decode);
    for (auto _ : state) {
        decode();
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["jpeg_MiB"] = static_cast<double>(jpeg.size()) / (1024.0 * 1024.0);
    state.SetLabel(state.range(0) == 0 ? "640x480 source" : "6000x4000 source");
}
BENCHMARK(BM_DecodeToShowArea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelba
