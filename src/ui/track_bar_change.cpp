// The change handling of the track bars that show a parameter through a value pane, and of
// the EQ gain bars. The system volume bars have their own (page_handlers).
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/track_bar.h"

namespace cantovox {

void TrackBarChange(UiContext& ui, TrackBar* bar) {
    if (bar == nullptr || ui.model.ProgrammaticMove)
        return;
    const int a = bar->tag();
    if (ui.registry.control(a) == bar) {
        // A value-pane bar: the pane shows the text, the value is stored and sent.
        SetControlValue(ui, ui.registry.pane(a), kStepSet, ValueOrigin::User, bar->position());
        ui.state.CurrentEdit = nullptr;
        return;
    }
    if (ui.registry.band(a, 0) == bar) {
        // An EQ gain bar: the band's gain edit box follows.
        if (auto* edit = dynamic_cast<EditBox*>(ui.registry.control(a))) {
            ui.state.CurrentEdit = edit;
            SetControlValue(ui, edit, kStepSet, ValueOrigin::User, bar->position());
        }
    }
}

}  // namespace cantovox
