#include "eq/band_response.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace cantovox {

namespace {

constexpr int N = GridSteps;
constexpr int kHalf = 231;  // round(N / 2): the prototype point at omega0

// Grid points of the stretched halves: round(N * 120 / 512) for shelves and
// round(N * 140 / 512) for crossovers.
constexpr int kShelfEdge = 108;
constexpr int kCrossoverEdge = 126;

// omega0 = pi/2 as a 32-bit float; its cosine is a tiny non-zero number that enters the
// coefficients unchanged.
constexpr float kOmega0 = 1.5707964f;

struct Trig {
    float cw;
    float sw;
};

const Trig& trig() {
    static const Trig t{static_cast<float>(std::cos(static_cast<double>(kOmega0))),
                        static_cast<float>(std::sin(static_cast<double>(kOmega0)))};
    return t;
}

// The grid padded to a multiple of eight points, so the vectorised loop has no remainder.
constexpr int kPaddedPoints = (GridPoints + 7) / 8 * 8;

using PhiTable = std::array<double, kPaddedPoints>;

// (2 sin(omega/2))^2 on the three angular-frequency grids omega_j = M_j * pi / N.
struct PhiTables {
    PhiTable peaking;
    PhiTable shelf;
    PhiTable crossover;
};

double stretchedM(int j, int edge, bool edgeHoldsOne) {
    constexpr double H = kHalf;
    const double span = H - edge;
    if (j < edge || (edgeHoldsOne && j == edge))
        return 1.0;
    if (j <= kHalf)
        return H * (j - edge) / span;
    if (j <= N - edge)
        return H + H * (j - kHalf) / span;
    return N - 1;
}

double phiOf(double m) {
    const double omega = m * std::numbers::pi / N;
    const double s = 2.0 * std::sin(omega / 2.0);
    return s * s;
}

const PhiTables& phiTables() {
    static const PhiTables tables = [] {
        PhiTables t{};
        for (int j = 0; j < kPaddedPoints; ++j) {
            // The padding repeats the last point.
            if (j >= GridPoints) {
                t.peaking[j] = t.peaking[GridSteps];
                t.shelf[j] = t.shelf[GridSteps];
                t.crossover[j] = t.crossover[GridSteps];
                continue;
            }
            t.peaking[j] = phiOf(j);
            // Shelves: M = 1 below the edge, and 0 at the edge itself.
            t.shelf[j] = phiOf(stretchedM(j, kShelfEdge, false));
            // Crossovers: M = 1 up to and including the edge.
            t.crossover[j] = phiOf(stretchedM(j, kCrossoverEdge, true));
        }
        return t;
    }();
    return tables;
}

struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0;
    float a0 = 1, a1 = 0, a2 = 0;
};

float f32(double v) {
    return static_cast<float>(v);
}

// The prototype curve r[j] = 10 log10(num) - 10 log10(den), with
//   num = (b0 + b1 + b2)^2 + phi (b0 b2 phi - (b1 (b0 + b2) + 4 b0 b2))
// and den the same with a0, a1, a2. Where num or den is not positive the previous value is
// held (for low-pass sections num is exactly 0 at omega = pi).
struct QuadraticTerms {
    double sum, prod, cross;
    double at(double p) const { return sum + p * (prod * p - cross); }
};

QuadraticTerms termsOf(double c0, double c1, double c2) {
    return {(c0 + c1 + c2) * (c0 + c1 + c2), c0 * c2, c1 * (c0 + c2) + 4 * c0 * c2};
}

// One point the plain way: the reference for every other way of computing it.
bool referenceDb(double num, double den, float& db) {
    if (!(num > 0 && den > 0))
        return false;
    const double v = 10.0 * std::log10(num / den);
    if (!std::isfinite(v))
        return false;
    db = static_cast<float>(v);
    return true;
}

void prototypeReference(const QuadraticTerms& n, const QuadraticTerms& d, const PhiTable& phi,
                        std::span<float, GridPoints> r) {
    float previous = 0.0f;
    for (int j = 0; j < GridPoints; ++j) {
        referenceDb(n.at(phi[j]), d.at(phi[j]), previous);
        r[j] = previous;
    }
}

