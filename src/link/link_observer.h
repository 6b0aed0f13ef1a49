#pragma once
// How the device link reports to whatever shows it: the main window, the command-line tool
// or a test. The link never touches widgets; it only calls these.
//
// Every call comes on the user-interface thread. All methods have empty defaults, so an
// observer implements only what it shows.

#include <array>
#include <cstdint>
#include <string>

#include "link/device_frame.h"

namespace cantovox {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

namespace link_colour {
inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb OnlineBlue = 0x003399;    // LinkLabel while online
inline constexpr Rgb LostRed = 0xFF0000;       // LinkLabel after a loss or failure
inline constexpr Rgb LinkedOrange = 0xF39800;  // LinkBtn caption in the linked look
}  // namespace link_colour

// A text in both languages; the observer shows the one of the current language.
struct LocalText {
    const char* chinese;
    const char* english;
};

// The six status pairs of LinkLabel.
namespace link_status {
inline constexpr LocalText Searching{"设备搜索...", "Search..."};
inline constexpr LocalText Linking{"连接中...", "Linking..."};
inline constexpr LocalText Loading{"加载中...", "Loading..."};
inline constexpr LocalText Uploading{"下载数据...", "Download..."};
inline constexpr LocalText Online{"设备已连接", "Online"};
inline constexpr LocalText Offline{"设备未连接", "Off Line"};
}  // namespace link_status

// Message boxes the link asks for: the text and the caption, both in both languages.
struct LinkMessage {
    LocalText text;
    LocalText caption;
};

namespace link_message {
inline constexpr LocalText Caption{"提示", "Confirm"};
inline constexpr LinkMessage DeviceLost{{"已断开连接!", "Off Line!"}, Caption};
inline constexpr LinkMessage LinkFailed{{"连接失败!", "Off Line!"}, Caption};
inline constexpr LinkMessage ModeSaved{{"保存成功!", "Save Success!"}, Caption};
}  // namespace link_message

// ComLabel's text for USB (two leading spaces) and for TCP; over COM it is the port name.
inline constexpr const char* kComLabelUsb = "  USB";
inline constexpr const char* kComLabelNetwork = "Network";

class LinkObserver {
  public:
    virtual ~LinkObserver() = default;

    // SetLinkStatus: LinkLabel shows the pair in the current language (caption) and keeps
    // the other one as its hint. Also copied to the status dialog.
    virtual void linkStatusChanged(const LocalText& /*status*/) {}
    // LinkLabel's text colour.
    virtual void linkStatusColourChanged(Rgb /*colour*/) {}
    // The status dialog: the transport being tried ("  USB", a port name, "Network").
    virtual void comLabelChanged(const std::string& /*text*/) {}
    // The status dialog: progress in percent (position / end * 100, rounded).
    virtual void progressChanged(int /*percent*/) {}
    // The status dialog shown or hidden (asking it to close only hides it).
    virtual void statusDialogVisibleChanged(bool /*visible*/) {}
    // A message box with one OK button, in the current language.
    virtual void showMessage(const LinkMessage& /*message*/) {}
    // Online: refresh every control from the images, re-select the current page and
    // refresh it. The first-connection marker is set before this call.
    virtual void refreshAll() {}
    // The model's refresh of one page group (100: all pages), used by ResetEqGroup.
    virtual void refreshControls(int /*pageGroup*/) {}
    // The link buttons' look: linked (LinkBtn pressed, "断开"/"Unlink" in orange, UnLinkBtn
    // disabled) or unlinked (LinkBtn disabled, "联机"/"link" in black, UnLinkBtn pressed).
    virtual void linkButtonsLookChanged(bool /*linked*/) {}
    // DeviceIDLabel's text: eight upper-case hexadecimal digits.
    virtual void deviceIdChanged(const std::string& /*text*/) {}
    // ModeSaved: SysModeBox is rebuilt as "1-name0" to "6-name5", keeping its selection.
    virtual void modeNamesChanged(const std::array<std::string, wire::kModeCount>& /*names*/) {}
    // A line of the traffic log (HistoryListBox).
    virtual void logLine(const std::string& /*text*/) {}
};

// Passes every report on to the observer set with setTarget (none: the reports are dropped).
// An object that must see some reports on their way derives from it, overrides those and
// calls the relay's own version to pass them on.
class LinkObserverRelay : public LinkObserver {
  public:
    void setTarget(LinkObserver* target) { target_ = target; }

    void linkStatusChanged(const LocalText& status) override {
        if (target_)
            target_->linkStatusChanged(status);
    }
    void linkStatusColourChanged(Rgb colour) override {
        if (target_)
            target_->linkStatusColourChanged(colour);
    }
    void comLabelChanged(const std::string& text) override {
        if (target_)
            target_->comLabelChanged(text);
    }
    void progressChanged(int percent) override {
        if (target_)
            target_->progressChanged(percent);
    }
    void statusDialogVisibleChanged(bool visible) override {
        if (target_)
            target_->statusDialogVisibleChanged(visible);
    }
    void showMessage(const LinkMessage& message) override {
        if (target_)
            target_->showMessage(message);
    }
    void refreshAll() override {
        if (target_)
            target_->refreshAll();
    }
    void refreshControls(int pageGroup) override {
        if (target_)
            target_->refreshControls(pageGroup);
    }
    void linkButtonsLookChanged(bool linked) override {
        if (target_)
            target_->linkButtonsLookChanged(linked);
    }
    void deviceIdChanged(const std::string& text) override {
        if (target_)
            target_->deviceIdChanged(text);
    }
    void modeNamesChanged(const std::array<std::string, wire::kModeCount>& names) override {
        if (target_)
            target_->modeNamesChanged(names);
    }
    void logLine(const std::string& text) override {
        if (target_)
            target_->logLine(text);
    }

  private:
    LinkObserver* target_ = nullptr;
};

}  // namespace cantovox
