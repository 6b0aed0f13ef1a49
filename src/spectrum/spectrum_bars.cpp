#include "spectrum/spectrum_bars.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "eq/eq_grid.h"

namespace cantovox {

double SpectrumY(bool lowTrigger, double m, int plotHeight) {
    const double floor = lowTrigger ? kSpectrumLowFloorDb : kSpectrumFloorDb;
    m = std::min(m, kSpectrumMaxMagnitude);
    if (!(m > 0.0))  // zero (and anything that is not a positive number)
        m = 0.001;
    const double level = std::clamp(20.0 * std::log10(m / 128.0), floor, 0.0);
    return (plotHeight - 2) - (level - floor) / (0.0 - floor) * (plotHeight - 1);
}

double plotFrequencyAt(double x, int plotWidth) {
    return GridFrequencyOf(x * GridSteps / plotWidth);
}

double SpectrumBar::fraction(int plotHeight) const {
    return plotHeight > 0 ? (plotHeight - y) / plotHeight : 0.0;
}

std::vector<SpectrumBar> SpectrumBars(const SpectrumFrame& frame, QSize plot, bool lowTrigger) {
    const int w = plot.width();
    const int h = plot.height();
    const int g = w / kBarDivisor;
    std::vector<SpectrumBar> bars;
    if (g < 1 || h < 1)
        return bars;
    bars.reserve(static_cast<std::size_t>(w / g + 1));
    // Columns 0 to W, as the plot's right edge is drawn at W.
    for (int x = 0; x <= w; x += g) {
        SpectrumBar bar;
        bar.x = x;
        bar.columns = std::max(1, g - 2);
        // round() to the nearest bin, ties to even
        bar.bin = static_cast<int>(std::nearbyint(plotFrequencyAt(x + g / 2, w) / kBinWidthHz));
        bar.y = SpectrumY(lowTrigger, frame.at(bar.bin), h);
        const int a = x / g;
        if (a < kWeightedBars)
            bar.y *= BarWeights[static_cast<std::size_t>(a)];
        bar.top = static_cast<int>(std::nearbyint(bar.y));
        bars.push_back(bar);
    }
    return bars;
}

void DrawSpectrumBars(QPainter& painter, const std::vector<SpectrumBar>& bars, int plotHeight) {
    // A 2-pixel line from (x, H) to (x, top) covers columns x - 1 and x, rows top to H - 1,
    // so the lines of a bar's columns fill one rectangle; filling it is much quicker than
    // stroking the lines and gives the same pixels.
    const QColor colour = QColor::fromRgb(kSpectrumBarColour);
    for (const SpectrumBar& bar : bars) {
        if (bar.top >= plotHeight)
            continue;
        painter.fillRect(
            QRect(QPoint(bar.x - 1, bar.top), QPoint(bar.x + bar.columns - 1, plotHeight - 1)),
            colour);
    }
}

void DrawSpectrum(QPainter& painter, QSize plot, const SpectrumFrame& frame, bool lowTrigger) {
    DrawSpectrumBars(painter, SpectrumBars(frame, plot, lowTrigger), plot.height());
}

}  // namespace cantovox
