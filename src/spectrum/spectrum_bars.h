#pragma once
// DrawSpectrum's bars: where the spectrum of the last frame stands on the EQ graph's plot,
// and the painting of those bars onto the plot (behind the EQ curve, which the graph draws
// over them).
//
// The plot is W x H pixels with the graph's logarithmic frequency axis (10 Hz at x = 0,
// 24 kHz at x = W). Bars are g = W div 120 pixels apart (7 on the standard 883-pixel plot).
// The bar starting at column x shows the bin nearest GraphFrequencyAt(x + g div 2) / 23 Hz;
// its columns x to x + g - 3 are drawn from the bottom edge up to SpectrumY of the bin's
// magnitude, the last two columns of each step stay empty. The first 47 bars are scaled by
// BarWeights, which lifts the low end where a block of 1024 samples resolves too little.

#include <QColor>
#include <QSize>
#include <array>
#include <vector>

#include "spectrum/spectrum_fft.h"

class QPainter;

namespace cantovox {

// The level of the bottom of the plot, in dB: -52, or -64 with the low floor (PinDCFBtn).
inline constexpr int kSpectrumFloorDb = -52;
inline constexpr int kSpectrumLowFloorDb = -64;
// The plot's design size (the graph panel AdvPanel2).
inline constexpr QSize kStandardPlotSize{883, 268};

// Magnitudes above this count as this (-0.56 dB).
inline constexpr double kSpectrumMaxMagnitude = 120.0;
// Plot pixels per bar step: W div kBarDivisor.
inline constexpr int kBarDivisor = 120;
// The colour of the bars (2-pixel lines, one per column).
inline constexpr QRgb kSpectrumBarColour = 0xFF3E3EFF;  // RGB(62, 62, 255)

// The weights of the first bars (entries 0 to 46 are used).
inline constexpr std::array<double, 48> BarWeights = {
    0.40, 0.42, 0.25, 0.47, 0.30, 0.53, 0.76, 0.69, 0.73, 0.57, 0.31, 0.45, 0.79, 0.84, 0.89, 0.94,
    0.90, 0.92, 0.95, 0.77, 0.86, 0.93, 0.86, 0.89, 0.93, 0.87, 0.91, 0.85, 0.99, 0.94, 0.99, 0.94,
    0.96, 0.92, 0.95, 0.97, 0.96, 0.93, 0.96, 0.99, 0.93, 0.97, 0.96, 0.95, 0.99, 0.94, 0.99, 0.96};
inline constexpr int kWeightedBars = 47;

// The y pixel (from the top) that magnitude m reaches on a plot `plotHeight` pixels high:
// the level 20 log10(m / 128), limited to the floor and 0 dB, mapped so that the floor sits
// 2 pixels above the bottom edge and 0 dB about 1 pixel below the top.
double SpectrumY(bool lowTrigger, double m, int plotHeight);

// The plot frequency at column x of a plot `plotWidth` pixels wide (GraphFrequencyAt).
double plotFrequencyAt(double x, int plotWidth);

// One bar: columns x to x + columns - 1 are drawn from the bottom edge up to `top`.
struct SpectrumBar {
    int x = 0;
    int columns = 0;
    int bin = 0;     // the FFT bin it shows
    double y = 0.0;  // the bar's top before rounding (weighted)
    int top = 0;     // y rounded to a pixel
    // The bar's height as a fraction of the plot height.
    double fraction(int plotHeight) const;
};

// The bars for a plot of the given size. A plot narrower than 120 pixels has no room for bars
// and gets none.
std::vector<SpectrumBar> SpectrumBars(const SpectrumFrame& frame, QSize plot, bool lowTrigger);

// Paints the bars onto the plot with the designed pen: RGB(62, 62, 255), 2 pixels wide, one
// vertical line per column from the bottom edge (y = H) up to the bar's top. Draws only the
// bars: the window restores the grid before and draws the curve after when the frame stands
// alone.
void DrawSpectrumBars(QPainter& painter, const std::vector<SpectrumBar>& bars, int plotHeight);

// Both at once: the bars of `frame` painted onto a plot of the given size.
void DrawSpectrum(QPainter& painter, QSize plot, const SpectrumFrame& frame, bool lowTrigger);

}  // namespace cantovox
