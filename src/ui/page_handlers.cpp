// The page handlers of the band types, switches, sub-tabs, microphone link and band strips.
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/store_ops.h"
#include "ui/control_binding.h"
#include "ui/page_handlers.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/dynamic_type_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/look.h"
#include "ui/widgets/tab_button.h"

namespace cantovox {

namespace {

// ResetEqGroup's hooks: the reset command through the host, the refresh through the binding.
class BindingHooks : public ModelHooks {
  public:
    explicit BindingHooks(UiContext& ui) : ui_(ui) {}
    void sendParamAndWait(int address, std::int32_t value) override {
        ui_.host->sendParamAndWait(address, value);
    }
    void refreshControls(int pageGroup) override { RefreshControls(ui_, pageGroup); }

  private:
    UiContext& ui_;
};

void reselectAndRefresh(UiContext& ui) {
    ui.model.CurrentPage = SelectPage(ui, ui.model.CurrentPageIndex);
    RefreshControls(ui, ui.currentPageGroup());
}

int familyOfCurrentPage(const UiContext& ui) {
    return ui.model.CurrentPage & 0xFF;
}

void redrawSelectedBand(UiContext& ui) {
    const int f = familyOfCurrentPage(ui);
    const int band = f >= 0 && f < kBandFamilies ? ui.state.SelectedBand[f] : 100;
    ui.drawEqGraph(band, ui.currentPageGroup());
}

}  // namespace

void MusModeBox1Change(UiContext& ui, ListBox* box) {
    if (box != nullptr)
        BandTypeChange(ui, box, box->itemIndex());
}

void BandTypeChange(UiContext& ui, ListBox* box, int type) {
    if (box == nullptr)
        return;
    const int address = box->tag();
    type = std::max(0, type);
    Control* indicator = ui.registry.band(address, 0);
    if (indicator != nullptr && indicator->kind() == ControlClass::DynamicTypeButton) {
        type = std::min(type, 2);
        ControlCommand(ui, ui.registry.band(address, type), op::DynamicType);
    } else if (indicator != nullptr && indicator->kind() == ControlClass::BandTypeLabel) {
        type = std::min(type, 3);
        ControlCommand(ui, ui.registry.band(address, type), op::BandTypeLabel);
    }
    if (ui.model.SendSuppressed)
        return;
    ui.host->sendParam(address, type);
    const bool dynamicTypeBox =
        indicator != nullptr && indicator->kind() == ControlClass::DynamicTypeButton;
    if (!dynamicTypeBox) {
        const int qSlot = address + (type <= 1 ? 3 : 4);
        if (auto* q = dynamic_cast<EditBox*>(ui.registry.control(qSlot))) {
            ui.state.CurrentEdit = q;
            SetControlValue(ui, q, 0, 1, ui.model.PageImage.at(qSlot));
        }
    }
    ui.model.LastEdit = {address, type};
}

void MusPEQtn1Click(UiContext& ui, BandTypeLabel* label) {
    if (label == nullptr)
        return;
    if (auto* box = dynamic_cast<ListBox*>(ui.registry.control(label->tag()))) {
        box->setItemIndex(label->hintNumber().value_or(0));
        MusModeBox1Change(ui, box);
    }
}

void DEQTYpeOffBtn1Click(UiContext& ui, DynamicTypeButton* button) {
    if (button == nullptr || button->band() < 1 || button->band() > 3)
        return;
    const int boxAddress = makeAddress(grp::DynamicEq, 1 + 10 * (button->band() - 1));
    if (auto* box = dynamic_cast<ListBox*>(ui.registry.control(boxAddress))) {
        box->setItemIndex(button->tag());
        MusModeBox1Change(ui, box);
    }
}

void MainHPTypeBoxChange(UiContext& ui, ListBox* box) {
    if (box == nullptr)
        return;
    const int address = box->tag();
    ui.host->sendParam(address, std::max(0, box->itemIndex()));
    // The pseudo-band of the filter: high-pass at BandCount, low-pass at BandCount + 1.
    const int g = groupOf(address);
    const auto f = filterSlotsOf(g);
    const bool highPass = f && slotOf(address) == f->hpType;
    ui.drawEqGraph(bandCountOf(g) + (highPass ? 0 : 1), ui.currentPageGroup());
}

void EchoEffPhaseBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    const int v = ControlCommand(ui, button, op::PhaseToggle);
    ui.host->sendParam(button->tag(), v);
}

void MainLmuteBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    const int v = ControlCommand(ui, button, op::Toggle);
    ui.host->sendParam(button->tag(), v);
}

