/*
 * Applies lists of writes to a table, records the values those writes would overwrite, and lists
 * the differences between two tables. To build an undo step, PreviousValues has to run before
 * ApplyParamWrites on the same store.
 */
#include "model/param_changes.h"

namespace cantovox {

void ApplyParamWrites(ParamTable& store, std::span<const ParamWrite> writes) {
    for (const ParamWrite& w : writes)
        store.set(w.address, w.value);
}

std::vector<ParamWrite> PreviousValues(const ParamTable& store,
                                       std::span<const ParamWrite> writes) {
    std::vector<ParamWrite> previous;
    previous.reserve(writes.size());
    for (const ParamWrite& w : writes)
        previous.push_back({w.address, store.at(w.address)});
    return previous;
}

ParamChange DiffParams(const ParamTable& from, const ParamTable& to) {
    ParamChange change;
    for (int g = 0; g < kGroupCount; ++g) {
        // Equal rows are skipped with one comparison; groups above SystemVolumes are never
        // reported.
        if (!isUndoableGroup(g) || from.row(g) == to.row(g))
            continue;
        for (int s = 0; s < kSlotCount; ++s) {
            const std::int32_t was = from.at(g, s);
            const std::int32_t now = to.at(g, s);
            if (was == now)
                continue;
            // Both lists grow together, so before[i] and after[i] always share an address, in
            // group-then-slot order.
            change.before.push_back({makeAddress(g, s), was});
            change.after.push_back({makeAddress(g, s), now});
        }
    }
    return change;
}

}  // namespace cantovox
