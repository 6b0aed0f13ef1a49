// SelectPage: the channel selection of a tab, the captions of the shared pages and the
// visibility of the groups that only some pages show.
#include "model/catalogue.h"
#include "ui/control_binding.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Two-state bitmap buttons keep their state in the hint, so only their caption follows the
// language; every other control takes the other language's text as its hint.
bool hintIsState(const Control* c) {
    switch (c->kind()) {
        case ControlClass::Switch:
        case ControlClass::MuteButton:
        case ControlClass::PhaseButton:
        case ControlClass::ChoiceButton:
            return true;
        default:
            return false;
    }
}

void writeCaptions(UiContext& ui, int pageIndex) {
    const bool chinese = ui.UiLanguage == 1;
    for (const auto& pc : pageCaptions()) {
        if (pc.pageIndex != pageIndex)
            continue;
        Control* c = Control::of(ui.byName.value(qs(pc.control), nullptr));
        if (c == nullptr)
            continue;
        c->setCaption(qs(chinese ? pc.captionZh : pc.captionEn));
        if (!hintIsState(c))
            c->setHint(qs(chinese ? pc.captionEn : pc.captionZh));
    }
}

void setVisible(QWidget* w, bool on) {
    if (w != nullptr)
        w->setVisible(on);
}
void setEnabled(QWidget* w, bool on) {
    if (w != nullptr)
        w->setEnabled(on);
}

}  // namespace

int SelectPage(UiContext& ui, int i) {
    auto& sel = ui.model.Selection;
    int r = ui.model.CurrentPage;
    switch (i) {
        case 0:
            r = 0x0000;
            break;
        case 1:
            r = 0x0108;
            break;
        case 2:
            r = 0x0201;
            sel.MicChannel = grp::Mic1;
            if (sel.MicLinkState != 1)
                sel.MicLinkState = 0;
            break;
        case 3:
            r = 0x0201;
            if (sel.MicLinkState == 1) {
                sel.MicChannel = grp::Mic1;
            } else {
                sel.MicChannel = grp::Mic2;
                sel.MicLinkState = 2;
            }
            break;
        case 4:
            r = (sel.EffectEngine == grp::EchoB ? grp::EchoA : sel.EffectEngine) * 256 + 2;
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            r = 0x0603;
            sel.OutputBase = grp::Main + 2 * (i - 5);
            break;
        case 9:
            r = 0x0F04;
            break;
        default:
            return ui.model.CurrentPage;  // no such tab: nothing changes
    }

    auto& w = ui.w;
    setVisible(w.CopyGrop, i == 2 || i == 3);
    setVisible(w.SingleDiscoGrop, i >= 5 && i <= 8);
    writeCaptions(ui, i);
    const bool stereo = i == 5 || i == 6;
    setVisible(w.MainRmuteBtn, stereo);
    setVisible(w.Label157, stereo);
    setVisible(w.MainRdelayBar, stereo);
    setVisible(w.MainRdelayPane, stereo);
    const bool groupsEnabled = i <= 4 || sel.ManualMode == 1;
    setEnabled(w.CopyGrop, groupsEnabled);
    setEnabled(w.EQPassGrop, groupsEnabled);
    ui.model.CurrentPage = r;
    return r;
}

}  // namespace cantovox
