// Speed of the value codecs: the text of every value a refresh shows, and typed frequencies.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/value_codec.h"
#include "model/value_tables.h"

namespace cantovox {
namespace {

// Every raw value of every codec 1 to 26 once per iteration (about 3 300 texts).
void BM_FormatValueAllCodecs(benchmark::State& state) {
    ModelContext ctx;
    ctx.CurrentPage = page::Output;
    ctx.Selection.OutputBase = grp::Subwoofer;
    std::size_t texts = 0;
    for (auto _ : state) {
        for (int codec = 1; codec < kCodecCount; ++codec) {
            const std::int32_t top = codecMaximum(codec);
            for (std::int32_t raw = 0; raw <= top; ++raw) {
                benchmark::DoNotOptimize(FormatValue(ctx, codec, raw, 0x0600));
                ++texts;
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(texts));
}
BENCHMARK(BM_FormatValueAllCodecs);

// The decimal codecs only, which go through the "#0.0" formatting.
void BM_FormatValueGain(benchmark::State& state) {
    ModelContext ctx;
    std::size_t texts = 0;
    for (auto _ : state) {
        for (std::int32_t raw = 0; raw <= 180; ++raw) {
            benchmark::DoNotOptimize(FormatValue(ctx, 3, raw, 0x000C));
            ++texts;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(texts));
}
BENCHMARK(BM_FormatValueGain);

// Typed frequencies from below the table to above it.
void BM_ParseValueTextFrequency(benchmark::State& state) {
    std::vector<double> numbers;
    for (double f = 10.0; f < 25000.0; f *= 1.01)
        numbers.push_back(f);
    for (auto _ : state) {
        for (const double f : numbers)
            benchmark::DoNotOptimize(ParseValueText(2, f));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
}
BENCHMARK(BM_ParseValueTextFrequency);

// The whole commit of a typed text: keep the number characters, parse, convert, clamp, show.
void BM_CommitTypedFrequency(benchmark::State& state) {
    ModelContext ctx;
    for (auto _ : state) {
        const auto number = parseNumberText(KeepNumberChars("1234Hz"));
        const std::int32_t raw = ParseValueText(2, number.value_or(0));
        benchmark::DoNotOptimize(ApplyCodec(ctx, 2, raw, kStepSet, ClampSource::UserEdit, 0x000B));
    }
}
BENCHMARK(BM_CommitTypedFrequency);

}  // namespace
}  // namespace cantovox
