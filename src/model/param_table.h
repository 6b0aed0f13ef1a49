#pragma once
// A 31 x 165 table of signed 32-bit cells, indexed by ParamAddress. ParamStore (indexed by
// device address) and PageImage (indexed by page address) both have this shape.
//
// Every access is bounds-checked: an address outside groups 0 to 30 or slots 0 to 164 reads
// 0 and writes nothing, so values and addresses from the box or from files can be passed
// straight in.

#include <array>
#include <cstdint>

#include "model/param_address.h"

namespace cantovox {

class ParamTable {
  public:
    using Row = std::array<std::int32_t, kSlotCount>;

    static constexpr bool contains(int group, int slot) {
        return group >= 0 && group < kGroupCount && slot >= 0 && slot < kSlotCount;
    }
    static constexpr bool contains(int address) {
        return contains(groupOf(address), slotOf(address));
    }

    std::int32_t at(int group, int slot) const {
        return contains(group, slot) ? cells_[group][slot] : 0;
    }
    std::int32_t at(int address) const { return at(groupOf(address), slotOf(address)); }

    void set(int group, int slot, std::int32_t value) {
        if (contains(group, slot))
            cells_[group][slot] = value;
    }
    void set(int address, std::int32_t value) { set(groupOf(address), slotOf(address), value); }

    // Whole rows, for block transfers and files; group must be 0 to 30.
    const Row& row(int group) const { return cells_.at(group); }
    Row& row(int group) { return cells_.at(group); }

    void clear() { cells_ = {}; }

    friend bool operator==(const ParamTable&, const ParamTable&) = default;

  private:
    std::array<Row, kGroupCount> cells_{};
};

}  // namespace cantovox
