#pragma once
// The page handlers that do more than store and send: band types and their labels, dynamic
// types, crossover types, phase, mute and EQ pass switches, EQ reset, automatic/manual and
// sing/disco, the effect and hint sub-tabs, the microphone link buttons, band strip
// scrolling, and the system page's on/off pairs and volume bars. The handler table
// (handler_table.cpp) connects the controls to them; a refresh runs several of them with
// sending suppressed.

#include <optional>

#include "model/page_selection.h"
#include "ui/ui_context.h"

namespace cantovox {

class ListBox;
class BandTypeLabel;
class DynamicTypeButton;

// Band type box or dynamic type box changed (item index is the type).
void MusModeBox1Change(UiContext& ui, ListBox* box);
// The same for a given type (a refresh passes the stored value, which may lie outside the
// box's items: the type is limited to the indicators there are).
void BandTypeChange(UiContext& ui, ListBox* box, int type);
// Band type label clicked.
void MusPEQtn1Click(UiContext& ui, BandTypeLabel* label);
// Off / below / above of a dynamic EQ band clicked.
void DEQTYpeOffBtn1Click(UiContext& ui, DynamicTypeButton* button);
// High-pass / low-pass type box changed.
void MainHPTypeBoxChange(UiContext& ui, ListBox* box);
// Phase button clicked.
void EchoEffPhaseBtnClick(UiContext& ui, BitmapButton* button);
// Mute button (and any other two-state switch of the registry) clicked.
void MainLmuteBtnClick(UiContext& ui, BitmapButton* button);
// EQ pass button clicked.
void MusEQAllpassBtnClick(UiContext& ui);
// EQ reset button clicked.
void EQResetBtnClick(UiContext& ui);
// AutoModeBtn or ManulModeBtn: the auto/manual handling (also run by every refresh).
void AutoModeBtnClick(UiContext& ui, BitmapButton* button);
// SingModeBtn or DiscoModeBtn.
void SingModeBtnClick(UiContext& ui, BitmapButton* button);
// Effect sub-tab by position: 0 echo A, 1 echo B, 2 reverb.
void EchoAToolButtonClick(UiContext& ui, int position);
// Hint EQ source by position: 0 music, 1 microphone 1, 2 microphone 2.
void HintMusBtnClick(UiContext& ui, int position);
// LeftBtn (0), SameBtn (1), RightBtn (2).
void SameBtnClick(UiContext& ui, int position);
// A band strip scroll bar moved: 0 music, 1 microphone, 2 output.
void MusPanScrollBarChange(UiContext& ui, int strip, int position);

// The tab bar operation: selected look on tab `t`, CurrentPageIndex, SelectPage, CurrentPage
// (written here, once), the FormPageItem page shown and the EQ pass button. Returns the new
// page, nothing for a position that is not a tab. No refresh.
std::optional<PageAddress> SelectTab(UiContext& ui, TabIndex t);
// The current tab's page again (after the selection changed under it): SelectPage and
// CurrentPage. Returns the page.
PageAddress ReselectPage(UiContext& ui);
// The effect sub-tab at `position`: its look, the effect engine and the echo or reverb page of
// EffPageControl. CurrentPage is left to the caller.
void ShowEffectEngine(UiContext& ui, int position);

// System page: the on/off pairs (SysPanelBtn1/2, SysUserBtn/SysManagerBtn, SysVolRunBtn1/2,
// SysRemoteBtn1/2) and the volume bars.
void SysMusInputLevelClick(UiContext& ui, BitmapButton* button);
void SysMusNormalVolBarChange(UiContext& ui, TrackBar* bar);
// Input selection and input level list boxes.
void SysInputBoxChange(UiContext& ui, ListBox* box);

// Unlock panel: shows it and locks the window (music tab selected), or checks the typed
// password and unlocks (RzBmpButton4Click). unlockPanelVisible tells whether it is shown.
void ShowUnlockPanel(UiContext& ui);
void RzBmpButton4Click(UiContext& ui);
bool unlockPanelVisible(const UiContext& ui);

}  // namespace cantovox
