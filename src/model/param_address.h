#pragma once
// Addresses of the box's parameter cells.
//
// A ParamAddress is group * 256 + slot. Device addresses name a cell of the box; page
// addresses name what a control on a page shows and are turned into device addresses by
// ToDeviceAddress (addressing.h) according to the current channel selection.

#include <cstdint>

namespace cantovox {

using ParamAddress = std::uint16_t;

inline constexpr int kGroupCount = 31;  // device and page groups 0 to 30
inline constexpr int kSlotCount = 165;  // slots 0 to 164 of every group

constexpr int groupOf(int address) {
    return (address >> 8) & 0xFF;
}
constexpr int slotOf(int address) {
    return address & 0xFF;
}
constexpr ParamAddress makeAddress(int group, int slot) {
    return static_cast<ParamAddress>(((group & 0xFF) << 8) | (slot & 0xFF));
}

// Named group numbers.
namespace grp {
inline constexpr int Music = 0;
inline constexpr int DynamicEq = 1;
inline constexpr int Mic1 = 2;
inline constexpr int Mic2 = 3;
inline constexpr int EchoA = 4;
inline constexpr int Reverb = 5;
inline constexpr int Main = 6;
inline constexpr int Surround = 8;
inline constexpr int Centre = 10;
inline constexpr int Subwoofer = 12;
inline constexpr int EchoB = 14;
inline constexpr int HintMusic = 15;
inline constexpr int HintMic1 = 16;
inline constexpr int HintMic2 = 17;
inline constexpr int SystemVolumes = 18;
inline constexpr int Commands = 19;
inline constexpr int System = 30;
}  // namespace grp

// ResetEqGroup's and RefreshControls' argument for "every group".
inline constexpr int kAllGroups = 100;

}  // namespace cantovox
