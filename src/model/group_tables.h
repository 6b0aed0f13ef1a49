#pragma once
// The shared per-group tables: slots in use, EQ band layout, reset command slots,
// default band frequencies and the high-pass/low-pass filter slots.

#include <array>
#include <optional>

#include "model/param_address.h"

namespace cantovox {

// Slots in use per device group (slots 0 to GroupSize-1 are the group's parameters).
extern const std::array<int, kGroupCount> GroupSize;
// Parametric EQ bands per device group.
extern const std::array<int, kGroupCount> BandCount;
// Slot of the first band's type cell; -1 where the group has no bands of five slots.
// The dynamic EQ (group 1) uses its own ten-slot layout (see BandSlot).
extern const std::array<int, kGroupCount> FirstBandSlot;
// Slot in command group 19 that resets a device group's EQ; -1 where there is none.
extern const std::array<int, kGroupCount> EqResetSlot;
// Row of DefaultBandFrequency; also the low byte of the page address of the group's page.
extern const std::array<int, kGroupCount> BandFamily;
// Default FreqTable index of each band, per band family (rows 0 to 8, 20 bands each).
extern const std::array<std::array<int, 20>, 9> DefaultBandFrequency;

// Page groups, in the order every walk over all pages uses.
inline constexpr std::array<int, 12> kPageGroups = {0, 1, 2, 4, 5, 6, 15, 16, 17, 18, 19, 30};

// The high-pass/low-pass pair of a group: type slot, then frequency slot of each, and the
// band numbers under which LocateBand reports them.
struct FilterSlots {
    int hpType;
    int hpFreq;
    int hpBand;
    int lpType;
    int lpFreq;
    int lpBand;
};

// The filter pair of device (or page) group g; empty for groups without one (1, 15 to 30).
std::optional<FilterSlots> filterSlotsOf(int group);

// Safe lookups: 0 (or -1 for slot tables) for group numbers outside 0 to 30.
int groupSizeOf(int group);
int bandCountOf(int group);
int bandFamilyOf(int group);

}  // namespace cantovox
