// ComputeSpectrum against a direct DFT, the level mapping SpectrumY, and the bars a frame
// gives on the graph's plot.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "spectrum/latest_block.h"
#include "spectrum/spectrum_bars.h"
#include "spectrum/spectrum_fft.h"
#include "spectrum_blocks.h"

namespace cantovox {
namespace {

using test::silentBlock;
using test::sineBlock;

constexpr int kH = 268;  // the standard plot: 883 x 268, 7-pixel bar steps

// |X[k]| of the 1024 samples zero-padded to 2048, with the low-bin weights, in double
// precision: what ComputeSpectrum must give.
double directMagnitude(const std::vector<std::uint8_t>& block, int k) {
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < 1024; ++n) {
        const double x = block[n] / 128.0 - 1.0;
        sum += x * std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(n) * k / 2048.0);
    }
    const double weight = k <= 2 ? 0.1 * k * k * k : 1.0;
    return std::abs(sum) * weight;
}

TEST(ComputeSpectrum, MatchesTheDirectTransformWithTheLowBinWeights) {
    std::mt19937 random(12);
    std::uniform_int_distribution<int> sample(0, 255);
    std::vector<std::uint8_t> block(1024);
    for (auto& s : block)
        s = static_cast<std::uint8_t>(sample(random));
    // An offset makes bin 0 large before the weighting.
    for (auto& s : block)
        s = static_cast<std::uint8_t>(std::min(255, s / 2 + 120));

    SpectrumAnalyser analyser;
    analyser.compute(block);
    const SpectrumFrame& f = analyser.frame();
    for (const int k : {0, 1, 2, 3, 17, 43, 511, 512, 1000, 1023, 1024}) {
        const double want = directMagnitude(block, k);
        EXPECT_NEAR(f.at(k), want, 1e-3 + want * 1e-4) << "bin " << k;
    }
    EXPECT_EQ(f.at(0), 0.0f);  // weight 0
    // Bins past 1024 mirror those below, as the transform of a real block does.
    for (const int k : {1, 43, 1023})
        EXPECT_EQ(f.at(2048 - k), f.at(k)) << "bin " << k;
}

TEST(ComputeSpectrum, AShortBlockCountsTheMissingSamplesAsSilence) {
    std::vector<std::uint8_t> shortBlock = sineBlock(3000, 100, 300);
    LatestBlock latest;
    latest.setKeeping(true);
    latest.offer(shortBlock.data(), shortBlock.size());
    SpectrumAnalyser fromLatest;
    fromLatest.ComputeSpectrum(latest);

    shortBlock.resize(1024, 128);
    SpectrumAnalyser padded;
    padded.compute(shortBlock);
    EXPECT_EQ(fromLatest.frame().magnitude, padded.frame().magnitude);

    // Nothing kept yet: a silent frame.
    SpectrumAnalyser empty;
    empty.ComputeSpectrum(LatestBlock{});
    for (float m : empty.frame().magnitude)
        ASSERT_EQ(m, 0.0f);
}

