// Filter import on arbitrary file contents.
//
// Each input is read as a REW or Equalizer APO filter list and planned onto the bands of a
// device group chosen by the first byte. Besides the sanitizers' checks: the reader stays
// within its bounds; every filter is imported, skipped or dropped exactly once; every write
// names a band cell of the chosen group with a value inside its codec's range; applying the
// writes and then the previous values gives the store back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "model/addressing.h"
#include "model/filter_import.h"
#include "model/filter_text.h"
#include "model/group_tables.h"

namespace {

using namespace cantovox;
using fuzz::check;

// Whether slot `slot` of `group` is in-band index `k` of one of its bands.
bool isBandCell(int group, int slot, int& k) {
    for (int b = 0; b < bandCountOf(group); ++b) {
        for (k = 0; k < 5; ++k) {
            if (BandSlot(group, b, k) == slot)
                return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ParamTable start = fuzz::patternedStore();
    if (size == 0)
        return 0;
    const int group = data[0] % 19;  // 0 to 17 have bands, 18 has none
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const FilterText parsed = ParseFilterText(text);
    check(parsed.filters.size() <= kFilterLinesMax);
    for (const FilterLine& f : parsed.filters)
        check(f.type.size() <= 16 && f.fault.size() < 200);

    const FilterImportPlan plan = PlanFilterImport(group, parsed);
    const FilterImportReport& r = plan.report;
    check(r.imported.size() + r.skipped.size() + r.dropped.size() == parsed.filters.size());
    check(static_cast<int>(r.imported.size() + r.bypassed.size()) == bandCountOf(group));
    for (const ParamWrite& w : plan.writes) {
        int k = -1;
        check(groupOf(w.address) == group && isBandCell(group, slotOf(w.address), k));
        const std::int32_t top = k == 0 ? 3 : k == 1 ? 361 : k == 2 ? 180 : k == 3 ? 100 : 24;
        check(w.value >= 0 && w.value <= top);
        if (k == 2 && group == grp::DynamicEq)
            check(w.value >= 60);
    }

    ParamTable store = start;
    const std::vector<ParamWrite> undo = PreviousValues(store, plan.writes);
    ApplyParamWrites(store, plan.writes);
    ApplyParamWrites(store, undo);
    check(store == start);
    return 0;
}