// 10 log10(x) for a positive normal float, from its exponent and a polynomial for the log
// of its mantissa (the single-precision logarithm of the Cephes library, relative error
// about 1e-7). Integer arithmetic picks the mantissa's half, so there is no branch and the
// compiler runs it four points at a time.
inline float fastDb(float x) {
    const auto bits = std::bit_cast<std::int32_t>(x);
    const std::int32_t mantissa = (bits & 0x007FFFFF) | 0x3F000000;  // [0.5, 1)
    const std::int32_t low = mantissa < 0x3F3504F3 ? 1 : 0;          // below sqrt(0.5)
    const float e = static_cast<float>(((bits >> 23) & 0xFF) - 126 - low);
    const float m = std::bit_cast<float>(mantissa) * static_cast<float>(1 + low) - 1.0f;
    const float y = m * m;
    float p = 7.0376836292e-2f;
    p = p * m - 1.1514610310e-1f;
    p = p * m + 1.1676998740e-1f;
    p = p * m - 1.2420140846e-1f;
    p = p * m + 1.4249322787e-1f;
    p = p * m - 1.6668057665e-1f;
    p = p * m + 2.0000714765e-1f;
    p = p * m - 2.4999993993e-1f;
    p = p * m + 3.3333331174e-1f;
    const float ln = m + (m * y * p - 0.5f * y) + e * 0.693147180559945f;
    return ln * 4.342944819032518f;  // 10 / ln 10
}

// The tabled way: num / den per point in double (num and den may cancel), then the level
// through fastDb in float. Points whose ratio is not a comfortable float (a zero or negative
// num or den, a huge or tiny ratio) are done the reference way afterwards, in order, which
// also keeps the hold-the-previous-value rule.
void prototypeTabled(const QuadraticTerms& n, const QuadraticTerms& d, const PhiTable& phi,
                     std::span<float, GridPoints> r) {
    alignas(32) std::array<float, kPaddedPoints> ratio;
    alignas(32) std::array<float, kPaddedPoints> db;
    constexpr float kLow = 1e-30f, kHigh = 1e30f;
    for (int j = 0; j < kPaddedPoints; ++j) {
        const double p = phi[static_cast<std::size_t>(j)];
        // num and den are sums of products of float coefficients and phi (0 to 4): they fit a
        // float whatever the band, while their ratio need not.
        ratio[static_cast<std::size_t>(j)] =
            static_cast<float>(n.at(p)) / static_cast<float>(d.at(p));
    }
    for (int j = 0; j < kPaddedPoints; ++j)
        db[static_cast<std::size_t>(j)] = fastDb(ratio[static_cast<std::size_t>(j)]);
    float previous = 0.0f;
    for (int j = 0; j < GridPoints; ++j) {
        const float q = ratio[static_cast<std::size_t>(j)];
        if (q > kLow && q < kHigh) {
            previous = db[static_cast<std::size_t>(j)];
        } else {
            const double p = phi[static_cast<std::size_t>(j)];
            referenceDb(n.at(p), d.at(p), previous);
        }
        r[j] = previous;
    }
}

void prototype(const Biquad& c, const PhiTable& phi, std::span<float, GridPoints> r,
               ResponseMath math) {
    const QuadraticTerms n = termsOf(c.b0, c.b1, c.b2);
    const QuadraticTerms d = termsOf(c.a0, c.a1, c.a2);
    if (math == ResponseMath::Reference)
        prototypeReference(n, d, phi, r);
    else
        prototypeTabled(n, d, phi, r);
}

int centreIndex(double f) {
    if (!(f > GridLowHz))
        f = GridLowHz;  // also catches NaN
    // Past 2N every grid point already holds the prototype's first value.
    const double m = std::min(std::nearbyint(GridIndexOf(f)), 2.0 * N);
    return static_cast<int>(m);
}

Biquad peakingBiquad(float gain, float q) {
    const Trig& t = trig();
    const float A = f32(std::pow(10.0, gain / 40.0));
    const float Qd = f32((q + 0.01) / 0.357142857142857);
    const float alpha = f32(t.sw / (2.0 * Qd));
    Biquad c;
    c.b0 = f32(1.0 + static_cast<double>(alpha) * A);
    c.b1 = f32(-2.0 * t.cw);
    c.b2 = f32(1.0 - static_cast<double>(alpha) * A);
    c.a0 = f32(1.0 + static_cast<double>(alpha) / A);
    c.a1 = f32(-2.0 * t.cw);
    c.a2 = f32(1.0 - static_cast<double>(alpha) / A);
    return c;
}

