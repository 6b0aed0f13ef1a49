/*
 * Small lookups that the graph's mouse handling uses in place of reaching into the window
 * directly. Each one resolves a reference or address through ui.registry, ui.model or ui.state and
 * either returns the control, stored value or page state found, or hands it on to SetControlValue
 * or ValueEntry. A negative address means unset, and lookups that find nothing, or a widget of the
 * wrong type, return nullptr or nullopt.
 */
#include "ui/graph_binding.h"

#include <QStackedWidget>

#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/value_entry.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/track_bar.h"

namespace cantovox::graph_binding {

namespace {

constexpr int kOutputFormPage = 3;

}  // namespace

Control* controlOf(const UiContext& ui, const BandControlRef& ref) {
    if (ref.address < 0)
        return nullptr;
    // The value pane and the control plane are separate registries, chosen by the reference's
    // plane.
    return ref.plane == ControlPlane::ValuePane ? ui.registry.pane(ref.address)
                                                : ui.registry.control(ref.address);
}

void writeUserValue(UiContext& ui, const BandControlRef& ref, double raw) {
    if (Control* c = controlOf(ui, ref))
        SetControlValue(ui, c, kStepSet, ValueOrigin::User, raw);
}

std::optional<std::int32_t> storedValue(const UiContext& ui, const BandControlRef& ref) {
    // ParamTable::contains keeps an address outside the table from reaching PageImage.at().
    if (ref.address < 0 || !ParamTable::contains(ref.address))
        return std::nullopt;
    return ui.model.PageImage.at(ref.address);
}

EditBox* editBoxAt(const UiContext& ui, int address) {
    return dynamic_cast<EditBox*>(ui.registry.control(address));
}

bool selectEditBox(UiContext& ui, ValueEntry& entry, int address) {
    EditBox* box = editBoxAt(ui, address);
    if (box == nullptr)
        return false;
    // A disabled box still counts as found: the result is true even though nothing is selected.
    if (box->isEnabled())
        entry.MusFreEdit1Click(box);
    return true;
}

void stepCurrentEdit(ValueEntry& entry, bool up) {
    entry.CommitEditText(up ? kStepUp : kStepDown);
}

int shownFormPage(const UiContext& ui) {
    return ui.w.FormPageItem != nullptr ? ui.w.FormPageItem->currentIndex() : -1;
}

bool outputPageLocked(const UiContext& ui) {
    // Locked only while the output page, at index 3, is on screen and ManualMode is 0.
    return shownFormPage(ui) == kOutputFormPage && ui.model.Selection.ManualMode == 0;
}

bool eqPassShown(const UiContext& ui) {
    return ui.w.EQPassLabel != nullptr && !ui.w.EQPassLabel->isHidden();
}

int selectedBand(const UiContext& ui) {
    // The low byte of CurrentPage is the band family, so 0x0203 gives family 3; a family out of
    // range yields band 0.
    const int family = ui.model.CurrentPage & 0xFF;
    if (family < 0 || family >= kBandFamilies)
        return 0;
    return ui.state.SelectedBand[static_cast<std::size_t>(family)];
}

TrackBar* trackBarAt(const UiContext& ui, int address) {
    return dynamic_cast<TrackBar*>(ui.registry.control(address));
}

}  // namespace cantovox::graph_binding
