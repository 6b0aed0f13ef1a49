// Response curves of EQ bands and crossovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "eq/band_response.h"

namespace cantovox {
namespace {

// The same formulas as the drawing model, every step in double precision: the reference
// the 32-bit curves are checked against.
namespace reference {

// The curve grid runs from index 0 to N, and H is its middle, where the prototype is centred.
constexpr int N = 462;
constexpr int H = 231;

// Peaking prototypes are sampled evenly; shelves and crossovers use a bent sample map, given by
// gridM.
enum class Grid { Peaking, Shelf, Crossover };

// Maps a prototype index to the sample position that is evaluated. For a shelf, P = lround(462 *
// 120 / 512) = 108: indices below 108 hold 1, index 108 gives 0, 231 gives 231, 354 gives 462, and
// anything past 354 gives 461. For a crossover, P = 126, and index 126 itself still holds 1.
double gridM(Grid grid, int j) {
    if (grid == Grid::Peaking)
        return j;
    const int P = grid == Grid::Shelf ? static_cast<int>(std::lround(N * 120.0 / 512))
                                      : static_cast<int>(std::lround(N * 140.0 / 512));
    const bool low = grid == Grid::Shelf ? j < P : j <= P;
    if (low)
        return 1;
    if (j <= H)
        return static_cast<double>(H) * (j - P) / (H - P);
    if (j <= N - P)
        return H + static_cast<double>(H) * (j - H) / (H - P);
    return N - 1;
}

// Unnormalised coefficients: b for the numerator and a for the denominator; a0 is never divided
// out, because prototype takes the ratio.
struct Biquad {
    double b0, b1, b2, a0, a1, a2;
};

// The angle is a float literal widened to double, close to a quarter turn, so cw is near 0 and sw
// near 1.
const double w0 = static_cast<double>(1.5707964f);
const double cw = std::cos(w0);
const double sw = std::sin(w0);

// A = 10^(gain/40), so +12 dB gives about 1.995; q is offset by 0.01 and divided by a fixed
// constant before it sets the bandwidth.
Biquad peaking(double gain, double q) {
    const double A = std::pow(10.0, gain / 40);
    const double Qd = (q + 0.01) / 0.357142857142857;
    const double alpha = sw / (2 * Qd);
    return {1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A};
}

Biquad shelf(double gain, double q, bool high) {
    const double A = std::pow(10.0, gain / 40);
    // Q is capped at 4 here, which is why shelf curves for Q 10 and 128 equal the one for Q 4.
    // fabs keeps the square root real.
    const double S = std::min(q, 4.0) + 0.001;
    const double alpha = (sw / 2) * std::sqrt(std::fabs((A + 1 / A) * (1 / S - 1) + 2));
    const double r = 2 * std::sqrt(A) * alpha;
    if (!high) {
        return {A * ((A + 1) - (A - 1) * cw + r), 2 * A * ((A - 1) - (A + 1) * cw),
                A * ((A + 1) - (A - 1) * cw - r), (A + 1) + (A - 1) * cw + r,
                -2 * ((A - 1) + (A + 1) * cw),    (A + 1) + (A - 1) * cw - r};
    }
    return {A * ((A + 1) + (A - 1) * cw + r), -2 * A * ((A - 1) + (A + 1) * cw),
            A * ((A + 1) + (A - 1) * cw - r), (A + 1) - (A - 1) * cw + r,
            2 * ((A - 1) - (A + 1) * cw),     (A + 1) - (A - 1) * cw - r};
}

// Kind 0 passes everything through and kind 6 is a first-order section. Kinds 1 and 2 divide sw by
// fixed constants, and kind 7 is section k of an n-section set, with alpha = sw * sin(pi * (k +
// 0.5) / n).
Biquad crossover(bool lowPass, int kind, int n, int k) {
    if (kind == 0)
        return {1, 0, 0, 1, 0, 0};
    if (kind == 6) {
        const double a0 = 1 + sw + cw, a1 = sw - cw - 1;
        if (lowPass)
            return {sw, sw, 0, a0, a1, 0};
        return {1 + cw, -(1 + cw), 0, a0, a1, 0};
    }
    double alpha = 0;
    if (kind == 1)
        alpha = sw / 1.154700538379251529;
    if (kind == 2)
        alpha = sw / 1.4142135623730950489;
    if (kind == 7)
        alpha = sw * std::sin(std::numbers::pi * (k + 0.5) / n);
    if (lowPass) {
        return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    }
    return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
}

// Takes the level in dB as 10 log10 of the squared numerator magnitude minus that of the
// denominator, evaluated at each mapped sample.
std::vector<double> prototype(const Biquad& c, Grid grid, bool lowPass) {
    std::vector<double> r(N + 1);
    // The squared magnitude of x0 + x1 z^-1 + x2 z^-2 on the unit circle, written in phi = 4
    // sin^2(w/2).
    auto poly = [](double x0, double x1, double x2, double phi) {
        return (x0 + x1 + x2) * (x0 + x1 + x2) +
               phi * (x0 * x2 * phi - (x1 * (x0 + x2) + 4 * x0 * x2));
    };
    for (int j = 0; j <= N; ++j) {
        const double w = gridM(grid, j) * std::numbers::pi / N;
        const double phi = std::pow(2 * std::sin(w / 2), 2);
        const double num = poly(c.b0, c.b1, c.b2, phi);
        const double den = poly(c.a0, c.a1, c.a2, phi);
        // For a low-pass section, a point where numerator or denominator is exactly zero repeats
        // the previous level instead of taking the log of zero.
        if (lowPass && (num == 0 || den == 0)) {
            r[j] = r[j - 1];
        } else {
            r[j] = 10 * std::log10(num) - 10 * std::log10(den);
        }
    }
    return r;
}

// Centres the prototype on the grid index nearest f, raising f to 10 Hz first. For f = 1000, m =
// 273: out[273] takes r[231], out[0] takes r[0] because 231 - 273 is negative, and out[462] takes
// r[420]. Past the end it holds r[N - 1].
std::vector<double> place(const std::vector<double>& r, double f) {
    if (f <= 10)
        f = 10;
    const int m = static_cast<int>(std::nearbyint(GridIndexOf(f)));
    std::vector<double> out(N + 1);
    for (int t = 0; t <= m; ++t)
        out[m - t] = H - t < 0 ? r[0] : r[H - t];
    for (int t = 0; t <= N - m; ++t)
        out[m + t] = H + t >= N ? r[N - 1] : r[H + t];
    return out;
}

// For each slope code 0 to 12, the two sections to add; band() weights them by code (see below).
const int kSlope[13][6] = {
    // kind A, n, k, kind B, n, k (kind B -1: one section)
    {0, 0, 0, -1, 0, 0}, {6, 0, 0, -1, 0, 0}, {1, 0, 0, -1, 0, 0}, {2, 0, 0, -1, 0, 0},
    {6, 0, 0, 6, 0, 0},  {1, 0, 0, 6, 0, 0},  {2, 0, 0, 6, 0, 0},  {1, 0, 0, 1, 0, 0},
    {7, 4, 0, 7, 4, 1},  {2, 0, 0, 2, 0, 0},  {1, 0, 0, 1, 0, 0},  {7, 4, 0, 7, 4, 1},
    {7, 3, 0, 6, 0, 0},
};

// The frequency is snapped to the nearest grid index and converted back to whole hertz before use,
// and the top Q steps are replaced by their drawing values.
std::vector<double> band(int type, double frequency, double gain, double q) {
    const double i0 = std::nearbyint(GridIndexOf(frequency));
    const double f = std::nearbyint(GridFrequencyOf(i0));
    const std::pair<double, double> subs[] = {
        {102, 98}, {108, 100}, {114, 101}, {121, 102}, {128, 103}};
    for (auto [from, to] : subs) {
        if (q == from)
            q = to;
    }
    if (type == 1)
        return place(prototype(peaking(gain, q), Grid::Peaking, false), f);
    if (type == 2)
        return place(prototype(shelf(gain, q, false), Grid::Shelf, false), f);
    if (type == 3)
        return place(prototype(shelf(gain, q, true), Grid::Shelf, false), f);
    // Types from 200 are low-pass and those from 100 high-pass; the slope code is type % 20, so
    // 209 is low-pass code 9 and 120 reads as code 0.
    const bool lowPass = type >= 200;
    const int* s = kSlope[type % 20];
    auto a = place(prototype(crossover(lowPass, s[0], s[1], s[2]), Grid::Crossover, lowPass), f);
    if (s[3] < 0)
        return a;
    auto b = place(prototype(crossover(lowPass, s[3], s[4], s[5]), Grid::Crossover, lowPass), f);
    const int code = type % 20;
    for (int i = 0; i <= N; ++i) {
        // Code 12 doubles both sections; codes 10 and 11 count section B twice. For code 10 both
        // sections are kind 1, so the sum is three times one section.
        a[i] = code == 12 ? 2 * (a[i] + b[i]) : code >= 10 ? a[i] + 2 * b[i] : a[i] + b[i];
    }
    return a;
}

}  // namespace reference

// Gain 0 and Q 1 by default, so crossover cases need only a type and a frequency.
GraphBand bandOf(int type, float frequency, float gain = 0, float q = 1) {
    GraphBand b;
    b.type = type;
    b.frequency = frequency;
    b.gain = gain;
    b.Q = q;
    return b;
}

ResponseCurve responseOf(int type, float frequency, float gain = 0, float q = 1) {
    GraphBand b = bandOf(type, frequency, gain, q);
    ComputeBandResponse(b);
    return b.response;
}

// Index of the first maximum, which the peak tests compare with a grid index.
int argMax(const ResponseCurve& r) {
    return static_cast<int>(std::max_element(r.begin(), r.end()) - r.begin());
}

TEST(Grid, SpansTenHertzToTwentyFourKilohertzInFourHundredSixtyTwoSteps) {
    EXPECT_DOUBLE_EQ(GridIndexOf(10), 0);
    EXPECT_NEAR(GridIndexOf(24000), 462, 1e-9);
    EXPECT_DOUBLE_EQ(GridFrequencyOf(0), 10);
    EXPECT_NEAR(GridFrequencyOf(462), 24000, 1e-6);
    EXPECT_EQ(std::nearbyint(GridIndexOf(1000)), 273);
    // Frequencies below 1 Hz map to the same index as 1 Hz.
    EXPECT_DOUBLE_EQ(GridIndexOf(0.5), GridIndexOf(1));
    EXPECT_NEAR(GridFrequencyOf(GridIndexOf(1234.5)), 1234.5, 1e-9);
    EXPECT_EQ(GraphGainMin, -24);
    EXPECT_EQ(GraphGainMax, 12);
}

TEST(ComputeBandResponse, FlatBandsAreZeroEverywhere) {
    const struct {
        const char* what;
        GraphBand band;
    } cases[] = {
        {"bypass with gain", bandOf(0, 1000, 12, 1)},
        {"peaking without gain", bandOf(1, 1000, 0, 5)},
        {"unknown type 4", bandOf(4, 1000, 6, 1)},
        {"unknown type 99", bandOf(99, 1000, 6, 1)},
        {"negative type", bandOf(-3, 1000, 6, 1)},
        {"high-pass bypass", bandOf(100, 500)},
        {"low-pass bypass", bandOf(200, 500)},
        {"slope 20 reads as 0", bandOf(120, 500)},
    };
    for (auto c : cases) {
        // Filling with 99 first proves the flat cases write zeros rather than leave the curve
        // alone.
        c.band.response.fill(99.0f);
        ComputeBandResponse(c.band);
        for (float v : c.band.response)
            ASSERT_EQ(v, 0.0f) << c.what;
    }
}

TEST(ComputeBandResponse, PeakAtOneKilohertzSitsAtIndex273) {
    const ResponseCurve r = responseOf(1, 1000, 12, 1);
    EXPECT_EQ(argMax(r), 273);
    EXPECT_NEAR(r[273], 12.0, 0.001);
    // Symmetric around the peak on the linear prototype grid, and back near 0 dB far away.
    EXPECT_NEAR(r[263], r[283], 0.01);
    EXPECT_NEAR(r[0], 0.0, 0.01);
    const ResponseCurve cut = responseOf(1, 1000, -24, 1);
    EXPECT_EQ(std::min_element(cut.begin(), cut.end()) - cut.begin(), 273);
    EXPECT_NEAR(cut[273], -24.0, 0.001);
    // A frequency between grid points snaps to the nearest one.
    EXPECT_EQ(argMax(responseOf(1, 990, 12, 1)), 273);
}

TEST(ComputeBandResponse, TopQStepsAreDrawnWithTheirSubstitutes) {
    const struct {
        float shown;
        float drawn;
    } cases[] = {{102, 98}, {108, 100}, {114, 101}, {121, 102}, {128, 103}, {96, 96}, {1, 1}};
    for (const auto& c : cases) {
        // Only the top five Q steps are replaced; 96 and 1 draw as themselves.
        EXPECT_EQ(DrawingQ(c.shown), c.drawn);
        ResponseCurve drawn;
        PeakingCurve(1000, -12, c.drawn, drawn);
        EXPECT_EQ(responseOf(1, 1000, -12, c.shown), drawn) << c.shown;
    }
    // Q 96 and Q 98 must still draw differently, so the replacement does not flatten the top
    // range.
    EXPECT_NE(responseOf(1, 1000, -12, 96), responseOf(1, 1000, -12, 98));
    // Only the curve uses the substitute; the entry keeps its Q.
    GraphBand b = bandOf(1, 1000, 6, 128);
    ComputeBandResponse(b);
    EXPECT_EQ(b.Q, 128.0f);
}

TEST(ComputeBandResponse, ShelfQIsCappedAtFour) {
    for (int type : {2, 3}) {
        EXPECT_EQ(responseOf(type, 500, 9, 10), responseOf(type, 500, 9, 4)) << type;
        EXPECT_EQ(responseOf(type, 500, 9, 128), responseOf(type, 500, 9, 4)) << type;
        EXPECT_NE(responseOf(type, 500, 9, 3), responseOf(type, 500, 9, 4)) << type;
    }
    // A low shelf lifts the low end, a high shelf the high end.
    const ResponseCurve low = responseOf(2, 500, 9, 1);
    const ResponseCurve high = responseOf(3, 500, 9, 1);
    EXPECT_NEAR(low[0], 9, 0.05);
    EXPECT_NEAR(low[462], 0, 0.05);
    EXPECT_NEAR(high[0], 0, 0.05);
    EXPECT_NEAR(high[462], 9, 0.05);
}

TEST(ComputeBandResponse, SlopeCombinationsAddTheSectionCurves) {
    for (int base : {100, 200}) {
        const ResponseCurve bessel = responseOf(base + 2, 1000);
        const ResponseCurve besselPair = responseOf(base + 7, 1000);
        const ResponseCurve bessel36 = responseOf(base + 10, 1000);
        const ResponseCurve butter = responseOf(base + 3, 1000);
        const ResponseCurve linkwitz24 = responseOf(base + 9, 1000);
        for (int i = 0; i < GridPoints; ++i) {
            // 36 dB Bessel: one Bessel pair plus twice an identical one.
            ASSERT_EQ(bessel36[i], 3.0f * bessel[i]) << base << " " << i;
            ASSERT_EQ(besselPair[i], 2.0f * bessel[i]) << base << " " << i;
            ASSERT_EQ(linkwitz24[i], 2.0f * butter[i]) << base << " " << i;
        }
        // At the corner a Butterworth pair is 3 dB down; a stop band falls away.
        EXPECT_NEAR(butter[273], -3.0103, 0.001) << base;
        // Eighty grid steps into the stop band the level must fall below -20 dB; on the pass side
        // it must stay near 0.
        EXPECT_LT((base == 100 ? butter[273 - 80] : butter[273 + 80]), -20) << base;
        EXPECT_NEAR((base == 100 ? butter[273 + 80] : butter[273 - 80]), 0, 0.01) << base;
    }
}

TEST(ComputeBandResponse, SlopeCodesAboveTwelveAndTypesFrom300LeaveTheResponse) {
    for (int type : {113, 119, 213, 219, 300, 1000, 65635}) {
        GraphBand b = bandOf(type, 1000);
        // The 7.5 fill shows these types leave whatever the curve held untouched, rather than
        // zeroing it.
        b.response.fill(7.5f);
        ComputeBandResponse(b);
        for (float v : b.response)
            ASSERT_EQ(v, 7.5f) << type;
    }
}

TEST(ComputeBandResponse, FrequenciesBelowTenHertzAreCentredOnIndexZero) {
    // Frequencies below 10 Hz are treated as 10 Hz, so the curve centres on index 0.
    EXPECT_EQ(responseOf(103, 5), responseOf(103, 10));
    EXPECT_EQ(responseOf(1, 2, 6, 1), responseOf(1, 10, 6, 1));
    EXPECT_EQ(argMax(responseOf(1, 2, 6, 1)), 0);
    // Far outside the grid, and nonsense, stay inside the curve.
    for (float f : {1e6f, 1e30f, INFINITY, NAN, -5.0f}) {
        const ResponseCurve r = responseOf(206, f);
        for (float v : r)
            ASSERT_TRUE(std::isfinite(v)) << f;
    }
}

TEST(PlaceResponse, CentresThePrototypeAndHoldsItsEnds) {
    // A ramp prototype, r[j] = j, so each output value shows which prototype index landed there.
    std::array<float, GridPoints> r;
    for (int j = 0; j < GridPoints; ++j)
        r[j] = static_cast<float>(j);
    ResponseCurve out;

    PlaceResponse(r, 231, out);
    for (int j = 0; j < 462; ++j)
        ASSERT_EQ(out[j], j);
    // With the centre at 231, the right flank runs past N - 1 and holds r[461].
    EXPECT_EQ(out[462], 461);  // prototype point 462 is never used

    PlaceResponse(r, 0, out);
    EXPECT_EQ(out[0], 231);
    EXPECT_EQ(out[230], 461);
    EXPECT_EQ(out[231], 461);
    EXPECT_EQ(out[462], 461);

    PlaceResponse(r, 462, out);
    EXPECT_EQ(out[462], 231);
    EXPECT_EQ(out[231], 0);
    EXPECT_EQ(out[0], 0);

    // Centre 600: out[462] takes r[231 - 138] = r[93]. Centre -10 puts r[241] at index 0.
    PlaceResponse(r, 600, out);  // centre beyond the grid: only its left flank shows
    EXPECT_EQ(out[462], 231 - 138);
    EXPECT_EQ(out[0], 0);
    PlaceResponse(r, -10, out);
    EXPECT_EQ(out[0], 241);
}

// Every curve against the double-precision evaluation of the same formulas.
TEST(ComputeBandResponse, MatchesDoublePrecision) {
    // Peaking and shelf cases across edge frequencies, gains and Q values, including the replaced
    // Q steps, then every slope code in both directions.
    std::vector<GraphBand> bands;
    for (float f : {19.7f, 1000.0f, 20600.0f}) {
        for (float gain : {-24.0f, -12.0f, -3.4f, -0.2f, 0.2f, 6.0f, 12.0f}) {
            for (float q : {0.4f, 1.0f, 4.0f, 12.7f, 96.0f, 102.0f, 128.0f}) {
                bands.push_back(bandOf(1, f, gain, q));
            }
            for (float q : {0.4f, 1.0f, 2.5f, 4.0f, 24.0f}) {
                bands.push_back(bandOf(2, f, gain, q));
                bands.push_back(bandOf(3, f, gain, q));
            }
        }
    }
    for (float f : {19.7f, 100.0f, 1000.0f, 20600.0f}) {
        for (int s = 0; s <= 12; ++s) {
            bands.push_back(bandOf(100 + s, f));
            bands.push_back(bandOf(200 + s, f));
        }
    }
    double worstAbove = 0, worstBelow = 0;
    for (GraphBand& b : bands) {
        ComputeBandResponse(b);
        // The reference receives the band's float fields widened to double, so both sides start
        // from identical inputs.
        const std::vector<double> ref = reference::band(b.type, b.frequency, b.gain, b.Q);
        for (int i = 0; i < GridPoints; ++i) {
            const double error = std::fabs(b.response[i] - ref[i]);
            // Above -60 dB the error must stay within 0.005 dB; deeper in a stop band it must stay
            // within 0.1 % of the reference level.
            if (ref[i] > -60) {
                worstAbove = std::max(worstAbove, error);
                ASSERT_LE(error, 0.005) << "type " << b.type << " f " << b.frequency << " gain "
                                        << b.gain << " Q " << b.Q << " at " << i;
            } else {
                worstBelow = std::max(worstBelow, error / std::fabs(ref[i]));
                ASSERT_LE(error, 1e-3 * std::fabs(ref[i]))
                    << "type " << b.type << " f " << b.frequency << " at " << i << " ref "
                    << ref[i];
            }
        }
    }
    // The worst errors are recorded as test properties, so the test report shows the margin left.
    RecordProperty("worst_error_db_above_minus_60", std::to_string(worstAbove));
    RecordProperty("worst_relative_error_below", std::to_string(worstBelow));
}

}  // namespace
}  // namespace cantovox
