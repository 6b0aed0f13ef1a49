/*
 * Builds a group's summed curve by loading its bands, computing each response and summing them as
 * the graph does. It then turns the curve into CSV text with locale-independent numbers.
 */
#include "eq/curve_export.h"

#include <charconv>

#include "eq/band_response.h"

namespace cantovox {

ResponseCurve GroupResponse(int group, const ParamTable& table) {
    GraphBands bands{};
    const int loaded = LoadGraphBands(kAllBands, group, table, bands);
    // LoadGraphBands packs two counts into one value: the last band index in the units and the
    // crossover entries in the hundreds. For example, 205 gives 5 + 2 = 7, so entries 0 to 7 are
    // computed.
    const int lastEntry = loaded % 100 + loaded / 100;
    for (int i = 0; i <= lastEntry; ++i)
        ComputeBandResponse(bands[static_cast<std::size_t>(i)]);
    return SumResponses(bands, lastEntry);
}

std::string curveNumberText(double v, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    // A conversion that fails yields the text "nan" in place of a number.
    if (r.ec != std::errc())
        return "nan";
    std::string s(buf, r.ptr);
    // "-0.000" reads as zero
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string ResponseCurveCsv(const ResponseCurve& curve) {
    std::string out = "frequency_hz,level_db\n";
    out.reserve(out.size() + GridPoints * 20);
    for (int i = 0; i < GridPoints; ++i) {
        out += curveNumberText(GridFrequencyOf(i), kCurveFrequencyDecimals);
        out += ',';
        out += curveNumberText(curve[static_cast<std::size_t>(i)], kCurveLevelDecimals);
        out += '\n';
    }
    return out;
}

}  // namespace cantovox
