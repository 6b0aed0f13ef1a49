// Loading the graph bands of a page group from PageImage.
#include <gtest/gtest.h>

#include <limits>

#include "eq/band_response.h"
#include "eq/graph_bands.h"
#include "model/addressing.h"
#include "model/group_tables.h"

namespace cantovox {
namespace {

// A result above 200 is 200 plus the entry of the last EQ band when crossovers follow it. For
// example, 214 for group 0 means bands 0 to 14, with the high-pass at entry 15 and the low-pass at
// 16. Group 1 gives 2 and the hint group gives 4, with no crossovers. Unknown or empty groups give
// 0.
TEST(LoadGraphBands, ReturnsTheLastBandAndTheCrossoverFlagOfEachPageGroup) {
    const struct {
        int pageGroup;
        int result;
    } cases[] = {{0, 214},
                 {1, 2},
                 {2, 219},
                 {4, 206},
                 {5, 206},
                 {6, 209},
                 {15, 4},
                 // Device groups that share a page follow the same tables.
                 {3, 219},
                 {13, 209},
                 {17, 4},
                 // Nothing to show.
                 {18, 0},
                 {30, 0},
                 {-1, 0},
                 {200, 0}};
    for (const auto& c : cases) {
        // A fresh empty table and band array for each case, so the result depends only on the page
        // group.
        ParamTable image;
        GraphBands bands{};
        EXPECT_EQ(LoadGraphBands(kAllBands, c.pageGroup, image, bands), c.result) << c.pageGroup;
    }
}

TEST(LoadGraphBands, ReadsTypeFrequencyGainAndTheQOfTheBandType) {
    ParamTable image;
    // Music band 3 (slots 25 to 29): peaking, 1000 Hz, +6 dB, Q "2.00" (shelf Q "0.40").
    image.set(0, 25, 1);
    image.set(0, 26, 204);
    image.set(0, 27, 150);
    image.set(0, 28, 28);
    // Slot 29 stays zero, yet band 3's Q comes out 2.0, because a peaking band reads its Q from
    // slot 28. Band 4 shows the reverse: the shelf takes slot 34 (40) and ignores the 28 in slot
    // 33.
    image.set(0, 29, 0);
    // Music band 4 (slots 30 to 34): high shelf, 20600 Hz, -24 dB, shelf Q "4.00".
    image.set(0, 30, 3);
    image.set(0, 31, 361);
    image.set(0, 32, 0);
    image.set(0, 33, 28);
    image.set(0, 34, 40);
    GraphBands bands{};
    BandControls controls;
    // Passing controls makes the loader also fill in the edit reference of each band.
    ASSERT_EQ(LoadGraphBands(kAllBands, 0, image, bands, &controls), 214);

    EXPECT_EQ(bands[3].type, 1);
    EXPECT_EQ(bands[3].frequency, 1000.0f);
    EXPECT_EQ(bands[3].gain, 6.0f);
    EXPECT_EQ(bands[3].Q, 2.0f);
    EXPECT_EQ(bands[4].type, 3);
    EXPECT_EQ(bands[4].frequency, 20600.0f);
    EXPECT_EQ(bands[4].gain, -24.0f);
    EXPECT_EQ(bands[4].Q, 4.0f);
    // An all-zero band: bypass at 19.7 Hz, -24 dB, Q 0.40.
    EXPECT_EQ(bands[0].type, 0);
    EXPECT_EQ(bands[0].frequency, 19.7f);
    EXPECT_EQ(bands[0].gain, -24.0f);
    EXPECT_EQ(bands[0].Q, 0.4f);

    // The band's controls are its frequency, gain and (peaking) Q edits.
    EXPECT_EQ(controls.frequency[4], (BandControlRef{0x001F, ControlPlane::Control}));
    EXPECT_EQ(controls.gain[4], (BandControlRef{0x0020, ControlPlane::Control}));
    EXPECT_EQ(controls.q[4], (BandControlRef{0x0021, ControlPlane::Control}));
}

TEST(LoadGraphBands, DynamicEqUsesItsTenSlotLayout) {
    ParamTable image;
    // Band 1: slot 11 dynamic type, 12 to 16 the band, 17 to 20 the detector.
    image.set(1, 11, 2);
    image.set(1, 12, 2);    // low shelf
    image.set(1, 13, 127);  // 227 Hz
    image.set(1, 14, 130);  // +2 dB
    // Slot 15 is the peaking Q, which a low shelf does not read; slot 16 supplies its Q.
    image.set(1, 15, 50);
    image.set(1, 16, 23);  // shelf Q "1.50"
    GraphBands bands{};
    BandControls controls;
    ASSERT_EQ(LoadGraphBands(kAllBands, 1, image, bands, &controls), 2);
    EXPECT_EQ(bands[1].type, 2);
    EXPECT_EQ(bands[1].frequency, 227.0f);
    EXPECT_EQ(bands[1].gain, 2.0f);
    EXPECT_EQ(bands[1].Q, 1.5f);
    // 0x010D to 0x010F are group 1 (256) plus slots 13, 14 and 15.
    EXPECT_EQ(controls.frequency[1].address, 0x010D);
    EXPECT_EQ(controls.gain[1].address, 0x010E);
    EXPECT_EQ(controls.q[1].address, 0x010F);
}

TEST(LoadGraphBands, CrossoversFollowTheLastBandAndTheirMarkerEntries) {
    struct Case {
        int pageGroup;
        int hpEntry;
    };
    // hpEntry is one past the last EQ band, and the low-pass always sits right after it.
    for (const Case c : {Case{0, 15}, Case{2, 20}, Case{4, 7}, Case{5, 7}, Case{6, 10}}) {
        SCOPED_TRACE(c.pageGroup);
        const FilterSlots f = *filterSlotsOf(c.pageGroup);
        ParamTable image;
        // The raw slope code becomes the type offset, 100 for high-pass and 200 for low-pass: raw
        // 10 gives 110 and raw 3 gives 203.
        image.set(c.pageGroup, f.hpType, 10);   // 36dB Bessel
        image.set(c.pageGroup, f.hpFreq, 85);   // 101 Hz
        image.set(c.pageGroup, f.lpType, 3);    // 12dB Butterworth
        image.set(c.pageGroup, f.lpFreq, 204);  // 1000 Hz
        GraphBands bands{};
        // Q is seeded with 5.0 beforehand to prove the loader leaves a crossover's Q untouched.
        bands[static_cast<std::size_t>(c.hpEntry)].Q = 5.0f;
        BandControls controls;
        LoadGraphBands(kAllBands, c.pageGroup, image, bands, &controls);

        const GraphBand& hp = bands[static_cast<std::size_t>(c.hpEntry)];
        const GraphBand& lp = bands[static_cast<std::size_t>(c.hpEntry + 1)];
        EXPECT_EQ(hp.type, 110);
        EXPECT_EQ(hp.frequency, 101.0f);
        EXPECT_EQ(hp.gain, 0.0f);
        EXPECT_EQ(hp.Q, 5.0f);  // not set for crossovers
        EXPECT_EQ(lp.type, 203);
        EXPECT_EQ(lp.frequency, 1000.0f);

        // Crossover references use the ValuePane plane instead of Control. Each is stored twice:
        // at its band entry and at the fixed marker index, whatever the page layout.
        const BandControlRef hpRef{c.pageGroup * 256 + f.hpFreq, ControlPlane::ValuePane};
        const BandControlRef lpRef{c.pageGroup * 256 + f.lpFreq, ControlPlane::ValuePane};
        EXPECT_EQ(controls.frequency[static_cast<std::size_t>(c.hpEntry)], hpRef);
        EXPECT_EQ(controls.frequency[kHighPassMarker], hpRef);
        EXPECT_EQ(controls.frequency[static_cast<std::size_t>(c.hpEntry + 1)], lpRef);
        EXPECT_EQ(controls.frequency[kLowPassMarker], lpRef);
    }
}

TEST(LoadGraphBands, CrossoversAtTheirEndsAreOffAndDrawnFlat) {
    ParamTable image;
    image.set(0, 4, 10);   // high-pass 36dB Bessel ...
    // Index 0 for the high-pass and 361 for the low-pass switch the filter off. The slope then
    // drops from the type (bare 100 or 200), and ComputeBandResponse gives exactly 0 dB at every
    // point. The off high-pass is placed at 19 Hz, not the 19.7 Hz of index 0.
    image.set(0, 5, 0);    // ... at index 0: off
    image.set(0, 6, 12);   // low-pass 36dB Link-Riley ...
    image.set(0, 7, 361);  // ... at index 361: off
    GraphBands bands{};
    LoadGraphBands(kAllBands, 0, image, bands);
    EXPECT_EQ(bands[15].type, 100);
    EXPECT_EQ(bands[15].frequency, 19.0f);
    EXPECT_EQ(bands[16].type, 200);
    EXPECT_EQ(bands[16].frequency, 20600.0f);
    for (int e : {15, 16}) {
        ComputeBandResponse(bands[static_cast<std::size_t>(e)]);
        for (float v : bands[static_cast<std::size_t>(e)].response)
            ASSERT_EQ(v, 0.0f) << e;
    }
    // One step in from the ends the filters are on.
    image.set(0, 5, 1);
    image.set(0, 7, 360);
    LoadGraphBands(kAllBands, 0, image, bands);
    EXPECT_EQ(bands[15].type, 110);
    EXPECT_EQ(bands[16].type, 212);
}

TEST(LoadGraphBands, OneBandLeavesTheOtherBandsButAlwaysRefreshesTheCrossovers) {
    ParamTable image;
    for (int b = 0; b < 10; ++b)
        image.set(6, BandSlot(6, b, 0), 1);
    image.set(6, 18, 2);
    image.set(6, 19, 50);
    GraphBands bands{};
    for (GraphBand& e : bands)
        e.type = 77;
    // Only entry 4 is reloaded; entries 0 to 9 keep the 77 sentinel. Entries 10 and 11 are rebuilt
    // from slots 18 and 19 and the unset low-pass slots, giving 102 and 200. Entry 12 lies past
    // the page's entries and is not written.
    LoadGraphBands(4, 6, image, bands);
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ(bands[static_cast<std::size_t>(b)].type, b == 4 ? 1 : 77);
    EXPECT_EQ(bands[10].type, 102);
    EXPECT_EQ(bands[11].type, 200);
    EXPECT_EQ(bands[12].type, 77);
}

TEST(LoadGraphBands, ValuesOutsideTheTablesStaySafe) {
    ParamTable image;
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    const std::int32_t tiny = std::numeric_limits<std::int32_t>::min();
    // The high-pass type comes out as INT_MAX, with no wrap-around from adding the 100 offset.
    image.set(2, 9, huge);   // high-pass type
    image.set(2, 10, tiny);  // high-pass frequency index
    image.set(2, 11, tiny);
    image.set(2, 12, huge);
    image.set(2, 15, huge);  // band 0 type
    // Out-of-range frequency indices clamp to the table ends: the minimum gives 19.7 Hz and 5000
    // or the maximum give 20600 Hz. A Q index of -1 gives 0.4.
    image.set(2, 16, 5000);
    image.set(2, 17, tiny);
    image.set(2, 18, -1);
    image.set(2, 20, 1);  // band 1 peaking with an enormous boost
    image.set(2, 22, huge);
    image.set(2, 25, 1);  // band 2 peaking with an enormous cut
    image.set(2, 27, tiny);
    GraphBands bands{};
    ASSERT_EQ(LoadGraphBands(kAllBands, 2, image, bands), 219);
    EXPECT_EQ(bands[20].type, std::numeric_limits<int>::max());
    EXPECT_EQ(bands[20].frequency, 19.7f);
    EXPECT_EQ(bands[21].frequency, 20600.0f);
    EXPECT_EQ(bands[0].frequency, 20600.0f);
    EXPECT_EQ(bands[0].Q, 0.4f);
    // Even with the extreme gains, every computed response point must stay finite.
    for (GraphBand& b : bands) {
        ComputeBandResponse(b);
        for (float v : b.response)
            ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(SumResponses, AddsTheEntriesUpToTheLast) {
    GraphBands bands{};
    bands[0].response.fill(1.0f);
    bands[1].response.fill(2.5f);
    bands[2].response.fill(100.0f);
    // The last entry is included: with last 1, 1 + 2.5 = 3.5 at every point, and entry 2's 100 is
    // left out.
    const ResponseCurve sum = SumResponses(bands, 1);
    for (float v : sum)
        ASSERT_EQ(v, 3.5f);
    // A last of 99 lies past the array yet still sums entries 0 to 2 (103.5) without reading
    // beyond it. The other entries' responses are zero here.
    EXPECT_EQ(SumResponses(bands, 99)[0], 103.5f);
}

}  // namespace
}  // namespace cantovox
