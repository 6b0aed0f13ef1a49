#pragma once
// ControlRegistry: the three planes that map every page address to the controls that show
// it, and the tables of the window's button rows and band number labels. Entries refer to
// controls the window owns; an empty entry is nullptr and every operation skips it.

#include <array>
#include <vector>

#include "model/param_address.h"
#include "model/param_table.h"
#include "ui/widgets/control.h"

namespace cantovox {

class BitmapButton;
class CaptionLabel;
class TabButton;

// Band families: 0 music, 1 microphones, 2 effect (echo and reverb), 3 outputs, 4 hint,
// 8 dynamic EQ (the low byte of a page address).
inline constexpr int kBandFamilies = 9;

class ControlRegistry {
  public:
    // --- planes, by page address; out-of-range addresses read nullptr, write nothing ---
    Control* control(int address) const { return at(control_, address); }
    Control* pane(int address) const { return at(pane_, address); }
    Control* band(int address, int entry) const {
        if (!ParamTable_contains(address) || entry < 0 || entry > 3)
            return nullptr;
        return band_[groupOf(address)][slotOf(address)][entry];
    }
    void setControl(int address, Control* c) { put(control_, address, c); }
    void setPane(int address, Control* c) { put(pane_, address, c); }
    void setBand(int address, int entry, Control* c) {
        if (ParamTable_contains(address) && entry >= 0 && entry <= 3)
            band_[groupOf(address)][slotOf(address)][entry] = c;
    }
    void clear();

    // --- tables, in the order the builder fills them ---
    std::array<TabButton*, 10> pageTabs{};        // FormMusTabBtn ... FormHintTabBtn
    std::array<TabButton*, 3> effectButtons{};    // EchoAToolButton, EchoBToolButton, RvbToolButton
    std::array<TabButton*, 3> hintButtons{};      // HintMusBtn, HintMicABtn, HintMicBBtn
    std::array<BitmapButton*, 2> sceneButtons{};  // SingModeBtn, DiscoModeBtn
    std::array<BitmapButton*, 3> copyButtons{};   // LeftBtn, SameBtn, RightBtn
    std::array<BitmapButton*, 6> factoryButtons{};  // SysFactoryBtn, SysFactoryBtn2 ... 6
    // EQ point labels per band family (index = band); the reverb's and the dynamic EQ's own.
    std::array<std::vector<CaptionLabel*>, kBandFamilies> pointLabels;
    std::vector<CaptionLabel*> reverbPointLabels;
    std::vector<CaptionLabel*> dynamicPointLabels;

  private:
    using Plane = std::array<std::array<Control*, kSlotCount>, kGroupCount>;
    static constexpr bool ParamTable_contains(int address) {
        return address >= 0 && address <= 0xFFFF && ParamTable::contains(address);
    }
    static Control* at(const Plane& p, int address) {
        return ParamTable_contains(address) ? p[groupOf(address)][slotOf(address)] : nullptr;
    }
    static void put(Plane& p, int address, Control* c) {
        if (ParamTable_contains(address))
            p[groupOf(address)][slotOf(address)] = c;
    }

    Plane control_{};
    Plane pane_{};
    std::array<std::array<std::array<Control*, 4>, kSlotCount>, kGroupCount> band_{};
};

}  // namespace cantovox
