// The page handlers of the band types, switches, sub-tabs, microphone link and band strips.
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "eq/graph_bands.h"
#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/store_ops.h"
#include "model/value_codec.h"
#include "ui/band_strip_view.h"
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
        ui_.link->sendParamAndWait(address, value);
    }
    // Both hooks only forward: the send goes to ui.link, and the refresh runs RefreshControls for
    // whichever page group ResetEqGroup passes.
    void refreshControls(int pageGroup) override { RefreshControls(ui_, pageGroup); }

  private:
    UiContext& ui_;
};

// The tab's page is selected again first, because the group to refresh is read only after
// ReselectPage has rewritten CurrentPage; refreshing before it would show the old page's group.
void reselectAndRefresh(UiContext& ui) {
    ReselectPage(ui);
    RefreshControls(ui, ui.currentPageGroup());
}

// The band family is the low byte of CurrentPage: a page value of 0x0102 gives family 2.
int familyOfCurrentPage(const UiContext& ui) {
    return ui.model.CurrentPage & 0xFF;
}

// Only the band selected in the current family is redrawn; a family outside 0 to kBandFamilies - 1
// redraws every band (kAllBands).
void redrawSelectedBand(UiContext& ui) {
    const int f = familyOfCurrentPage(ui);
    const int band = f >= 0 && f < kBandFamilies ? ui.state.SelectedBand[f] : kAllBands;
    ui.drawEqGraph(band, ui.currentPageGroup());
}

}  // namespace

void MusModeBox1Change(UiContext& ui, ListBox* box) {
    if (box != nullptr)
        BandTypeChange(ui, box, box->itemIndex());
}

// The indicator at band 0 of the box's address decides the box's kind. Dynamic type buttons limit
// the type to 0..2 and band type labels to 0..3, so a stored value from a refresh stays within the
// indicators there are. A negative type counts as 0. With neither kind of indicator, the type is
// sent without an upper limit.
void BandTypeChange(UiContext& ui, ListBox* box, int type) {
    if (box == nullptr)
        return;
    const int address = box->tag();
    type = std::max(0, type);
    Control* indicator = ui.registry.band(address, 0);
    if (indicator != nullptr && indicator->kind() == ControlClass::DynamicTypeButton) {
        type = std::min(type, 2);
        ShowDynamicType(ui, dynamic_cast<DynamicTypeButton*>(ui.registry.band(address, type)));
    } else if (indicator != nullptr && indicator->kind() == ControlClass::BandTypeLabel) {
        type = std::min(type, 3);
        ShowBandTypeLabel(ui, dynamic_cast<BandTypeLabel*>(ui.registry.band(address, type)));
    }
    // During a refresh sending is suppressed, so only the indicator changes; nothing is sent, and
    // the Q box and LastEdit stay as they were.
    if (ui.model.SendSuppressed)
        return;
    ui.link->sendParam(address, type);
    const bool dynamicTypeBox =
        indicator != nullptr && indicator->kind() == ControlClass::DynamicTypeButton;
    if (!dynamicTypeBox) {
        // For a band type box, the Q value sits at address + 3 for types 0 and 1 and at address +
        // 4 for types 2 and 3: type 2 at address 100 shows slot 104. Showing it from the store
        // also makes it the current edit box.
        const int qSlot = address + (type <= 1 ? 3 : 4);
        if (auto* q = dynamic_cast<EditBox*>(ui.registry.control(qSlot))) {
            ui.state.CurrentEdit = q;
            SetControlValue(ui, q, kStepSet, ValueOrigin::Store, ui.model.PageImage.at(qSlot));
        }
    }
    ui.model.LastEdit = {address, type};
}

// The label's tag is the address of its band type box. The label's own type becomes the box's
// index and goes through the box change, so a label click and a box change take the same path.
void MusPEQtn1Click(UiContext& ui, BandTypeLabel* label) {
    if (label == nullptr)
        return;
    if (auto* box = dynamic_cast<ListBox*>(ui.registry.control(label->tag()))) {
        box->setItemIndex(label->bandType());
        MusModeBox1Change(ui, box);
    }
}

