// RefreshControls: every control of a page group (or of all) shows the page image. Sending is
// suppressed throughout, so the click and change handlers that run here store but never send.
#include "eq/graph_bands.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/store_ops.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/mode_panel.h"
#include "ui/page_handlers.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/track_bar.h"

namespace cantovox {

namespace {

void showBar(UiContext& ui, TrackBar* bar, int g, std::int32_t v) {
    bar->setPosition(v);
    if (g == grp::Main)
        TrackBarChange(ui, bar);  // rewrites the output panes even when the position stayed
}

void showButton(UiContext& ui, BitmapButton* b, std::int32_t v) {
    if (b == ui.w.MusEQAllpassBtn)
        return;  // the EQ pass button is re-pointed below
    // The click handlers turn the state over: start from the other one.
    b->setOn(v == 0);
    if (b->kind() == ControlClass::PhaseButton)
        EchoEffPhaseBtnClick(ui, b);
    else
        MainLmuteBtnClick(ui, b);
}

void showList(UiContext& ui, ListBox* box, int address, std::int32_t v) {
    box->setItemIndex(v);
    const Control* b0 = ui.registry.band(address, 0);
    if (b0 != nullptr && (b0->kind() == ControlClass::BandTypeLabel ||
                          b0->kind() == ControlClass::DynamicTypeButton))
        BandTypeChange(ui, box, v);
}

void showGroup(UiContext& ui, int g) {
    for (int s = 0; s < GroupSize[g]; ++s) {
        const int a = makeAddress(g, s);
        Control* c = ui.registry.control(a);
        if (c == nullptr)
            continue;
        const std::int32_t v = ui.model.PageImage.at(a);
        switch (c->kind()) {
            case ControlClass::TrackBar:
                showBar(ui, static_cast<TrackBar*>(c), g, v);
                break;
            case ControlClass::Switch:
            case ControlClass::MuteButton:
            case ControlClass::PhaseButton:
                showButton(ui, static_cast<BitmapButton*>(c), v);
                break;
            case ControlClass::ListBox:
                showList(ui, static_cast<ListBox*>(c), a, v);
                break;
            case ControlClass::EditBox:
                SetControlValue(ui, c, kStepSet, ValueOrigin::Store, v);
                break;
            default:
                break;
        }
    }
}

void showEqPass(UiContext& ui) {
    BitmapButton* pass = ui.w.MusEQAllpassBtn;
    if (pass == nullptr)
        return;
    const int g = ui.currentPageGroup();
    const int slot = eqPassSlot(g);
    // The dynamic EQ has no EQ pass cell: the button shows released there and has no address.
    pass->setTag(slot < 0 ? -1 : makeAddress(g, slot));
    pass->setOn(!(slot >= 0 && ui.model.PageImage.at(g, slot) != 0));
    const bool bypassed = ToggleSwitch(pass);
    if (g >= 0 && g < kGroupCount)
        ui.state.EqPassState[g] = bypassed ? 1 : 0;
    ShowEqPassLabel(ui, bypassed);
}

// The quick-recall button of the current mode shows pressed.
void showFactoryButtons(UiContext& ui, std::int32_t current) {
    for (int i = 0; i < 6; ++i) {
        if (BitmapButton* b = ui.registry.factoryButtons[i])
            b->setPressedLook(i == current);
    }
}

// The mode panel. A refresh of every page (after a download, a recall, an upload) shows the
// box's modes and selects the current one; a page change leaves the user's choice and the
// typed name alone, unless the names themselves changed.
void showModes(UiContext& ui, bool allPages) {
    const std::int32_t m = ui.model.ParamStore.at(grp::System, 2);
    if (ListBox* box = ui.w.SysModeBox) {
        QStringList items;
        for (int n = 1; n <= 6; ++n)
            items << modeItemText(n, ui.link->modeName(n - 1));
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        if (!allPages && shown == items) {
            showFactoryButtons(ui, m);
            return;
        }
        box->setItems(items);
        box->setItemIndex(m);
        ui.modeBoxChanged(box->itemIndex());
    }
    if (ui.w.SysSaveModeBtn != nullptr)
        ui.w.SysSaveModeBtn->setEnabled(true);
    showFactoryButtons(ui, m);
}

}  // namespace

void RefreshControls(UiContext& ui, int sel) {
    ModelContext& m = ui.model;
    auto& cs = m.Selection;
    auto& w = ui.w;
    m.Refreshing = true;
    m.SendSuppressed = true;

    SyncPageImage(m);
    cs.Scene = m.ParamStore.at(grp::Music, 86);
    if (cs.Scene >= 2 || cs.Scene < 0)
        cs.Scene = 0;

    for (int g : kPageGroups) {
        if (g == sel || sel == kAllGroups)
            showGroup(ui, g);
    }

    if (m.PageImage.at(grp::Mic1, 13) == 1)
        cs.MicLinkState = 1;
    else if (cs.MicLinkState == 1)
        cs.MicLinkState = 0;
    cs.ManualMode = m.PageImage.at(grp::Music, 85) != 0 ? 1 : 0;

    if (ui.currentPageGroup() == grp::Mic1 && cs.MicLinkState >= 0 && cs.MicLinkState <= 2)
        PressCopyButton(ui, ui.registry.copyButtons[cs.MicLinkState]);

    showEqPass(ui);

    AutoModeBtnClick(ui, cs.ManualMode == 1 ? w.ManulModeBtn : w.AutoModeBtn);
    PressSingDisco(ui, ui.registry.sceneButtons[cs.Scene]);

    if (auto* b = m.PageImage.at(grp::System, 4) == 0 ? w.SysPanelBtn1 : w.SysPanelBtn2)
        SysMusInputLevelClick(ui, b);
    if (auto* b = m.PageImage.at(grp::SystemVolumes, 6) == 0 ? w.SysVolRunBtn1 : w.SysVolRunBtn2)
        SysMusInputLevelClick(ui, b);

    showModes(ui, sel == kAllGroups);

    m.Refreshing = false;
    ui.drawEqGraph(kAllBands, ui.currentPageGroup());
    m.SendSuppressed = false;

    if (ui.link->firstConnectionMarker() == 1 && m.PageImage.at(grp::System, 4) == 1)
        ShowUnlockPanel(ui);
}

void RefreshAllPages(UiContext& ui) {
    RefreshControls(ui, kAllGroups);
    RefreshControls(ui, ReselectPage(ui).group());
}

}  // namespace cantovox
