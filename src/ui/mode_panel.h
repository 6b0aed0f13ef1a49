#pragma once
// The box's six memory modes on the system panel: the mode box SysModeBox ("n-name"), the name
// field PresetModeEdit, "调用设备模式" (SysLoadModeBtn: recall the selected mode),
// "保存设备模式" (SysSaveModeBtn: save the current settings into it under the typed name) and
// the quick-recall buttons SysFactoryBtn to SysFactoryBtn6.
//
// A recall or a save waits for an idle link and then goes out alone: a recall queued behind
// another write would reach the box without starting the reload, and a save sent while
// another write is in flight could take that write's acknowledgement as its own.

#include <QString>
#include <string>

#include "presets/mode_names.h"
#include "ui/view_ports.h"

namespace cantovox {

class DeviceLink;
class MessageCentre;
struct UiContext;

class ModePanel : public ModeListView {
  public:
    static constexpr int kModeCount = 6;

    ModePanel(UiContext& ui, DeviceLink& link, MessageCentre& messages);

    // SysModeBoxChange: PresetModeEdit takes the selected item's name; SysSaveModeBtn is
    // enabled.
    void modeBoxChanged(int index) override;
    // SysLoadModeBtnClick from SysLoadModeBtn: ask, then recall the selected mode; the box's
    // acknowledgement reloads everything.
    void SysLoadModeBtnClick();
    // SysLoadModeBtnClick from SysSaveModeBtn: check the name, ask, then save.
    void SysSaveModeBtnClick();
    // SysFactoryBtnClick: only while online; selects mode `tag` and recalls it as
    // SysLoadModeBtn does.
    void SysFactoryBtnClick(int tag);

  private:
    UiContext& ui_;
    DeviceLink& link_;
    MessageCentre& messages_;
};

}  // namespace cantovox