Biquad shelfBiquad(float gain, float q, bool high) {
    const Trig& t = trig();
    const double cw = t.cw;
    const float A = f32(std::pow(10.0, gain / 40.0));
    const float S = f32(std::min(static_cast<double>(q), 4.0) + 0.001);
    const float alpha =
        f32(t.sw / 2.0 * std::sqrt(std::fabs((A + 1.0 / A) * (1.0 / S - 1.0) + 2.0)));
    const double a = A;
    const double root = 2.0 * std::sqrt(a) * alpha;
    Biquad c;
    if (!high) {
        c.b0 = f32(a * ((a + 1) - (a - 1) * cw + root));
        c.b1 = f32(2 * a * ((a - 1) - (a + 1) * cw));
        c.b2 = f32(a * ((a + 1) - (a - 1) * cw - root));
        c.a0 = f32((a + 1) + (a - 1) * cw + root);
        c.a1 = f32(-2 * ((a - 1) + (a + 1) * cw));
        c.a2 = f32((a + 1) + (a - 1) * cw - root);
    } else {
        c.b0 = f32(a * ((a + 1) + (a - 1) * cw + root));
        c.b1 = f32(-2 * a * ((a - 1) + (a + 1) * cw));
        c.b2 = f32(a * ((a + 1) + (a - 1) * cw - root));
        c.a0 = f32((a + 1) - (a - 1) * cw + root);
        c.a1 = f32(2 * ((a - 1) - (a + 1) * cw));
        c.a2 = f32((a + 1) - (a - 1) * cw - root);
    }
    return c;
}

Biquad crossoverBiquad(bool lowPass, CrossoverSection section) {
    const Trig& t = trig();
    const double cw = t.cw;
    const double sw = t.sw;
    Biquad c;
    if (section.kind == SectionKind::Pass)
        return c;
    if (section.kind == SectionKind::FirstOrder) {
        if (lowPass) {
            c.b0 = f32(sw);
            c.b1 = f32(sw);
        } else {
            c.b0 = f32(1 + cw);
            c.b1 = f32(-(1 + cw));
        }
        c.b2 = 0;
        c.a0 = f32(1 + sw + cw);
        c.a1 = f32(sw - cw - 1);
        c.a2 = 0;
        return c;
    }
    float alpha = 0;
    switch (section.kind) {
        case SectionKind::Bessel:
            alpha = f32(sw / 1.154700538379251529);
            break;
        case SectionKind::Butterworth:
            alpha = f32(sw / 1.4142135623730950489);
            break;
        default:  // ButterworthN
            alpha = f32(sw * std::sin(std::numbers::pi * (section.k + 0.5) / section.n));
            break;
    }
    if (lowPass) {
        c.b0 = f32((1 - cw) / 2);
        c.b1 = f32(1 - cw);
        c.b2 = f32((1 - cw) / 2);
    } else {
        c.b0 = f32((1 + cw) / 2);
        c.b1 = f32(-(1 + cw));
        c.b2 = f32((1 + cw) / 2);
    }
    c.a0 = f32(1.0 + alpha);
    c.a1 = f32(-2 * cw);
    c.a2 = f32(1.0 - alpha);
    return c;
}

void crossoverResponse(double f, bool lowPass, int slope, std::span<float, GridPoints> out,
                       ResponseMath math) {
    if (slope < 0 || slope >= kSlopeCodes)
        return;
    const SlopeEntry& entry = SlopeTable[static_cast<std::size_t>(slope)];
    const PhiTable& phi = phiTables().crossover;
    ResponseCurve a;
    prototype(crossoverBiquad(lowPass, entry.a), phi, a, math);
    if (entry.sum != SectionSum::One) {
        ResponseCurve b;
        const bool same =
            entry.a.kind == entry.b.kind && entry.a.n == entry.b.n && entry.a.k == entry.b.k;
        if (same) {
            b = a;
        } else {
            prototype(crossoverBiquad(lowPass, entry.b), phi, b, math);
        }
        // Placing moves points without changing them, so the sections may be combined
        // before they are placed.
        for (int j = 0; j < GridPoints; ++j) {
            switch (entry.sum) {
                case SectionSum::Sum:
                    a[j] = a[j] + b[j];
                    break;
                case SectionSum::APlus2B:
                    a[j] = a[j] + 2.0f * b[j];
                    break;
                case SectionSum::TwiceSum:
                    a[j] = 2.0f * (a[j] + b[j]);
                    break;
                case SectionSum::One:
                    break;
            }
        }
    }
    PlaceResponse(a, centreIndex(f), out);
}

}  // namespace

