#pragma once
// Control binding: building the registry, switching pages and channels, showing and taking
// values, refreshing pages from the page image, and the stateful button operations.
//
// Every path of a user change ends in SetControlValue(.., fromStore 0, ..) and the host's
// sendParam; a refresh shows stored values with sending suppressed throughout.

#include <cstdint>

#include "ui/ui_context.h"

namespace cantovox {

class TrackBar;
class ValuePane;

// Fills the registry and its tables from the catalogue, tags every bound control, restyles
// the track bars and sets the start-up values (InitParamDefaults). The window's controls must
// exist (the page builder has run). Called twice at start-up, before ResetEqGroup(100).
void BuildControlRegistry(UiContext& ui);

// Channel selection and captions for tab position i (0 to 9); returns the new CurrentPage.
// The caller stores it as CurrentPage and refreshes its page group.
int SelectPage(UiContext& ui, int pageIndex);

// Shows value x on control c through its codec (stepCode 0, 1 or 11). fromStore 1: a value
// from the store (nothing is sent); 0: a user's value (stored and sent).
void SetControlValue(UiContext& ui, Control* c, int stepCode, int fromStore, double x);

// Shows the page image on every control of page group `selector` (100: every page group).
// Sends nothing.
void RefreshControls(UiContext& ui, int selector);

// Op codes of ControlCommand.
namespace op {
inline constexpr int BandSelectFirst = 0;  // 0 to 7: band selection for BandFamily op
inline constexpr int BandSelectLast = 7;
inline constexpr int PageTab = 10;
inline constexpr int Toggle = 11;
inline constexpr int PhaseToggle = 14;
inline constexpr int AutoManual = 16;
inline constexpr int SingDisco = 17;
inline constexpr int SystemPair = 18;
inline constexpr int CopyButtons = 19;
inline constexpr int LinkButtons = 20;
inline constexpr int BandTypeLabel = 21;
inline constexpr int DynamicType = 23;
inline constexpr int EffectEngine = 24;
inline constexpr int HintChannel = 25;
}  // namespace op

// The stateful button operations and band selection (see op). `pair` names the two buttons
// of a system radio pair for op 18 (ignored otherwise). Returns the op's result, 0 where it
// has none.
int ControlCommand(UiContext& ui, Control* c, int opCode, BitmapButton* pair0 = nullptr,
                   BitmapButton* pair1 = nullptr);

// mode 255: enables or disables the output page for manual or automatic mode; any mode then
// re-evaluates the EQ reset button.
void SetOutputControlsEnabled(UiContext& ui, int enabled, int mode);

// Keeps a system working volume at or below its maximum. kind 0: the normal bar moved; 2: the
// maximum bar moved; other kinds do nothing.
void LimitNormalVolume(UiContext& ui, TrackBar* normal, TrackBar* maximum, int kind,
                       ValuePane* pane);

// --- change handlers that a refresh runs and the widgets are connected to ---------------

// Track bar change (value-pane bars and EQ gain bars); returns at once while ProgrammaticMove
// is set. Value-pane bars: SetControlValue(pane, 0, 0, position), CurrentEdit := none. Gain
// bars: the band's gain edit box becomes CurrentEdit and takes the position.
void TrackBarChange(UiContext& ui, TrackBar* bar);

}  // namespace cantovox
