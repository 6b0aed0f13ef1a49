#pragma once
// Where the EQ graph's mouse handling reaches into the window's control binding: writing a
// dragged value through a control (SetControlValue as a user edit), selecting an edit box,
// stepping CurrentEdit, and reading which page is shown. Every such call of the graph goes
// through here, so the graph follows the binding in one place when the binding changes.

#include "eq/graph_bands.h"
#include "ui/ui_context.h"

namespace cantovox {

class EditBox;
class TrackBar;
class ValueEntry;

namespace graph_binding {

// The control a graph entry's reference names (edit box of the control plane, or the value
// pane of a crossover's frequency bar); nullptr when unset.
Control* controlOf(const UiContext& ui, const BandControlRef& ref);

// SetControlValue(control, step 0, as a user edit, raw): shown, stored, sent, coalesced.
void writeUserValue(UiContext& ui, const BandControlRef& ref, double raw);

// The stored raw value behind a reference (PageImage at its address), or nullopt when unset.
std::optional<std::int32_t> storedValue(const UiContext& ui, const BandControlRef& ref);

// The edit box registered at a page address, or nullptr.
EditBox* editBoxAt(const UiContext& ui, int address);

// Selects an edit box: when enabled, runs the edit boxes' click handler on it (it becomes
// CurrentEdit and takes the focus). Returns whether `address` holds an edit box at all.
bool selectEditBox(UiContext& ui, ValueEntry& entry, int address);

// Commits CurrentEdit one step up or down, as the arrow keys do.
void stepCurrentEdit(ValueEntry& entry, bool up);

// The index of the FormPageItem page on screen (0 music ... 8 dynamic EQ), -1 without one.
int shownFormPage(const UiContext& ui);

// The output page is shown while the outputs follow the automatic mode: nothing on the graph
// may change them.
bool outputPageLocked(const UiContext& ui);

// The "EQ PASS" label over the graph is up (the shown page group's EQ is bypassed).
bool eqPassShown(const UiContext& ui);

// The selected band of the current page's band family (for the value label after a resize).
int selectedBand(const UiContext& ui);

// The track bar registered at a page address, or nullptr.
TrackBar* trackBarAt(const UiContext& ui, int address);

}  // namespace graph_binding
}  // namespace cantovox
