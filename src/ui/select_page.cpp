// SelectPage: the channel selection of a tab (SelectTabPage), the captions of the shared
// pages and the visibility of the groups that only some pages show.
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

void writeCaptions(UiContext& ui, TabIndex t) {
    const bool chinese = ui.UiLanguage == 1;
    for (const auto& pc : pageCaptions()) {
        if (pc.pageIndex != t.value)
            continue;
        Control* c = Control::of(ui.byName.value(qs(pc.control), nullptr));
        if (c == nullptr)
            continue;
        c->setCaption(qs(chinese ? pc.captionZh : pc.captionEn).trimmed());
        c->setOtherCaption(qs(chinese ? pc.captionEn : pc.captionZh).trimmed());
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

std::optional<PageAddress> SelectPage(UiContext& ui, TabIndex t) {
    const std::optional<PageAddress> p = SelectTabPage(ui.model.Selection, t);
    if (!p)
        return std::nullopt;  // no such tab: nothing changes

    auto& w = ui.w;
    setVisible(w.CopyGrop, isMicTab(t));
    setVisible(w.SingleDiscoGrop, isOutputTab(t));
    writeCaptions(ui, t);
    const bool stereo = isStereoOutputTab(t);
    setVisible(w.MainRmuteBtn, stereo);
    setVisible(w.Label157, stereo);
    setVisible(w.MainRdelayBar, stereo);
    setVisible(w.MainRdelayPane, stereo);
    // The tabs after the effects follow the automatic mode.
    const bool groupsEnabled = t.value <= tab::Effect.value || ui.model.Selection.ManualMode == 1;
    setEnabled(w.CopyGrop, groupsEnabled);
    setEnabled(w.EQPassGrop, groupsEnabled);
    return p;
}

}  // namespace cantovox