TEST(SpectrumY, MapsLevelsBetweenTheFloorAndTheTop) {
    struct Case {
        bool low;
        double m;
        double y;
        const char* what;
    };
    const Case cases[] = {
        {false, 0.0, 266.0, "nothing sits 2 pixels above the bottom"},
        {true, 0.0, 266.0, "also on the low floor"},
        {false, 120.0, 1.878, "the loudest level, -0.56 dB"},
        {false, 512.0, 1.878, "louder counts as 120"},
        {false, 128.0 * std::pow(10.0, -26.0 / 20.0), 266.0 - 0.5 * 267.0, "half way"},
        {false, 0.128, 266.0, "-60 dB is below the normal floor"},
        {true, 0.128, 266.0 - 4.0 / 64.0 * 267.0, "the low floor shows -60 dB"},
        {true, 128.0 * std::pow(10.0, -64.0 / 20.0), 266.0, "-64 dB is the low floor"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SpectrumY(c.low, c.m, kH), c.y, 0.001) << c.what;
}

SpectrumFrame frameOf(float magnitude) {
    SpectrumFrame f;
    f.magnitude.fill(magnitude);
    return f;
}

TEST(SpectrumBars, SilenceGivesTheFloorWithTheWeightedFirstBars) {
    SpectrumAnalyser analyser;
    analyser.compute(silentBlock());
    const std::vector<SpectrumBar> bars = SpectrumBars(analyser.frame(), kStandardPlotSize, false);
    ASSERT_EQ(bars.size(), 127u);  // columns 0 to 883 in steps of 7
    for (std::size_t a = 0; a < bars.size(); ++a) {
        const double weight = a < 47 ? BarWeights[a] : 1.0;
        EXPECT_EQ(bars[a].top, std::nearbyint(266 * weight)) << "bar " << a;
    }
    EXPECT_EQ(bars[2].top, 66);    // 266 x 0.25 = 66.5, to even
    EXPECT_EQ(bars[47].top, 266);  // the first unweighted bar: 2 pixels above the bottom
}

TEST(SpectrumBars, AFullScaleSineReachesTheTopAroundItsFrequency) {
    SpectrumAnalyser analyser;
    analyser.compute(sineBlock(1000));
    const SpectrumFrame& f = analyser.frame();
    EXPECT_GT(std::max(f.at(42), f.at(43)), 450.0f);  // about 1024 / 2 x 127 / 128
    EXPECT_EQ(spectrumPeak(f).bin, 43);
    EXPECT_NEAR(spectrumPeak(f).hz(), 1007.8125, 1e-9);

    const std::vector<SpectrumBar> bars = SpectrumBars(f, kStandardPlotSize, false);
    int atTop = 0;
    for (const SpectrumBar& b : bars) {
        if (b.bin >= 42 && b.bin <= 43) {
            EXPECT_LE(b.top, 2) << "bar at x " << b.x;
            ++atTop;
        }
        if (b.bin > 400) {  // beyond 9 kHz only the leakage of the plain block remains
            EXPECT_LT(b.fraction(kH), 0.6) << "bar at x " << b.x;
        }
    }
    EXPECT_GE(atTop, 1);
}

TEST(SpectrumBars, GeometryOnThePlot) {
    const std::vector<SpectrumBar> bars = SpectrumBars(frameOf(0), kStandardPlotSize, false);
    ASSERT_EQ(bars.size(), 127u);
    EXPECT_EQ(bars[74].x, 518);  // the bar at 1 kHz shows bin 43 (987 Hz / 23)
    EXPECT_EQ(bars[74].bin, 43);
    EXPECT_EQ(bars[74].columns, 5);  // 5 columns, 2 empty
    EXPECT_EQ(bars[0].bin, 0);
    EXPECT_EQ(bars.back().x, 882);
    EXPECT_EQ(bars.back().bin, 1062);  // 24.4 kHz, past the middle: the mirror of bin 986

    // Narrow plots: a bar a column, or no room at all (W div 120 would be 0).
    EXPECT_EQ(SpectrumBars(frameOf(0), QSize(240, 100), false).size(), 121u);
    EXPECT_TRUE(SpectrumBars(frameOf(0), QSize(119, 268), false).empty());
    EXPECT_TRUE(SpectrumBars(frameOf(0), QSize(883, 0), false).empty());
}

TEST(SpectrumBars, TheLowFloorShowsMinus60Db) {
    const SpectrumFrame minus60 = frameOf(0.128f);  // -60 dB in every bin
    const auto normal = SpectrumBars(minus60, kStandardPlotSize, false);
    const auto low = SpectrumBars(minus60, kStandardPlotSize, true);
    EXPECT_EQ(normal[60].top, 266);
    EXPECT_EQ(low[60].top, 249);  // a short bar
}

TEST(DrawSpectrum, PaintsBarColumnsAndLeavesTheGaps) {
    QImage plot(kStandardPlotSize, QImage::Format_RGB32);
    plot.fill(QColor(238, 238, 238));
    SpectrumAnalyser analyser;
    analyser.compute(sineBlock(1000));
    {
        QPainter p(&plot);
        DrawSpectrum(p, kStandardPlotSize, analyser.frame(), false);
    }
    const QRgb bar = qRgb(62, 62, 255);
    const QRgb grey = qRgb(238, 238, 238);
    // The 1 kHz bar (lines at columns 518 to 522, 2 pixels wide: 517 to 522) stands from the
    // bottom to the top; column 523 stays empty between it and the next; away from 1 kHz the
    // grey stays above the bars.
    for (const int x : {517, 520, 522}) {
        EXPECT_EQ(plot.pixel(x, kH - 1), bar) << x;
        EXPECT_EQ(plot.pixel(x, 3), bar) << x;
    }
    EXPECT_EQ(plot.pixel(520, 1), grey);
    EXPECT_EQ(plot.pixel(523, 150), grey);
    EXPECT_EQ(plot.pixel(520 - 7 * 40, 5), grey);

    // The same pixels as the designed drawing: for every column x from 0 to W, a 2-pixel
    // line from the bottom edge up to the y of its bar, or to the bottom edge in the gaps.
    QImage lines(kStandardPlotSize, QImage::Format_RGB32);
    lines.fill(QColor(238, 238, 238));
    {
        QPainter p(&lines);
        p.setPen(QPen(QColor(62, 62, 255), 2, Qt::SolidLine, Qt::FlatCap));
        const auto bars = SpectrumBars(analyser.frame(), kStandardPlotSize, false);
        const int g = 7;
        for (int x = 0; x <= kStandardPlotSize.width(); ++x) {
            const int y = x % g > g - 3 ? kH : bars[static_cast<std::size_t>(x / g)].top;
            if (y < kH)
                p.drawLine(x, kH, x, y);
        }
    }
    EXPECT_EQ(plot, lines);
}

}  // namespace
}  // namespace cantovox
