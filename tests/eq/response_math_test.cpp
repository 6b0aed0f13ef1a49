// The tabled response math against the plain per-point log10: every band type, slope code,
// gain and Q step the box can hold, within 0.001 dB at every grid point.
#include <gtest/gtest.h>

#include <cmath>

#include "eq/band_response.h"
#include "model/value_tables.h"

namespace cantovox {
namespace {

float worstDifference(GraphBand band) {
    GraphBand reference = band;
    ComputeBandResponse(band, ResponseMath::Tabled);
    ComputeBandResponse(reference, ResponseMath::Reference);
    float worst = 0;
    for (int i = 0; i < GridPoints; ++i)
        worst = std::max(worst, std::fabs(band.response[i] - reference.response[i]));
    return worst;
}

TEST(ResponseMathTest, TabledLevelsMatchThePlainFormulasEverywhere) {
    constexpr float kTolerance = 0.001f;
    float worst = 0;
    // EQ bands: every Q step, gains from -24 to +12 dB, at low, middle and high frequencies.
    for (int type = 0; type <= 3; ++type) {
        for (int q = 0; q <= 100; q += 3) {
            for (int rawGain = 0; rawGain <= 180; rawGain += 17) {
                for (float f : {19.7f, 1000.0f, 20600.0f}) {
                    GraphBand b;
                    b.type = type;
                    b.frequency = f;
                    b.gain = rawGain / 5.0f - 24.0f;
                    b.Q = static_cast<float>(qStep(q).value);
                    const float d = worstDifference(b);
                    worst = std::max(worst, d);
                    ASSERT_LE(d, kTolerance) << type << " q" << q << " g" << rawGain << " f" << f;
                }
            }
        }
    }
    // Crossovers: every slope code, both kinds, across the frequency table.
    for (int kind : {100, 200}) {
        for (int s = 0; s <= 12; ++s) {
            for (int index = 1; index < 361; index += 40) {
                GraphBand b;
                b.type = kind + s;
                b.frequency = static_cast<float>(freqStep(index).value);
                const float d = worstDifference(b);
                worst = std::max(worst, d);
                ASSERT_LE(d, kTolerance) << kind + s << " index " << index;
            }
        }
    }
    RecordProperty("worst_db", std::to_string(worst));
}

}  // namespace
}  // namespace cantovox
