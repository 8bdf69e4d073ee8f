// Metafile pictures: parsing once and drawing at the player's size. A 1,000-record EMF of
// mixed shapes, texts and a bitmap, and the costliest crafted file the bounds allow (the
// whole work budget spent on full-target fills) at 640 x 480.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_application.h"
#include "show/gui/metafile_player.h"
#include "show/metafile/metafile.h"
#include "support/metafile_builder.h"

namespace zelba {
namespace {

using testing::EmfBuilder;
using testing::PackedDib;
using testing::WmfBuilder;

// About 1,000 records: pens and brushes, rectangles, ellipses, polygons, polylines,
// beziers, texts and one bitmap.
std::vector<std::uint8_t> MixedEmf()
{
    EmfBuilder b;
    b.Font(3, -14, u"DejaVu Sans").Select(3);
    const auto dib = PackedDib(16, 24, std::vector<std::vector<std::uint32_t>>(16, std::vector<std::uint32_t>(16, 0x336699)));
    b.StretchDiBits(0, 0, 200, 200, dib, 40, 16, 16);
    for (int i = 0; i < 110; ++i) {
        const int x = (i * 37) % 600;
        const int y = (i * 53) % 440;
        b.Brush(1, 0, static_cast<std::uint32_t>(i * 0x030507)).Select(1);
        b.Pen(2, 0, 1 + i % 3, static_cast<std::uint32_t>(i * 0x070503)).Select(2);
        b.Rectangle(x, y, x + 40, y + 30);
        b.Ellipse(x + 5, y + 5, x + 60, y + 35);
        b.Poly(86, {{x, y}, {x + 30, y + 40}, {x + 60, y}, {x + 45, y + 20}, {x + 10, y + 25}});
        b.Poly(87, {{x, y + 40}, {x + 20, y + 45}, {x + 40, y + 38}, {x + 60, y + 50}});
        b.Poly(85, {{x, y}, {x + 20, y + 60}, {x + 40, y - 20}, {x + 60, y + 40}});
        b.TextOutW(x, y + 20, u"Zelba 1.0");
        b.Record(40, {1}).Record(40, {2});
    }
    return b.Build(0, 0, 16933, 12700, 8, 640, 169);
}

std::vector<std::uint8_t> FloodWmf()
{
    WmfBuilder b;
    b.Brush(0, 0x0000FF).Select(0).Pen(5, 0, 0).Select(1);
    for (int i = 0; i < 200000; ++i) {
        b.Rectangle(-32768, -32768, 32767, 32767);
    }
    return b.Build(8, 96, 0, 0, 640, 480);
}

// Costly crafted content: the most points the work budget allows in one polyline,
// zigzagging over the target with a wide dashed pen (part 1), and 20,000 one-letter texts
// in 200 sizes (part 2).
std::vector<std::uint8_t> CostlyEmf(int part = 3)
{
    EmfBuilder b;
    b.Pen(1, 1, 40, 0xFF).Select(1);
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 1000000; ++i) {
        points.emplace_back(static_cast<int>((i * 7919LL) % 640), static_cast<int>((i * 104729LL) % 480));
    }
    if (part & 1) b.Poly(87, points);
    for (int i = 0; i < ((part & 2) ? 20000 : 0); ++i) {
        b.Font(2, -(8 + i % 200), u"DejaVu Sans").Select(2).TextOutW(i % 600, i % 440, u"W");
    }
    return b.Build(0, 0, 16933, 12700, 8, 640, 169);
}

void Parse(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(metafile::ParseMetafile(bytes.data(), bytes.size()));
    }
}

void Play(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    EnsureBenchApplication();
    const auto file = metafile::ParseMetafile(bytes.data(), bytes.size());
    if (!file) {
        state.SkipWithError("no metafile");
        return;
    }
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PlayMetafile(*file, painter, QRectF(0, 0, 640, 480));
    }
    state.counters["commands"] = static_cast<double>(file->commands.size());
}

void ParseMixedEmf(benchmark::State& state) { Parse(state, MixedEmf()); }
void PlayMixedEmf(benchmark::State& state) { Play(state, MixedEmf()); }
void ParseFloodWmf(benchmark::State& state) { Parse(state, FloodWmf()); }
void PlayFloodWmf(benchmark::State& state) { Play(state, FloodWmf()); }
void ParseCostlyEmf(benchmark::State& state) { Parse(state, CostlyEmf()); }
void PlayCostlyEmf(benchmark::State& state) { Play(state, CostlyEmf(static_cast<int>(state.range(0)))); }

BENCHMARK(ParseMixedEmf)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayMixedEmf)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseFloodWmf)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayFloodWmf)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseCostlyEmf)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayCostlyEmf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelba
