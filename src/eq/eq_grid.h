#pragma once
// The logarithmic frequency grid of the EQ graph and its gain axis.
//
// The grid has GridSteps + 1 = 463 points from 10 Hz (index 0) to 24 000 Hz (index 462):
// GridSpanDecades = log10(2400) decades in GridSteps equal steps.

#include <algorithm>
#include <cmath>

namespace cantovox {

inline constexpr int GridSteps = 462;
inline constexpr int GridPoints = GridSteps + 1;
inline constexpr double GridLowHz = 10.0;
inline constexpr double GridSpanDecades = 3.380211241711606;  // log10(2400)

// The gain axis of the graph, in dB: bottom and top.
inline constexpr int GraphGainMin = -24;
inline constexpr int GraphGainMax = 12;

// The grid position of frequency f (Hz), as a real number: 0 at 10 Hz, 462 at 24 000 Hz.
// Frequencies below 1 Hz count as 1 Hz.
inline double GridIndexOf(double f) {
    return (std::log10(std::max(f, 1.0)) - 1.0) / GridSpanDecades * GridSteps;
}

// The frequency (Hz) at grid position i.
inline double GridFrequencyOf(double i) {
    return std::pow(10.0, 1.0 + i * GridSpanDecades / GridSteps);
}

}  // namespace cantovox