// Band n (1 to 3) of the dynamic EQ has its type box at slot 1 + 10 * (n - 1): band 2 uses slot
// 11. The button's tag is the type it stands for.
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
    ui.link->sendParam(address, std::max(0, box->itemIndex()));
    // The pseudo-band of the filter: high-pass at BandCount, low-pass at BandCount + 1.
    const int g = groupOf(address);
    const auto f = filterSlotsOf(g);
    // A group without filter slots has no high-pass slot to match, so its box always redraws the
    // low-pass pseudo-band.
    const bool highPass = f && slotOf(address) == f->hpType;
    ui.drawEqGraph(bandCountOf(g) + (highPass ? 0 : 1), ui.currentPageGroup());
}

void EchoEffPhaseBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    // The phase state is turned over before it is sent: 1 when inverted, 0 when not.
    const bool inverted = TogglePhase(button);
    ui.link->sendParam(button->tag(), inverted ? 1 : 0);
}

void MainLmuteBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    // Any two-state switch sends its new state as 1 for on and 0 for off, addressed by the
    // button's tag.
    const bool on = ToggleSwitch(button);
    ui.link->sendParam(button->tag(), on ? 1 : 0);
}

void MusEQAllpassBtnClick(UiContext& ui) {
    BitmapButton* pass = ui.w.MusEQAllpassBtn;
    if (pass == nullptr || pass->tag() < 0)
        return;  // no EQ pass cell on this page
    const bool bypassed = ToggleSwitch(pass);
    const int g = groupOf(pass->tag());
    // EqPassState is kept only for groups below kGroupCount; the send, the label and the reset
    // button update happen for any group.
    if (g < kGroupCount)
        ui.state.EqPassState[g] = bypassed ? 1 : 0;
    ui.link->sendParam(pass->tag(), bypassed ? 1 : 0);
    ShowEqPassLabel(ui, bypassed);
    UpdateEqResetButton(ui);
}

// ResetEqGroup writes through the hooks: each reset value goes out with sendParamAndWait, and its
// refresh runs through RefreshControls. Afterwards the page is reselected and the selected band is
// redrawn.
void EQResetBtnClick(UiContext& ui) {
    BindingHooks hooks(ui);
    ResetEqGroup(ui.model, hooks, ui.currentPageGroup());
    reselectAndRefresh(ui);
    redrawSelectedBand(ui);
}

void AutoModeBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    // The mode from PressAutoManual goes to Music slot 85 and into ManualMode; a refresh reads
    // slot 85 back to pick which of the two buttons to pass here.
    const OperatingMode mode = PressAutoManual(ui, button);
    const auto value = static_cast<std::int32_t>(mode);
    ui.link->sendParam(makeAddress(grp::Music, 85), value);
    ui.model.Selection.ManualMode = value;
    SetOutputControlsEnabled(ui, mode);
    if (ui.w.ManulModeBtn != nullptr)
        ui.w.ManulModeBtn->setEnabled(true);
    ShowCurveColour(ui);
    ui.drawEqGraph(kAllBands, ui.currentPageGroup());
}

void SingModeBtnClick(UiContext& ui, BitmapButton* button) {
    if (button == nullptr)
        return;
    // The scene goes to Music slot 86; a refresh reads it back from the store and treats any value
    // outside 0 or 1 as 0.
    const auto value = static_cast<std::int32_t>(PressSingDisco(ui, button));
    ui.link->sendParam(makeAddress(grp::Music, 86), value);
    ui.model.Selection.Scene = value;
    reselectAndRefresh(ui);
    redrawSelectedBand(ui);
}

// Positions 0 and 1 both use the echo page and 2 uses the reverb page. CurrentPage is written
// before the refresh so that currentPageGroup gives the echo or reverb group.
void EchoAToolButtonClick(UiContext& ui, int position) {
    if (position < 0 || position > 2)
        return;
    ShowEffectEngine(ui, position);
    ui.model.CurrentPage = position == 2 ? page::Reverb : page::Echo;
    RefreshControls(ui, ui.currentPageGroup());
    ui.drawEqGraph(kAllBands, ui.currentPageGroup());
}

