// The curve export: the graph's summed curve as CSV on the 463 grid points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "eq/curve_export.h"
#include "model/addressing.h"
#include "model/group_tables.h"

namespace cantovox {
namespace {

// Splits the CSV text with getline, so a final newline adds no empty row and the row count is the
// header plus one per grid point.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(CurveExport, NumbersHaveFixedDecimalsAndNoNegativeZero) {
    EXPECT_EQ(curveNumberText(10.0, 2), "10.00");
    // 23999.999 rounds up at two decimals to 24000.00, the same text the last CSV row must start
    // with.
    EXPECT_EQ(curveNumberText(23999.999, 2), "24000.00");
    EXPECT_EQ(curveNumberText(-3.0005, 3), "-3.001");  // nearest to the binary value
    // -0.0004 rounds to zero at three decimals, and the expected text has no minus sign, so any
    // negative value that rounds to zero must print as plain zero.
    EXPECT_EQ(curveNumberText(-0.0004, 3), "0.000");
    EXPECT_EQ(curveNumberText(-0.0, 3), "0.000");
    EXPECT_EQ(curveNumberText(12.0, 3), "12.000");
}

TEST(CurveExport, CsvHasAHeaderAndOneRowPerGridPoint) {
    // Hint EQ 15: band 1 peaking at 1 kHz, +12 dB, Q 1.00; the other bands bypassed.
    ParamTable table;
    constexpr int g = grp::HintMusic;
    // Every band is first set to type 0 at raw gain 120, which is 0 dB on the raw/5 − 24 scale.
    // Band 0 is then overwritten with type 1 and raw 180, which is +12 dB.
    for (int b = 0; b < bandCountOf(g); ++b) {
        table.set(g, BandSlot(g, b, 0), 0);
        table.set(g, BandSlot(g, b, 1), 204);
        table.set(g, BandSlot(g, b, 2), 120);
    }
    table.set(g, BandSlot(g, 0, 0), 1);
    table.set(g, BandSlot(g, 0, 2), 180);
    table.set(g, BandSlot(g, 0, 3), 16);
    const ResponseCurve curve = GroupResponse(g, table);
    // GridIndexOf gives a fractional grid position, and lround picks the nearest sampled point for
    // the +12 dB check.
    const int peak = static_cast<int>(std::lround(GridIndexOf(1000.0)));
    EXPECT_NEAR(curve[static_cast<std::size_t>(peak)], 12.0, 0.01);

    const std::vector<std::string> rows = lines(ResponseCurveCsv(curve));
    // ASSERT stops the test before the rows are indexed when the count is wrong.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(GridPoints) + 1);
    EXPECT_EQ(rows[0], "frequency_hz,level_db");
    EXPECT_EQ(rows[1].substr(0, 6), "10.00,");
    EXPECT_EQ(rows.back().substr(0, 9), "24000.00,");
    EXPECT_EQ(rows[static_cast<std::size_t>(peak) + 1],
              curveNumberText(GridFrequencyOf(peak), 2) + "," +
                  curveNumberText(curve[static_cast<std::size_t>(peak)], 3));
    // Exactly one comma per data row, so no formatted number may add a separator or an extra
    // field.
    for (std::size_t i = 1; i < rows.size(); ++i)
        ASSERT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), 1) << rows[i];
}

}  // namespace
}  // namespace cantovox
