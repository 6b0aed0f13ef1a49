#pragma once
// Response curves of EQ bands and crossover filters, as drawn on the EQ graph.
//
// The curves are a drawing model, not a simulation of the box: every filter section is a
// biquad designed at a quarter of the sampling rate (omega0 = pi/2, as the 32-bit float
// 1.5707964), evaluated on a grid of angular frequencies, and the resulting prototype curve
// is laid along the logarithmic frequency axis so that its centre falls on the band's
// frequency. Coefficients are 32-bit floats; the magnitude is evaluated in double precision
// and stored as 32-bit floats in dB.

#include <array>
#include <span>

#include "eq/graph_bands.h"

namespace cantovox {

// The filter section families of the crossovers.
enum class SectionKind {
    Pass = 0,         // flat
    Bessel = 1,       // second order, Q 0.57735
    Butterworth = 2,  // second order, Q 0.70711
    FirstOrder = 6,
    ButterworthN = 7,  // section k of an order-n Butterworth filter
};

struct CrossoverSection {
    SectionKind kind = SectionKind::Pass;
    int n = 0;  // ButterworthN only
    int k = 0;
};

// How the section curves of a slope code add up (dB, point by point).
enum class SectionSum {
    One,       // A
    Sum,       // A + B
    APlus2B,   // A + 2 x B
    TwiceSum,  // 2 x (A + B)
};

struct SlopeEntry {
    CrossoverSection a;
    CrossoverSection b;  // unused for SectionSum::One
    SectionSum sum;
};

// The slope table, indexed by slope code 0 to 12.
inline constexpr int kSlopeCodes = 13;
extern const std::array<SlopeEntry, kSlopeCodes> SlopeTable;

// Q values that the curve draws in place of the top five QTable steps.
float DrawingQ(float q);

// Lays a prototype curve along the grid so that prototype point 231 falls on grid index m;
// beyond the prototype's ends the first and the 462nd prototype values are held. Only
// points 0 to 462 of `out` are written, whatever m is.
void PlaceResponse(std::span<const float, GridPoints> prototype, int m,
                   std::span<float, GridPoints> out);

// How each point's level is computed: Tabled (the program's way) evaluates the magnitude
// on the tabled grid terms with a vectorised single-precision logarithm, within 0.001 dB of
// Reference, which takes one double-precision log10 per point.
enum class ResponseMath { Tabled, Reference };

// Section curves, centred on frequency f (Hz; below 10 Hz counts as 10 Hz).
void PeakingCurve(double f, float gain, float q, std::span<float, GridPoints> out,
                  ResponseMath math = ResponseMath::Tabled);
void LowShelfCurve(double f, float gain, float q, std::span<float, GridPoints> out,
                   ResponseMath math = ResponseMath::Tabled);
void HighShelfCurve(double f, float gain, float q, std::span<float, GridPoints> out,
                    ResponseMath math = ResponseMath::Tabled);
void CrossoverCurve(double f, bool lowPass, CrossoverSection section,
                    std::span<float, GridPoints> out, ResponseMath math = ResponseMath::Tabled);

// Computes the response of one GraphBands entry from its frequency, gain, Q and type and
// stores it in the entry. A crossover slope code above 12 and a type of 300 or more leave
// the response as it was.
void ComputeBandResponse(GraphBand& entry, ResponseMath math = ResponseMath::Tabled);

}  // namespace cantovox