// Whatever the position, this refresh and redraw the HintMusic group; the position reaches only
// SelectHintChannel.
void HintMusBtnClick(UiContext& ui, int position) {
    if (position < 0 || position > 2)
        return;
    SelectHintChannel(ui, position);
    ui.model.CurrentPage = page::Hint;
    RefreshControls(ui, grp::HintMusic);
    ui.drawEqGraph(kAllBands, grp::HintMusic);
}

// EffPageControl has two pages: index 0 serves both echo positions and index 1 serves reverb,
// while lastEffectTab keeps the position 0 to 2.
void ShowEffectEngine(UiContext& ui, int position) {
    if (position < 0 || position > 2)
        return;
    SelectEffectEngine(ui, position);
    ui.state.lastEffectTab = position;
    if (ui.w.EffPageControl != nullptr)
        ui.w.EffPageControl->setCurrentIndex(position == 2 ? 1 : 0);
}

// The tab looks and CurrentPageIndex change before SelectPage, even when it then finds no page.
// CurrentPage, the shown FormPageItem page and the EQ pass button change only when it succeeds.
std::optional<PageAddress> SelectTab(UiContext& ui, TabIndex t) {
    if (!isValidTab(t))
        return std::nullopt;
    for (std::size_t i = 0; i < ui.registry.pageTabs.size(); ++i) {
        if (TabButton* b = ui.registry.pageTabs[i])
            b->setSelectedLook(static_cast<int>(i) == t.value);
    }
    ui.model.CurrentPageIndex = t.value;
    const std::optional<PageAddress> p = SelectPage(ui, t);
    if (!p)
        return std::nullopt;
    ui.model.CurrentPage = p->value;
    if (ui.w.FormPageItem != nullptr)
        ui.w.FormPageItem->setCurrentIndex(stackIndexOf(*p).value);
    ShowEqPassButton(ui);
    return p;
}

// When SelectPage fails, CurrentPage keeps its old value, and that value is what is returned.
PageAddress ReselectPage(UiContext& ui) {
    if (const auto p = SelectPage(ui, TabIndex{ui.model.CurrentPageIndex}))
        ui.model.CurrentPage = p->value;
    return PageAddress{ui.model.CurrentPage};
}

// This works only on the microphone 1 page. Leaving the linked state 1 for 0 or 2 runs
// CopyMicChannel before the state changes; choosing 1 runs it after the link flag is sent.
// Position 2 shows the microphone 2 tab, and 0 or 1 shows microphone 1. Mic1 slot 13 gets 1 for
// position 1 or when PressCopyButton reports linked.
void SameBtnClick(UiContext& ui, int t) {
    if (ui.currentPageGroup() != grp::Mic1 || t < 0 || t > 2)
        return;
    auto& sel = ui.model.Selection;
    if (t != 1 && sel.MicLinkState == 1)
        CopyMicChannel(ui.model);
    sel.MicLinkState = t;
    SelectTab(ui, t == 2 ? tab::Mic2 : tab::Mic1);
    const bool linked = PressCopyButton(ui, ui.registry.copyButtons[t]);
    ui.link->sendParam(makeAddress(grp::Mic1, 13), t == 1 || linked ? 1 : 0);
    if (t == 1)
        CopyMicChannel(ui.model);
    reselectAndRefresh(ui);
    redrawSelectedBand(ui);
}

// The scroll box moves by whole band columns: position 3 scrolls 3 * kBandColumnWidth pixels. A
// strip index outside bandStrips() or a missing scroll box changes nothing.
void MusPanScrollBarChange(UiContext& ui, int strip, int position) {
    const auto strips = bandStrips();
    if (strip < 0 || strip >= static_cast<int>(strips.size()))
        return;
    if (auto* box = ui.find<QScrollArea>(QLatin1String(strips[strip].scrollBox)))
        box->horizontalScrollBar()->setValue(position * kBandColumnWidth);
}

}  // namespace cantovox
