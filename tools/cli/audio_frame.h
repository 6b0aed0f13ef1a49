#pragma once
// One display frame of `cantovox-cli audio spectrum`, as a line of text or of JSON:
//   {"peakHz": F, "peakDb": L, "bars": [h, ...]}
// peakHz is the centre of the strongest bin 1..1023, peakDb its level (20 log10(m / 128)),
// bars the heights of the display's bars on the standard 883 x 268 plot as fractions of the
// plot height, left to right.

#include <string>

#include "spectrum/spectrum_fft.h"

namespace cantovox::cli {

std::string spectrumFrameLine(const SpectrumFrame& frame, bool lowTrigger, bool json);

}  // namespace cantovox::cli
