// The live spectrum's work on the window thread: the FFT with magnitudes on the compute tick
// and the bars on the draw tick, against a 10 ms timer tick.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <vector>

#include "spectrum/latest_block.h"
#include "spectrum/spectrum_bars.h"
#include "spectrum/spectrum_fft.h"

namespace cantovox {
namespace {

std::vector<std::uint8_t> toneBlock() {
    std::vector<std::uint8_t> block(1024);
    for (std::size_t n = 0; n < block.size(); ++n) {
        block[n] = static_cast<std::uint8_t>(
            std::lround(128 + 100 * std::sin(2 * std::numbers::pi * 1000.0 * n / 48000.0) +
                        20 * std::sin(2 * std::numbers::pi * 6100.0 * n / 48000.0)));
    }
    return block;
}

// ComputeSpectrum: the block read under its lock, 2048-point real FFT, bins 0 to 1024
// weighted and turned into magnitudes.
void BM_ComputeSpectrum(benchmark::State& state) {
    LatestBlock latest;
    latest.setKeeping(true);
    const auto block = toneBlock();
    latest.offer(block.data(), block.size());
    SpectrumAnalyser analyser;
    for (auto _ : state) {
        analyser.ComputeSpectrum(latest);
        benchmark::DoNotOptimize(analyser.frame().magnitude.data());
    }
}
BENCHMARK(BM_ComputeSpectrum);

// The bar geometry of a frame on the standard 883 x 268 plot (127 bars).
void BM_SpectrumBars(benchmark::State& state) {
    SpectrumAnalyser analyser;
    analyser.compute(toneBlock());
    for (auto _ : state) {
        auto bars = SpectrumBars(analyser.frame(), kStandardPlotSize, false);
        benchmark::DoNotOptimize(bars.data());
    }
}
BENCHMARK(BM_SpectrumBars);

// DrawSpectrum's bars: geometry and about 630 two-pixel lines painted onto the plot image
// (the window restores the grid before and draws the curve after; those are the graph's).
void BM_DrawSpectrumBars(benchmark::State& state) {
    SpectrumAnalyser analyser;
    analyser.compute(toneBlock());
    QImage plot(kStandardPlotSize, QImage::Format_RGB32);
    plot.fill(QColor(238, 238, 238));
    QPainter painter(&plot);
    for (auto _ : state) {
        DrawSpectrum(painter, kStandardPlotSize, analyser.frame(), false);
        benchmark::DoNotOptimize(plot.constBits());
    }
}
BENCHMARK(BM_DrawSpectrumBars)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantovox
