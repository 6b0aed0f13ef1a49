#pragma once
// What the virtual box remembers: the working parameter set, six stored memory modes (each
// with its own parameter set and name), the system cells, the panel password and lock.
//
// The working set is what the box plays and what block reads return. Recalling a mode
// (0x1E02) copies its stored set into the working set; saving a mode (0x1E01) copies the
// working set into the mode under a new name. The system cells (group 30) are the box's own
// and do not change with the mode.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/model_context.h"
#include "model/param_table.h"

namespace cantovox::box {

inline constexpr int kModeCount = 6;
inline constexpr int kModeNameBytes = 20;

class BoxMemory {
  public:
    // Factory state: start-up defaults, every EQ band at its default, modes "Mode1" to
    // "Mode6" holding the same set, mode 0 current, panel password "0000", lock off.
    BoxMemory();

    // A working room, as an installer leaves it: audible working volumes below their limits
    // and the limits on, input and mix levels at unity, effects in use, gentle EQ curves on
    // the music, the microphones and the main output, the subwoofer crossed over; the six
    // modes hold this set under room names. The demo box and cantovox-box start from it.
    static BoxMemory room();

    // A deterministic, plausible state for `seed`: every EQ band, filter and mode different
    // but inside its raw range, the six modes named.
    static BoxMemory seeded(std::uint32_t seed);

    // --- working parameters (groups 0 to 29) and system cells (group 30) ---------------
    // Reads 0 and writes nothing outside the 31 x 165 table; group 19 holds commands, not
    // values, and reads 0.
    std::uint16_t value(int group, int slot) const;
    void setValue(int group, int slot, std::uint16_t value);
    const ParamTable& params() const { return work_.ParamStore; }

    // --- memory modes ----------------------------------------------------------------
    int currentMode() const { return currentMode_; }
    // Makes `mode` current and loads its stored set; false (nothing changes) outside 0..5.
    bool recallMode(int mode);
    // Stores the working set as `mode` under `name` (its first 20 bytes) and makes it
    // current; false outside 0..5.
    bool saveMode(int mode, std::string_view name);
    // The mode's name as the box sends it: exactly 20 bytes, padded with spaces.
    std::string modeName(int mode) const;
    const ParamTable& storedMode(int mode) const { return modes_.at(mode).params; }

    // --- panel -------------------------------------------------------------------------
    const std::string& panelPassword() const { return panelPassword_; }
    // Accepts exactly four ASCII digits; anything else leaves the password unchanged.
    bool setPanelPassword(std::string_view digits);
    const std::string& systemPassword() const { return systemPassword_; }
    // Accepts exactly six ASCII digits.
    bool setSystemPassword(std::string_view digits);
    bool panelLocked() const { return system_[kPanelLockSlot] != 0; }
    void setPanelLock(bool on) { system_[kPanelLockSlot] = on ? 1 : 0; }

    // System value `code` (the sub-code of the reply to a read of 0x1E00 + code): 2 is the
    // current mode, 4 the panel lock; others are plain cells.
    std::uint16_t systemValue(int code) const;

    // The group-19 command cell `slot` was written: resets the EQ bands of the group whose
    // reset slot it is to their defaults. The two scenes of an output share one slot: then
    // the sing-scene group is reset, and the disco-scene group too while the box is in the
    // disco scene (cell 0x0056), just as the program resets its own copy. Returns the number
    // of groups reset.
    int resetEq(int commandSlot);

  private:
    static constexpr int kPanelLockSlot = 4;

    struct Mode {
        ParamTable params;
        std::string name;  // 20 bytes, space padded
    };

    ModelContext work_;  // ParamStore is the working set
    std::array<Mode, kModeCount> modes_;
    std::array<std::uint16_t, 165> system_{};
    int currentMode_ = 0;
    std::string panelPassword_ = "0000";
    std::string systemPassword_ = "000000";
};

}  // namespace cantovox::box
