#pragma once
// The state the device link's parts share, for one program instance: the link flags, the
// texts read from the box, the transport in use, the three timers and what the status
// display shows. The send path, the receive parser and the download sequence each keep their
// own counters in their own class and meet here.
//
// Everything is touched on the user-interface thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/device_frame.h"
#include "link/link_observer.h"
#include "link/link_timers.h"
#include "link/transport.h"
#include "model/model_context.h"

namespace cantovox {

// RunLinkAction's actions (the numbers are the program's own).
enum class LinkAction : int {
    None = 0,
    Online = 1,
    Reload = 2,
    ModeSaved = 3,
    Linking = 4,
    Upload = 6,
    DeviceLost = 7,
    LinkFailed = 9,
};

// StepFlag values of the transfer.
namespace step_flag {
inline constexpr std::int32_t Idle = 0;
inline constexpr std::int32_t Acked = 1;     // an AckFrame came
inline constexpr std::int32_t Replied = 2;   // a data frame came
inline constexpr std::int32_t Waiting = 3;   // request sent, waiting for its reply
inline constexpr std::int32_t Waiting2 = 4;  // first time-out passed
inline constexpr std::int32_t Waiting3 = 5;  // second time-out passed; next is LinkFailed
}  // namespace step_flag

inline constexpr std::int32_t kLinkOnline = 2;  // LinkState while online
inline constexpr int kModeNameSlots = 26;       // ModeNames has 26 texts, 6 used

// The hidden serial port list (ComComboBox1): names and the selected entry (-1: none).
struct SerialPortList {
    std::vector<std::string> names;
    int selection = -1;

    // Selects entry i; past the end of the list (or below 0) nothing is selected.
    void select(int i) { selection = i >= 0 && i < static_cast<int>(names.size()) ? i : -1; }
    // The selected entry's text, or "" when nothing is selected.
    std::string text() const {
        return selection >= 0 && selection < static_cast<int>(names.size()) ? names[selection]
                                                                            : std::string();
    }
};

// What the status display shows, kept here so tools and tests can read it back.
struct LinkView {
    LocalText status = link_status::Offline;
    Rgb statusColour = link_colour::Black;
    std::string comLabel;
    int progress = 0;
    bool dialogVisible = false;
    bool linkedLook = false;
    std::string deviceId;
};

class NullLinkObserver final : public LinkObserver {};

struct LinkContext {
    LinkContext(ModelContext& m, TransportSet t, LinkObserver* obs)
        : model(m), transports(t), observer(obs ? obs : &nullObserver) {}
    LinkContext(const LinkContext&) = delete;
    LinkContext& operator=(const LinkContext&) = delete;

    ModelContext& model;
    TransportSet transports;
    LinkObserver* observer;
    LinkTimerListener* timerListener = nullptr;

    // The transport that carries frames now.
    LinkKind linkKind = LinkKind::UsbHid;

    // Link flags.
    std::int32_t LinkState = 0;  // kLinkOnline while online
    std::uint8_t LinkReady = 0;  // 1: the box has acknowledged, a write may go out
    std::int32_t Answered = 0;   // 1: the handshake was answered
    std::int32_t StepFlag = 0;   // see step_flag
    std::uint8_t RetryFlag = 0;  // 1: the last data frame was short or failed its checksum
    LinkAction PendingAction = LinkAction::None;  // run at the next acknowledgement

    // Owned by the download sequence, read by the parser: one past the index of the mode
    // whose name was asked for last (0 outside position 19).
    std::int32_t nameCounter = 0;

    // Texts from the box.
    std::array<std::string, kModeNameSlots> ModeNames{};
    std::string PanelPasswordText;
    std::string SystemPasswordText;

    // USB selection state, kept by the device change: the box is among the HID devices.
    bool hidFound = false;
    bool noDeviceFlag = false;

    SerialPortList serialPorts;

    // 1 after the first Online following a Link action; the control refresh moves it on.
    std::int32_t firstConnectionMarker = 0;

    // Off by default: take the next transfer step and send the next queued write as soon as
    // the reply or acknowledgement arrives; the ticks then serve only as time-outs.
    bool fastMode = false;

    LinkView view;
    std::array<TimerState, kLinkTimerCount> timers{{{false, 1000}, {false, 100}, {false, 20}}};

    void setObserver(LinkObserver* obs) { observer = obs ? obs : &nullObserver; }
    Transport* transport() const { return transports.of(linkKind); }
    bool online() const { return LinkState == kLinkOnline; }

    // --- timers ---
    const TimerState& timer(LinkTimer t) const { return timers[static_cast<int>(t)]; }
    void setTimerEnabled(LinkTimer t, bool on) {
        auto& s = timers[static_cast<int>(t)];
        if (s.enabled == on)
            return;
        s.enabled = on;
        if (timerListener)
            timerListener->timerChanged(t, s);
    }
    void setTimerInterval(LinkTimer t, int ms) {
        auto& s = timers[static_cast<int>(t)];
        if (s.intervalMs == ms)
            return;
        s.intervalMs = ms;
        if (timerListener)
            timerListener->timerChanged(t, s);
    }

    // --- status display ---
    // SetLinkStatus: LinkLabel shows the pair in the current language.
    void SetLinkStatus(const LocalText& status) {
        view.status = status;
        observer->linkStatusChanged(status);
    }
    void setStatusColour(Rgb c) {
        view.statusColour = c;
        observer->linkStatusColourChanged(c);
    }
    void setComLabel(const std::string& text) {
        view.comLabel = text;
        observer->comLabelChanged(text);
    }
    void setProgress(int percent) {
        view.progress = percent;
        observer->progressChanged(percent);
    }
    void setDialogVisible(bool visible) {
        view.dialogVisible = visible;
        observer->statusDialogVisibleChanged(visible);
    }
    void setLinkedLook(bool linked) {
        view.linkedLook = linked;
        observer->linkButtonsLookChanged(linked);
    }

  private:
    NullLinkObserver nullObserver;
};

}  // namespace cantovox
