// Reading a show description of the largest size an archive entry allows (99,999,000
// bytes of text) whose sections crafted fillers pad: a run of one letter at the head of
// every section; every sheet's keys parted by bare CRs and followed by a run of them; and,
// to compare, ordinary words. Aim: each read well under 2 s.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "show/show_model.h"

namespace zelba {
namespace {

constexpr std::size_t kLargestText = 99'999'000;

enum class Filler { Letters, CrParted, Words };

// The text of a show whose 20 sheets all have pictures and texts.
std::string PlainShowText()
{
    auto model = std::make_unique<ShowModel>();
    model->version = "010007";
    model->windowWidth = 320;
    model->windowHeight = 240;
    for (int n = 0; n < kSheetCount; ++n) {
        SheetRecord& sheet = model->sheets[static_cast<std::size_t>(n)];
        sheet.imageFile = "GREY.JPG";
        sheet.texts[0].text = "hello";
    }
    std::size_t length = 0;
    const char* text = model->BuildText("ZELBA.INI", "", length);
    return std::string(text, length);
}

std::string Words(std::size_t size)
{
    static const std::string kLine = "the quick brown fox jumps over a lazy dog near the old river bank\r\n";
    std::string out;
    out.reserve(size);
    while (out.size() < size) {
        out += kLine;
    }
    out.resize(size);
    return out;
}

// Each of the text's sections gets a share of the filler, so that the text is as large as
// an entry may be.
std::string PaddedText(Filler filler)
{
    const std::string plain = PlainShowText();
    std::size_t sections = 0;
    for (std::size_t at = plain.find("]\r\n"); at != std::string::npos; at = plain.find("]\r\n", at + 1)) {
        ++sections;
    }
    const std::size_t share = (kLargestText - plain.size()) / sections - 2;
    std::string out;
    out.reserve(kLargestText);
    std::size_t from = 0;
    for (std::size_t at = plain.find("]\r\n"); at != std::string::npos; at = plain.find("]\r\n", from)) {
        const std::size_t bodyStart = at + 3;
        std::size_t bodyEnd = plain.find("\r\n[", bodyStart);
        if (bodyEnd == std::string::npos) {
            bodyEnd = plain.size();
        }
        out.append(plain, from, bodyStart - from);
        std::string body = plain.substr(bodyStart, bodyEnd - bodyStart);
        switch (filler) {
        case Filler::Letters:
            out += std::string(share, 'T') + "\r\n" + body;
            break;
        case Filler::CrParted:
            for (std::size_t crlf = body.find("\r\n"); crlf != std::string::npos; crlf = body.find("\r\n", crlf)) {
                body.erase(crlf + 1, 1);
            }
            out += body + std::string(share, '\r') + "\r\n";
            break;
        case Filler::Words:
            out += body + Words(share) + "\r\n";
            break;
        }
        from = bodyEnd;
    }
    out.append(plain, from, std::string::npos);
    return out;
}

void ReadLargestShowDescription(benchmark::State& state, Filler filler)
{
    const std::string text = PaddedText(filler);
    auto model = std::make_unique<ShowModel>();
    for (auto _ : state) {
        // The archive entry's data: the text and its padding (here one zero byte).
        model->Read("ZELBA.INI", text.c_str(), text.size() + 1);
        benchmark::DoNotOptimize(model->version);
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["sheets"] = static_cast<double>(model->sheets[19].imageFile.empty() ? 0 : 20);
}

BENCHMARK_CAPTURE(ReadLargestShowDescription, letter_runs, Filler::Letters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadLargestShowDescription, cr_parted_keys, Filler::CrParted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadLargestShowDescription, ordinary_words, Filler::Words)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace zelba
