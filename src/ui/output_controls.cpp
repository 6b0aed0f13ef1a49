// The output page in automatic and manual mode, the EQ pass and reset buttons, the curve
// colour; LimitNormalVolume.
#include <QScrollBar>

#include "model/group_tables.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/look.h"
#include "ui/widgets/section_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

namespace {
// Does nothing when the widget is null.
void enable(QWidget* w, bool on) {
    if (w != nullptr)
        w->setEnabled(on);
}
// The widget's own enabled property, whatever its parents are.
bool ownEnabled(const QWidget* w) {
    // WA_ForceDisabled is set only by setEnabled(false) on the widget itself. isEnabled would also
    // turn false under a disabled parent.
    return w != nullptr && !w->testAttribute(Qt::WA_ForceDisabled);
}
}  // namespace

void SetOutputControlsEnabled(UiContext& ui, OperatingMode mode) {
    auto& w = ui.w;
    // Only Manual mode enables input; every other mode disables these controls.
    const bool e = mode == OperatingMode::Manual;
    for (int s = 0; s < GroupSize[grp::Main]; ++s) {
        const int address = makeAddress(grp::Main, s);
        // For each slot of the Main group, the control at the address and its band 0 control are
        // switched, but only when they are track bars.
        for (Control* c : {ui.registry.control(address), ui.registry.band(address, 0)}) {
            if (c != nullptr && c->kind() == ControlClass::TrackBar)
                c->widget()->setEnabled(e);
        }
    }
    // Every section of the output page: the box sets levels, delays, limiter, crossover and
    // EQ by itself in automatic mode, so none of them takes input then.
    for (QWidget* x : std::initializer_list<QWidget*>{
             w.AutoModeBtn, w.SingModeBtn, w.DiscoModeBtn, w.MainLmuteBtn, w.MainRmuteBtn,
             w.MainRdelayBar, w.AdvGroupBox6, w.OutDelayGroup, w.OutLimiteGroup, w.OutLHPGroup,
             w.AdvGroupBox21, w.MainPanScrollBar})
        enable(x, e);
    // The copy and EQ pass groups change only while the current page belongs to Main or a later
    // group. On earlier pages they keep their state.
    if (ui.currentPageGroup() >= grp::Main) {
        enable(w.CopyGrop, e);
        enable(w.EQPassGrop, e);
    }
    UpdateEqResetButton(ui);
}

void UpdateEqResetButton(UiContext& ui) {
    auto& w = ui.w;
    if (w.EQResetBtn == nullptr)
        return;
    // The EQ pass button's tag gives the group. A negative tag leaves -1, which counts as not
    // bypassed.
    int passGroup = -1;
    if (w.MusEQAllpassBtn != nullptr && w.MusEQAllpassBtn->tag() >= 0)
        passGroup = groupOf(w.MusEQAllpassBtn->tag());
    const bool bypassed =
        passGroup >= 0 && passGroup < kGroupCount && ui.state.EqPassState[passGroup] != 0;
    // Reset is enabled only when the group is not bypassed and EQPassGrop is itself enabled. On a
    // Main page in automatic mode it is therefore off.
    w.EQResetBtn->setEnabled(!bypassed && ownEnabled(w.EQPassGrop));
}

void ShowEqPassButton(UiContext& ui) {
    if (ui.w.MusEQAllpassBtn != nullptr)
        ui.w.MusEQAllpassBtn->setVisible(ui.currentPageGroup() != grp::DynamicEq);
}

void ShowEqPassLabel(UiContext& ui, bool bypassed) {
    if (ui.w.EQPassLabel != nullptr)
        ui.w.EQPassLabel->setVisible(bypassed);
}

void ShowCurveColour(UiContext& ui) {
    // The curve is grey only for automatic mode on a Main page; every other case is orange.
    const bool grey = ui.model.Selection.ManualMode == 0 && ui.currentPageGroup() == grp::Main;
    ui.setCurveColour(grey ? look::kCurveGrey : look::kCurveOrange);
}

void LimitNormalVolume(UiContext& ui, TrackBar* normal, TrackBar* maximum, int kind,
                       ValuePane* pane) {
    if (normal == nullptr || maximum == nullptr)
        return;
    // Only kinds 0 and 2 are handled; any other kind changes nothing.
    if (kind != 0 && kind != 2)
        return;
    // Example: with the maximum at 10 and normal at 15, normal drops to 10, unless sending is
    // suppressed. The pane then shows normal for kind 0 and the maximum for kind 2.
    if (maximum->position() < normal->position() && !ui.model.SendSuppressed)
        normal->setPosition(maximum->position());
    if (pane != nullptr) {
        const int shown = kind == 0 ? normal->position() : maximum->position();
        pane->setCaption(QString::fromStdString(formatFixed(shown, 0)));
    }
}

}  // namespace cantovox
