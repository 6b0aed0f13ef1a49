// SetControlValue: clamp a value through the control's codec, show it, store it and (for a
// user's value) send it.
#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/store_ops.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

void SetControlValue(UiContext& ui, Control* c, int step, ValueOrigin origin, double x) {
    if (c == nullptr)
        return;
    // Edit boxes without a codec show through codec 0 (no range, no text); panes of codecs up
    // to 5 (the volume panes) and list boxes without a codec show nothing here.
    const int codec = c->codec() ? codecNumber(*c->codec()) : 0;
    switch (c->kind()) {
        case ControlClass::EditBox:
            break;
        case ControlClass::ValuePane:
            if (codec <= 5)
                return;
            break;
        case ControlClass::ListBox:
            if (!c->codec())
                return;
            break;
        default:
            return;
    }
    ModelContext& m = ui.model;
    const int u = ResolveQSlot(m, c->tag());
    const bool fromStore = origin == ValueOrigin::Store;
    const ClampSource source = fromStore ? ClampSource::FromStore : ClampSource::UserEdit;
    const CodecResult r = ApplyCodec(m, codec, truncateToRaw(x), step, source, u);
    switch (c->kind()) {
        case ControlClass::EditBox:
            static_cast<EditBox*>(c)->setText(QString::fromStdString(r.text));
            break;
        case ControlClass::ValuePane:
            c->setCaption(QString::fromStdString(r.text));
            break;
        case ControlClass::ListBox:
            static_cast<ListBox*>(c)->setItemIndex(r.raw);
            break;
        default:
            break;
    }
    if (c->kind() == ControlClass::EditBox && codec >= 2 && codec <= 5) {
        if (codec == 2) {
            if (auto* e = dynamic_cast<EditBox*>(ui.registry.control(u)))
                ui.state.CurrentEdit = e;
        }
        SelectBand(ui, c, bandFamilyOf(groupOf(u)));
    }
    const std::int32_t v = r.raw;

    TrackBar* bar = dynamic_cast<TrackBar*>(ui.registry.control(u));
    if (bar == nullptr)
        bar = dynamic_cast<TrackBar*>(ui.registry.band(u, 0));
    if (bar != nullptr) {
        m.ProgrammaticMove = true;
        bar->setPosition(v);
        m.ProgrammaticMove = false;
    }
    if (codec <= 4)
        WriteParam(m, u, v);
    if (!fromStore)
        ui.link->sendParam(u, v);
    if ((codec <= 7 || codec == 13 || codec == 19) && !m.Refreshing)
        m.LastEdit = {u, v};
}

}  // namespace cantovox