void MusEQAllpassBtnClick(UiContext& ui) {
    BitmapButton* pass = ui.w.MusEQAllpassBtn;
    if (pass == nullptr || pass->tag() < 0)
        return;  // no EQ pass cell on this page
    const int state = ControlCommand(ui, pass, op::Toggle);
    const int g = groupOf(pass->tag());
    if (g < kGroupCount)
        ui.state.EqPassState[g] = state;
    ui.host->sendParam(pass->tag(), state);
    if (ui.w.EQPassLabel != nullptr)
        ui.w.EQPassLabel->setVisible(state != 0);
    SetOutputControlsEnabled(ui, ui.model.Selection.ManualMode, 0);
}

void EQResetBtnClick(UiContext& ui) {
    BindingHooks hooks(ui);
    ResetEqGroup(ui.model, hooks, ui.currentPageGroup());
    reselectAndRefresh(ui);
    redrawSelectedBand(ui);
}

void AutoModeBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    const int value = ControlCommand(ui, button, op::AutoManual);
    ui.host->sendParam(makeAddress(grp::Music, 85), value);
    ui.model.Selection.ManualMode = value;
    SetOutputControlsEnabled(ui, value, 255);
    if (ui.w.ManulModeBtn != nullptr)
        ui.w.ManulModeBtn->setEnabled(true);
    const bool grey = value == 0 && ui.currentPageGroup() == grp::Main;
    ui.setCurveColour(grey ? look::kCurveGrey : look::kCurveOrange);
    ui.drawEqGraph(100, ui.currentPageGroup());
}

void SingModeBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    const int value = ControlCommand(ui, button, op::SingDisco);
    ui.host->sendParam(makeAddress(grp::Music, 86), value);
    ui.model.Selection.Scene = value;
    reselectAndRefresh(ui);
    redrawSelectedBand(ui);
}

void EchoAToolButtonClick(UiContext& ui, int position) {
    if (position < 0 || position > 2)
        return;
    if (TabButton* b = ui.registry.effectButtons[position]) {
        ControlCommand(ui, b, op::EffectEngine);
    } else {
        static constexpr int kEngines[3] = {grp::EchoA, grp::EchoB, grp::Reverb};
        ui.model.Selection.EffectEngine = kEngines[position];
    }
    ui.state.lastEffectTab = position;
    const bool reverb = position == 2;
    if (ui.w.EffPageControl != nullptr)
        ui.w.EffPageControl->setCurrentIndex(reverb ? 1 : 0);
    ui.model.CurrentPage = reverb ? page::Reverb : page::Echo;
    RefreshControls(ui, ui.currentPageGroup());
    ui.drawEqGraph(100, ui.currentPageGroup());
}

void HintMusBtnClick(UiContext& ui, int position) {
    if (position < 0 || position > 2)
        return;
    if (TabButton* b = ui.registry.hintButtons[position])
        ControlCommand(ui, b, op::HintChannel);
    else
        ui.model.Selection.HintChannel = grp::HintMusic + position;
    ui.model.CurrentPage = page::Hint;
    RefreshControls(ui, grp::HintMusic);
    ui.drawEqGraph(100, grp::HintMusic);
}

int SelectTab(UiContext& ui, int pageIndex) {
    if (pageIndex < 0 || pageIndex > 9)
        return ui.model.CurrentPage;
    int r = 0;
    if (TabButton* tab = ui.registry.pageTabs[pageIndex]) {
        r = ControlCommand(ui, tab, op::PageTab);
    } else {
        ui.model.CurrentPageIndex = pageIndex;
        r = SelectPage(ui, pageIndex);
    }
    ui.model.CurrentPage = r;
    if (ui.w.FormPageItem != nullptr)
        ui.w.FormPageItem->setCurrentIndex(r & 0xFF);
    if (ui.w.MusEQAllpassBtn != nullptr)
        ui.w.MusEQAllpassBtn->setVisible((r & 0xFF) != 8);
    return r;
}

void SameBtnClick(UiContext& ui, int t) {
    if (ui.currentPageGroup() != grp::Mic1 || t < 0 || t > 2)
        return;
    auto& sel = ui.model.Selection;
    if (t != 1 && sel.MicLinkState == 1)
        CopyMicChannel(ui.model);
    sel.MicLinkState = t;
    SelectTab(ui, t == 2 ? 3 : 2);
    const int value = ControlCommand(ui, ui.registry.copyButtons[t], op::CopyButtons);
    ui.host->sendParam(makeAddress(grp::Mic1, 13), t == 1 ? 1 : value);
    if (t == 1)
        CopyMicChannel(ui.model);
    reselectAndRefresh(ui);
    redrawSelectedBand(ui);
}

void MusPanScrollBarChange(UiContext& ui, int strip, int position) {
    QScrollArea* box = strip == 0   ? ui.w.MusScrollBox
                       : strip == 1 ? ui.w.MicScrollBox
                       : strip == 2 ? ui.w.MainScrollBox
                                    : nullptr;
    if (box != nullptr)
        box->horizontalScrollBar()->setValue(position * 65);
}

}  // namespace cantovox
