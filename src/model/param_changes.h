#pragma once
// Changes to the store as lists of writes: what an edit changed, and the writes that take it
// back or make it again. The window's undo history keeps its steps in this form; the filter
// import plans its writes in it.

#include <cstdint>
#include <span>
#include <vector>

#include "model/param_address.h"
#include "model/param_table.h"

namespace cantovox {

// One value to write: a device address (group * 256 + slot of ParamStore) and its raw value.
struct ParamWrite {
    int address = 0;
    std::int32_t value = 0;
    friend bool operator==(const ParamWrite&, const ParamWrite&) = default;
};

// store[address] := value for each write, in order.
void ApplyParamWrites(ParamTable& store, std::span<const ParamWrite> writes);

// The writes that put back what `store` holds now at the addresses of `writes` (for undo).
std::vector<ParamWrite> PreviousValues(const ParamTable& store, std::span<const ParamWrite> writes);

// The groups whose cells an edit can take back: the channels' sound parameters and the system
// volumes. The EQ reset command cells are commands, not settings; the system group (memory
// modes, panel lock, user level) holds access settings and mode commands, which a step back in
// the sound must not touch.
constexpr bool isUndoableGroup(int group) {
    return group >= 0 && group <= grp::SystemVolumes;
}

// The cells of the undoable groups that differ between two states of the store, in address
// order: `before` holds their values in `from`, `after` in `to`.
struct ParamChange {
    std::vector<ParamWrite> before;
    std::vector<ParamWrite> after;
    bool empty() const { return after.empty(); }
};
ParamChange DiffParams(const ParamTable& from, const ParamTable& to);

}  // namespace cantovox
