// The system panel's handlers that the binding needs: the on/off pairs, the volume bars with
// their limits, the input lists, and the unlock panel that covers the window while the box's
// panel lock is on.
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "model/param_address.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/lock_panel.h"
#include "ui/page_handlers.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/image_marker.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

namespace {

constexpr int kFirstLimitSlot = 3;  // 18/0-2 working volumes, 18/3-5 their limits

// The marker's left position over the working bar's track: limit * 1.89 + 53, rounded.
void placeMarker(UiContext& ui, int limitSlot, int limitPosition) {
    ImageMarker* marker = limitSlot == 3   ? ui.w.MicMaxImage
                          : limitSlot == 4 ? ui.w.MusMaxImage
                          : limitSlot == 5 ? ui.w.EffMaxImage
                                           : nullptr;
    if (marker == nullptr)
        return;
    const int left = roundHalfToEven(limitPosition * 1.89 + 53);
    marker->setProperty("designLeft", left);
    // The working bar's track in this window: keep the marker over the limit's position.
    auto* bar = dynamic_cast<TrackBar*>(
        ui.registry.control(makeAddress(grp::SystemVolumes, limitSlot - kFirstLimitSlot)));
    if (bar != nullptr && marker->parentWidget() == bar->parentWidget()) {
        const int span = std::max(1, bar->maximum() - bar->minimum());
        const int track = std::max(1, bar->width() - 10);
        const int x = bar->x() + 5 + track * (limitPosition - bar->minimum()) / span - 5;
        marker->move(x, bar->y() - marker->height() + 2);
    }
}

// What the unlock panel keeps from the user while it is up: the page tabs and the system
// panel with its pages.
void setLockedPartsEnabled(WindowControls& w, bool enabled) {
    for (QWidget* x : {static_cast<QWidget*>(w.FormPageItem), w.AdvPanel1,
                       static_cast<QWidget*>(w.AdvPageControl1)}) {
        if (x != nullptr)
            x->setEnabled(enabled);
    }
}

}  // namespace

void SysMusInputLevelClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    auto& w = ui.w;
    const int tag = button->tag();
    BitmapButton* first = nullptr;
    BitmapButton* second = nullptr;
    if (tag == 0x1E04) {
        first = w.SysPanelBtn1;
        second = w.SysPanelBtn2;
    } else if (tag == 0x1E08) {
        first = w.SysUserBtn;
        second = w.SysManagerBtn;
    } else if (tag == 0x1206) {
        first = w.SysVolRunBtn1;
        second = w.SysVolRunBtn2;
    } else if (tag == 0x0911) {
        first = w.SysRemoteBtn1;
        second = w.SysRemoteBtn2;
    }
    const std::int32_t value = PressSystemPair(button, first, second);
    ui.link->sendParam(tag, value);
    if (tag == 0x1E08 && w.SysUserMangerGrop != nullptr)
        w.SysUserMangerGrop->setEnabled(false);
}

void SysMusNormalVolBarChange(UiContext& ui, TrackBar* bar) {
    if (bar == nullptr || groupOf(bar->tag()) != grp::SystemVolumes)
        return;
    const int slot = slotOf(bar->tag());
    if (slot > 5)
        return;
    const bool working = slot < kFirstLimitSlot;
    auto* pane = dynamic_cast<ValuePane*>(ui.registry.pane(bar->tag()));
    const int prev = pane != nullptr ? pane->lastPosition() : 0;
    const bool suppressed = ui.model.SendSuppressed;

    // A working volume rises by at most one step per change; the move runs this handler
    // again for the new position, which stores and sends it.
    if (working && bar->position() > prev + 1 && !suppressed) {
        bar->setPosition(prev + 1);
        return;
    }
    const int workingSlot = working ? slot : slot - kFirstLimitSlot;
    auto* normal =
        dynamic_cast<TrackBar*>(ui.registry.control(makeAddress(grp::SystemVolumes, workingSlot)));
    auto* limit = dynamic_cast<TrackBar*>(
        ui.registry.control(makeAddress(grp::SystemVolumes, workingSlot + kFirstLimitSlot)));
    if (working && limit != nullptr && bar->position() > limit->position() && !suppressed) {
        bar->setPosition(limit->position());  // runs this handler for the limited position
        return;
    }
    LimitNormalVolume(ui, normal, limit, working ? 0 : 2, pane);
    if (pane != nullptr)
        pane->setLastPosition(bar->position());
    if (limit != nullptr)
        placeMarker(ui, workingSlot + kFirstLimitSlot, limit->position());
    ui.link->sendParam(bar->tag(), bar->position());
}

void SysInputBoxChange(UiContext& ui, ListBox* box) {
    if (box != nullptr)
        ui.link->sendParam(box->tag(), std::max(0, box->itemIndex()));
}

void ShowUnlockPanel(UiContext& ui) {
    ui.link->setFirstConnectionMarker(2);
    SelectTab(ui, tab::Music);
    auto& w = ui.w;
    if (w.AdvPageControl1 != nullptr)
        w.AdvPageControl1->setCurrentIndex(0);
    if (w.FirstCheckGrop != nullptr) {
        w.FirstCheckGrop->show();
        w.FirstCheckGrop->raise();
    }
    if (w.PanelPassWordEdit != nullptr)
        w.PanelPassWordEdit->setFocus();
    setLockedPartsEnabled(w, false);
}

void RzBmpButton4Click(UiContext& ui) {
    auto& w = ui.w;
    if (w.PanelPassWordEdit == nullptr)
        return;
    if (panelPasswordMatches(w.PanelPassWordEdit->text(), ui.link->panelPassword())) {
        if (w.FirstCheckGrop != nullptr)
            w.FirstCheckGrop->hide();
        setLockedPartsEnabled(w, true);
        ui.showMessage(QStringLiteral("解锁成功!"), QStringLiteral("unlocked Success!"));
    }
    w.PanelPassWordEdit->clear();
}

bool unlockPanelVisible(const UiContext& ui) {
    return ui.w.FirstCheckGrop != nullptr && !ui.w.FirstCheckGrop->isHidden();
}

}  // namespace cantovox
