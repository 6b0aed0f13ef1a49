#pragma once
// Control binding: building the registry, switching pages and channels, showing and taking
// values, refreshing pages from the page image, and the stateful button operations.
//
// Every path of a user change ends in SetControlValue(.., ValueOrigin::User, ..) and the host's
// sendParam; a refresh shows stored values with sending suppressed throughout.

#include <cstdint>
#include <optional>

#include "model/page_selection.h"
#include "ui/ui_context.h"

namespace cantovox {

class BandTypeLabel;
class DynamicTypeButton;
class TrackBar;
class ValuePane;

// The output page's mode (music cell 85): the box sets it up by itself, or the user does.
enum class OperatingMode : std::int32_t { Automatic = 0, Manual = 1 };
// The scene (music cell 86).
enum class SceneMode : std::int32_t { Sing = 0, Disco = 1 };

// Fills the registry and its tables from the catalogue, tags every bound control, restyles
// the track bars and sets the start-up values (InitParamDefaults). The window's controls must
// exist (the page builder has run). Called twice at start-up, before ResetEqGroup(kAllGroups).
void BuildControlRegistry(UiContext& ui);

// The page of tab `t`: its channel selection (SelectTabPage), the captions of the shared
// pages and the groups only some tabs show. Returns the tab's page address, nothing for a
// position that is not a tab. CurrentPage is left to the caller, who writes it once.
std::optional<PageAddress> SelectPage(UiContext& ui, TabIndex t);

// Where a value handed to SetControlValue comes from.
enum class ValueOrigin {
    User,   // typed, stepped or dragged: stored and sent
    Store,  // shown from the images (a refresh): nothing is sent
};

// Shows value x on control c through its codec; `step` is kStepSet, kStepUp or kStepDown.
void SetControlValue(UiContext& ui, Control* c, int step, ValueOrigin origin, double x);

// Shows the page image on every control of page group `selector` (kAllGroups: every page
// group). Sends nothing.
void RefreshControls(UiContext& ui, int selector);
// Every page from the store, then the shown page again under the scene and channels the store
// now holds: after a download, an upload or an undo.
void RefreshAllPages(UiContext& ui);

// --- the stateful button operations ------------------------------------------------------

// A two-state switch (mute, EQ pass, any switch of the registry): turns it over and shows it.
// Returns the new state.
bool ToggleSwitch(BitmapButton* button);
// A phase button: turns it over; the sign is drawn from the state. Returns the new state.
bool TogglePhase(BitmapButton* button);
// Automatic or manual pressed: the pressed look on it. Returns the mode it stands for.
OperatingMode PressAutoManual(UiContext& ui, BitmapButton* button);
// Sing or disco pressed: the pressed look on it. Returns the scene it stands for.
SceneMode PressSingDisco(UiContext& ui, BitmapButton* button);
// One of a system on/off pair pressed (`off` writes 0, `on` 1): the pressed look on it.
// Returns the value it writes.
std::int32_t PressSystemPair(BitmapButton* button, BitmapButton* off, BitmapButton* on);
// Left, same or right of the microphone copy buttons pressed. Returns whether it is the
// link (same) button.
bool PressCopyButton(UiContext& ui, BitmapButton* button);
// The link and unlink buttons' looks and LinkBtn's caption for the link state.
void ShowLinkButtons(UiContext& ui, bool linked);
// The band type labels of the band `label` belongs to: `label` active, the others not.
void ShowBandTypeLabel(UiContext& ui, BandTypeLabel* label);
// The off/below/above buttons of a dynamic EQ band: `button` pressed. Returns its type.
int ShowDynamicType(UiContext& ui, DynamicTypeButton* button);
// The effect sub-tab at `position` (0 echo A, 1 echo B, 2 reverb): its look and the effect
// engine. Returns the engine's group.
int SelectEffectEngine(UiContext& ui, int position);
// The hint EQ source at `position` (0 music, 1 microphone 1, 2 microphone 2): its look and
// the hint channel. Returns the channel's group.
int SelectHintChannel(UiContext& ui, int position);
// The band of edit box `edit` in band family `family` becomes the selected band: its point
// label shows, its edit box is framed and the strip scrolls it into view. Nothing while a
// refresh runs. Returns the family's selected band.
int SelectBand(UiContext& ui, Control* edit, int family);

// Enables the output page for manual mode and disables, for automatic mode, every control of
// it that the box then sets by itself; then UpdateEqResetButton.
void SetOutputControlsEnabled(UiContext& ui, OperatingMode mode);
// EQ reset is enabled while the current page's EQ is not bypassed and its group is enabled.
void UpdateEqResetButton(UiContext& ui);
// The EQ pass button shows on every page with an EQ pass cell (not on the dynamic EQ).
void ShowEqPassButton(UiContext& ui);
// The "EQ PASS" label over the graph while the page's EQ is bypassed.
void ShowEqPassLabel(UiContext& ui, bool bypassed);
// The graph's curve colour: grey for the output page in automatic mode, else orange.
void ShowCurveColour(UiContext& ui);

// Keeps a system working volume at or below its maximum. kind 0: the normal bar moved; 2: the
// maximum bar moved; other kinds do nothing.
void LimitNormalVolume(UiContext& ui, TrackBar* normal, TrackBar* maximum, int kind,
                       ValuePane* pane);

// --- change handlers that a refresh runs and the widgets are connected to ---------------

// Track bar change (value-pane bars and EQ gain bars); returns at once while ProgrammaticMove
// is set. Value-pane bars: SetControlValue(pane, kStepSet, User, position), CurrentEdit := none.
// Gain bars: the band's gain edit box becomes CurrentEdit and takes the position.
void TrackBarChange(UiContext& ui, TrackBar* bar);

}  // namespace cantovox
