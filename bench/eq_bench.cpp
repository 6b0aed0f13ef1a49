// Response curves of the EQ graph, and preset files of a full store.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "eq/band_response.h"
#include "eq/graph_bands.h"
#include "model/addressing.h"
#include "presets/preset_file.h"

namespace cantovox {
namespace {

GraphBand bandOf(int type, float frequency, float gain, float q) {
    GraphBand b;
    b.type = type;
    b.frequency = frequency;
    b.gain = gain;
    b.Q = q;
    return b;
}

// Takes the band by value so each benchmark owns its copy. ComputeBandResponse rewrites
// band.response on every pass, and DoNotOptimize on that buffer plus ClobberMemory keep the
// compiler from dropping the work.
void computeOne(benchmark::State& state, GraphBand band) {
    for (auto _ : state) {
        ComputeBandResponse(band);
        benchmark::DoNotOptimize(band.response.data());
        benchmark::ClobberMemory();
    }
}

void BM_PeakingBand(benchmark::State& state) {
    computeOne(state, bandOf(1, 1000, 6, 2));
}
void BM_LowShelfBand(benchmark::State& state) {
    computeOne(state, bandOf(2, 200, -6, 1));
}
void BM_HighShelfBand(benchmark::State& state) {
    computeOne(state, bandOf(3, 8000, 4, 0.7f));
}
void BM_HighPass(benchmark::State& state) {
    // The filter type is the argument added to 100 here and to 200 in the low-pass benchmark, so
    // Arg(10) gives 110 and 210.
    computeOne(state, bandOf(100 + static_cast<int>(state.range(0)), 101, 0, 0));
}
void BM_LowPass(benchmark::State& state) {
    computeOne(state, bandOf(200 + static_cast<int>(state.range(0)), 12000, 0, 0));
}
BENCHMARK(BM_PeakingBand);
BENCHMARK(BM_LowShelfBand);
BENCHMARK(BM_HighShelfBand);
// 36 dB Bessel, Butterworth and Link-Riley, and the one-section 12 dB Butterworth.
BENCHMARK(BM_HighPass)->Arg(3)->Arg(10)->Arg(11)->Arg(12);
BENCHMARK(BM_LowPass)->Arg(3)->Arg(10)->Arg(11)->Arg(12);

// The microphone page: 20 bands of every type plus both crossovers, loaded from PageImage,
// every response computed and the 22 curves summed, as a full redraw does.
void BM_FullPageMicrophone(benchmark::State& state) {
    ParamTable image;
    // Fills the five fields of bands 0 to 19 in group 2 with values that differ per band. For
    // example, field 1 runs 10 + 17*b, so band 19 gets 333.
    for (int b = 0; b < 20; ++b) {
        image.set(2, BandSlot(2, b, 0), b % 4);  // bypass, peaking, low shelf, high shelf
        image.set(2, BandSlot(2, b, 1), 10 + 17 * b);
        image.set(2, BandSlot(2, b, 2), 60 + 6 * b);
        image.set(2, BandSlot(2, b, 3), 5 * b);
        image.set(2, BandSlot(2, b, 4), b);
    }
    image.set(2, 9, 10);  // high-pass 36dB Bessel
    image.set(2, 10, 40);
    image.set(2, 11, 8);  // low-pass 24dB Butterworth
    image.set(2, 12, 330);
    GraphBands bands{};
    for (auto _ : state) {
        // Loading happens inside the loop, so each pass also times the read from the image.
        const int result = LoadGraphBands(kAllBands, 2, image, bands);
        // Splits the result into its last two digits plus its hundreds; a result of 220 gives 20 +
        // 2 = 22. The loop below covers indices 0 through count inclusive.
        const int count = result % 100 + result / 100;
        for (int e = 0; e <= count; ++e)
            ComputeBandResponse(bands[static_cast<std::size_t>(e)]);
        const ResponseCurve sum = SumResponses(bands, count);
        benchmark::DoNotOptimize(sum.data());
    }
}
BENCHMARK(BM_FullPageMicrophone)->Unit(benchmark::kMicrosecond);

// Deterministic contents: every cell is (g*31 + s*17) % 362, so values range over 0 to 361.
ParamTable fullStore() {
    ParamTable store;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            store.set(g, s, (g * 31 + s * 17) % 362);
    }
    return store;
}

// Discards both kinds of message so nothing is shown during a run; failures are seen only through
// the returned PresetStatus.
struct SilentMessages : LocalizedMessages {
    void ShowLocalizedMessage(const QString&, const QString&) override {}
    void ShowErrorReport(const QString&) override {}
};

void BM_PresetSave(benchmark::State& state) {
    QTemporaryDir dir;
    const ParamTable store = fullStore();
    SilentMessages messages;
    for (auto _ : state) {
        // Each pass writes the same "bench" file in the temporary directory again.
        if (SavePresetFile(store, dir.path(), "bench", messages) != PresetStatus::Ok) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_PresetSave)->Unit(benchmark::kMicrosecond);

void BM_PresetLoad(benchmark::State& state) {
    QTemporaryDir dir;
    SilentMessages messages;
    OfflinePresetLoadHooks link;
    // Writes the file once, before timing starts. Its status is not checked here, so a missing
    // file surfaces as "load failed" on the first load.
    SavePresetFile(fullStore(), dir.path(), "bench", messages);
    // One table is reused, and every iteration loads into it again.
    ParamTable store;
    for (auto _ : state) {
        if (LoadPresetFile(store, dir.path(), "bench", messages, link) != PresetStatus::Ok) {
            state.SkipWithError("load failed");
            break;
        }
    }
}
BENCHMARK(BM_PresetLoad)->Unit(benchmark::kMicrosecond);

// The same without the file system: building the text, and checking it.
void BM_PresetBuildText(benchmark::State& state) {
    const ParamTable store = fullStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPresetText(store));
}
BENCHMARK(BM_PresetBuildText)->Unit(benchmark::kMicrosecond);

void BM_PresetCheckText(benchmark::State& state) {
    // The text is built once outside the loop, so only the check is timed.
    const std::string text = BuildPresetText(fullStore());
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckPresetText(text));
}
BENCHMARK(BM_PresetCheckText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantovox
