/*
 * Reads one page group's EQ bands and crossover filters out of the parameter table into GraphBands
 * entries, then sums the entries' per-grid responses into one curve. LoadGraphBands fills type,
 * frequency, gain and Q (and, when asked, the control addresses behind each entry) but leaves
 * every response as it was, so the responses must be computed before SumResponses adds them. The
 * crossover entries sit directly after the last EQ band, so their indices depend on the group's
 * band count.
 */
#include "eq/graph_bands.h"

#include <algorithm>
#include <limits>

#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/value_tables.h"

namespace cantovox {

namespace {

// Device groups 0 to 17 have EQ bands; the graph shows page groups 0, 1, 2, 4, 5, 6 and 15.
constexpr int kLastGroupWithBands = 17;

// raw + offset without overflow for any stored value; far out-of-range types compute
// nothing anyway.
int codeOf(std::int32_t raw, int offset) {
    // Widened to 64 bits so that adding the offset to the largest int32 cannot overflow; the clamp
    // then brings the sum back into int range.
    const std::int64_t code = std::int64_t{raw} + offset;
    return static_cast<int>(std::clamp<std::int64_t>(code, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

int LoadGraphBands(int band, int pageGroup, const ParamTable& pageImage, GraphBands& bands,
                   BandControls* controls) {
    if (pageGroup < 0 || pageGroup > kLastGroupWithBands)
        return 0;
    const int bandCount = bandCountOf(pageGroup);
    if (bandCount <= 0)
        return 0;
    // At most 20 EQ bands count. With 10 bands, last is 9 and the crossovers go to entries 10 and
    // 11. With 20 or more bands, last is 19 and the crossovers land on the marker entries 20 and
    // 21.
    const int last = std::min(bandCount, kHighPassMarker) - 1;
    auto cell = [&](int slot) { return pageImage.at(pageGroup, slot); };
    auto address = [&](int slot) { return static_cast<int>(makeAddress(pageGroup, slot)); };

    // The crossovers, whatever band was asked for.
    const auto filters = filterSlotsOf(pageGroup);
    if (filters) {
        GraphBand& hp = bands[static_cast<std::size_t>(last + 1)];
        const std::int32_t hpIndex = cell(filters->hpFreq);
        hp.type = codeOf(cell(filters->hpType), band_code::HighPass);
        // A high-pass index of 0 means the filter is off. It is then drawn at kHighPassOffHz with
        // the plain high-pass code, and the stored slope is ignored.
        if (hpIndex == 0) {
            hp.type = band_code::HighPass;
            hp.frequency = kHighPassOffHz;
        } else {
            hp.frequency = freqStep(hpIndex).value;
        }
        hp.gain = 0.0f;

        GraphBand& lp = bands[static_cast<std::size_t>(last + 2)];
        const std::int32_t lpIndex = cell(filters->lpFreq);
        lp.type = codeOf(cell(filters->lpType), band_code::LowPass);
        lp.frequency = freqStep(lpIndex).value;
        // An off low-pass keeps the frequency of its off index but drops its slope code.
        if (lpIndex == kLowPassOffIndex)
            lp.type = band_code::LowPass;
        lp.gain = 0.0f;

        if (controls) {
            const BandControlRef hpRef{address(filters->hpFreq), ControlPlane::ValuePane};
            const BandControlRef lpRef{address(filters->lpFreq), ControlPlane::ValuePane};
            // Both the entry right after the bands and the fixed marker entries 20 and 21 name the
            // same frequency controls.
            controls->frequency[static_cast<std::size_t>(last + 1)] = hpRef;
            controls->frequency[kHighPassMarker] = hpRef;
            controls->frequency[static_cast<std::size_t>(last + 2)] = lpRef;
            controls->frequency[kLowPassMarker] = lpRef;
        }
    }

    for (int b = 0; b <= last; ++b) {
        if (band != kAllBands && band != b)
            continue;
        auto slot = [&](int k) { return BandSlot(pageGroup, b, k); };
        GraphBand& entry = bands[static_cast<std::size_t>(b)];
        entry.type = cell(slot(0));
        entry.frequency = freqStep(cell(slot(1))).value;
        // Gain is stored in 0.2 dB steps offset by 24 dB. Raw 0 gives -24 dB, raw 120 gives 0 dB
        // and raw 180 gives +12 dB.
        entry.gain = static_cast<float>(cell(slot(2)) / 5.0 - 24.0);
        // Shelves keep their Q in the fifth slot.
        entry.Q = qStep(cell(entry.type > band_code::Peaking ? slot(4) : slot(3))).value;
        if (controls) {
            const auto i = static_cast<std::size_t>(b);
            controls->frequency[i] = {address(slot(1)), ControlPlane::Control};
            controls->gain[i] = {address(slot(2)), ControlPlane::Control};
            controls->q[i] = {address(slot(3)), ControlPlane::Control};
        }
    }
    // For example, 10 bands with filters return 209, and 10 bands without filters return 9.
    return 100 * (filters ? 2 : 0) + last;
}

ResponseCurve SumResponses(const GraphBands& bands, int lastEntry) {
    ResponseCurve sum{};
    // lastEntry is capped at 21, so any larger value sums all 22 entries. A negative value returns
    // a curve of zeros.
    const int end = std::min(lastEntry, kGraphBandEntries - 1);
    for (int e = 0; e <= end; ++e) {
        const ResponseCurve& r = bands[static_cast<std::size_t>(e)].response;
        for (int i = 0; i < GridPoints; ++i)
            sum[i] += r[i];
    }
    return sum;
}

}  // namespace cantovox
