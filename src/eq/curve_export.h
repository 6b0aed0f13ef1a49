#pragma once
// The summed EQ curve of a group as numbers to hand on: the same 463 grid points the graph
// draws, as CSV text for spreadsheets and for the window's "save curve" action.

#include <string>

#include "eq/graph_bands.h"
#include "model/param_table.h"

namespace cantovox {

// Decimals of the exported numbers: frequencies to 0.01 Hz, levels to 0.001 dB.
inline constexpr int kCurveFrequencyDecimals = 2;
inline constexpr int kCurveLevelDecimals = 3;

// The summed response of the EQ bands and crossover filters of `group` read from `table`
// (the page group's row of PageImage, or a device group's row of ParamStore), as the graph
// sums it.
ResponseCurve GroupResponse(int group, const ParamTable& table);

// `v` with exactly `decimals` decimals and a "." whatever the locale; a value that rounds to
// zero has no minus sign.
std::string curveNumberText(double v, int decimals);

// "frequency_hz,level_db", then one line per grid point from 10 Hz to 24 kHz; LF line ends.
std::string ResponseCurveCsv(const ResponseCurve& curve);

}  // namespace cantovox
