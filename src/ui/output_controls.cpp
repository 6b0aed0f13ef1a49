// SetOutputControlsEnabled and the EQ reset rule; LimitNormalVolume.
#include <QScrollBar>

#include "model/group_tables.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/section_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

namespace {
void enable(QWidget* w, bool on) {
    if (w != nullptr)
        w->setEnabled(on);
}
// The widget's own enabled property, whatever its parents are.
bool ownEnabled(const QWidget* w) {
    return w != nullptr && !w->testAttribute(Qt::WA_ForceDisabled);
}
}  // namespace

void SetOutputControlsEnabled(UiContext& ui, int a, int mode) {
    auto& w = ui.w;
    if (mode == 255) {
        const bool e = a != 0;
        for (int s = 0; s < GroupSize[grp::Main]; ++s) {
            const int address = makeAddress(grp::Main, s);
            for (Control* c : {ui.registry.control(address), ui.registry.band(address, 0)}) {
                if (c != nullptr && c->kind() == ControlClass::TrackBar)
                    c->widget()->setEnabled(e);
            }
        }
        for (QWidget* x : std::initializer_list<QWidget*>{
                 w.AutoModeBtn, w.SingModeBtn, w.DiscoModeBtn, w.MainLmuteBtn, w.MainRmuteBtn,
                 w.MainRdelayBar, w.AdvGroupBox6, w.OutLimiteGroup, w.OutLHPGroup, w.AdvGroupBox21,
                 w.MainPanScrollBar})
            enable(x, e);
        if (ui.currentPageGroup() >= 6) {
            enable(w.CopyGrop, e);
            enable(w.EQPassGrop, e);
        }
    }
    if (w.EQResetBtn != nullptr) {
        int passGroup = -1;
        if (w.MusEQAllpassBtn != nullptr && w.MusEQAllpassBtn->tag() >= 0)
            passGroup = groupOf(w.MusEQAllpassBtn->tag());
        const bool bypassed =
            passGroup >= 0 && passGroup < kGroupCount && ui.state.EqPassState[passGroup] != 0;
        w.EQResetBtn->setEnabled(!bypassed && ownEnabled(w.EQPassGrop));
    }
}

void LimitNormalVolume(UiContext& ui, TrackBar* normal, TrackBar* maximum, int kind,
                       ValuePane* pane) {
    if (normal == nullptr || maximum == nullptr)
        return;
    if (kind != 0 && kind != 2)
        return;
    if (maximum->position() < normal->position() && !ui.model.SendSuppressed)
        normal->setPosition(maximum->position());
    if (pane != nullptr) {
        const int shown = kind == 0 ? normal->position() : maximum->position();
        pane->setCaption(QString::fromStdString(formatFixed(shown, 0)));
    }
}

}  // namespace cantovox