// clang-format off
const std::array<SlopeEntry, kSlopeCodes> SlopeTable = {{
    /*  0 Bypass            */ {{SectionKind::Pass}, {}, SectionSum::One},
    /*  1 6dB 1st           */ {{SectionKind::FirstOrder}, {}, SectionSum::One},
    /*  2 12dB Besse        */ {{SectionKind::Bessel}, {}, SectionSum::One},
    /*  3 12dB Butterworth  */ {{SectionKind::Butterworth}, {}, SectionSum::One},
    /*  4 12dB Link-Riley   */ {{SectionKind::FirstOrder}, {SectionKind::FirstOrder}, SectionSum::Sum},
    /*  5 18dB Bessel       */ {{SectionKind::Bessel}, {SectionKind::FirstOrder}, SectionSum::Sum},
    /*  6 18dB Butterworth  */ {{SectionKind::Butterworth}, {SectionKind::FirstOrder}, SectionSum::Sum},
    /*  7 24dB Bessel       */ {{SectionKind::Bessel}, {SectionKind::Bessel}, SectionSum::Sum},
    /*  8 24dB Butterworth  */ {{SectionKind::ButterworthN, 4, 0}, {SectionKind::ButterworthN, 4, 1}, SectionSum::Sum},
    /*  9 24dB Link-Riley   */ {{SectionKind::Butterworth}, {SectionKind::Butterworth}, SectionSum::Sum},
    /* 10 36dB Bessel       */ {{SectionKind::Bessel}, {SectionKind::Bessel}, SectionSum::APlus2B},
    /* 11 36dB Butterworth  */ {{SectionKind::ButterworthN, 4, 0}, {SectionKind::ButterworthN, 4, 1}, SectionSum::APlus2B},
    /* 12 36dB Link-Riley   */ {{SectionKind::ButterworthN, 3, 0}, {SectionKind::FirstOrder}, SectionSum::TwiceSum},
}};
// clang-format on

float DrawingQ(float q) {
    // The top five QTable steps are drawn just above step 96.
    if (q == 102.0f)
        return 98.0f;
    if (q == 108.0f)
        return 100.0f;
    if (q == 114.0f)
        return 101.0f;
    if (q == 121.0f)
        return 102.0f;
    if (q == 128.0f)
        return 103.0f;
    return q;
}

void PlaceResponse(std::span<const float, GridPoints> prototype, int m,
                   std::span<float, GridPoints> out) {
    // out[m - t] = r[h - t] (r[0] once h - t < 0); out[m + t] = r[h + t] (r[N - 1] once
    // h + t >= N).
    for (int j = 0; j < GridPoints; ++j) {
        int source;
        if (j <= m) {
            const long t = static_cast<long>(m) - j;
            source = t > kHalf ? 0 : kHalf - static_cast<int>(t);
        } else {
            const long t = static_cast<long>(j) - m;
            source = kHalf + t >= N ? N - 1 : kHalf + static_cast<int>(t);
        }
        out[j] = prototype[static_cast<std::size_t>(source)];
    }
}

void PeakingCurve(double f, float gain, float q, std::span<float, GridPoints> out,
                  ResponseMath math) {
    ResponseCurve r;
    prototype(peakingBiquad(gain, q), phiTables().peaking, r, math);
    PlaceResponse(r, centreIndex(f), out);
}

void LowShelfCurve(double f, float gain, float q, std::span<float, GridPoints> out,
                   ResponseMath math) {
    ResponseCurve r;
    prototype(shelfBiquad(gain, q, false), phiTables().shelf, r, math);
    PlaceResponse(r, centreIndex(f), out);
}

void HighShelfCurve(double f, float gain, float q, std::span<float, GridPoints> out,
                    ResponseMath math) {
    ResponseCurve r;
    prototype(shelfBiquad(gain, q, true), phiTables().shelf, r, math);
    PlaceResponse(r, centreIndex(f), out);
}

void CrossoverCurve(double f, bool lowPass, CrossoverSection section,
                    std::span<float, GridPoints> out, ResponseMath math) {
    ResponseCurve r;
    prototype(crossoverBiquad(lowPass, section), phiTables().crossover, r, math);
    PlaceResponse(r, centreIndex(f), out);
}

void ComputeBandResponse(GraphBand& entry, ResponseMath math) {
    // The frequency snaps to the grid point nearest to it, as a whole number of hertz.
    const double i0 = std::nearbyint(GridIndexOf(entry.frequency));
    const double f = std::nearbyint(GridFrequencyOf(i0));
    const float q = DrawingQ(entry.Q);
    const std::span<float, GridPoints> out(entry.response);
    const int type = entry.type;

    if (type >= band_code::None)
        return;
    if (type >= band_code::LowPass) {
        crossoverResponse(f, true, type % 20, out, math);
        return;
    }
    if (type >= band_code::HighPass) {
        crossoverResponse(f, false, type % 20, out, math);
        return;
    }
    switch (type) {
        case band_code::Peaking:
            if (entry.gain != 0.0f) {
                PeakingCurve(f, entry.gain, q, out, math);
                return;
            }
            break;  // a peaking section without gain is flat
        case band_code::LowShelf:
            LowShelfCurve(f, entry.gain, q, out, math);
            return;
        case band_code::HighShelf:
            HighShelfCurve(f, entry.gain, q, out, math);
            return;
        default:
            break;  // bypass and unknown types below 100: flat
    }
    std::fill(out.begin(), out.end(), 0.0f);
}

}  // namespace cantovox
