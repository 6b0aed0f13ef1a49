#pragma once
// DeviceLink: the device link of one program instance. It owns the link state, the frame
// sender, the send path, the receive parser and the download sequence, takes the bytes the
// transports receive, and serves the parameter model's hooks.
//
// Driving it: whoever owns the timers calls searchTick(), transferTick() and holdTick()
// while the matching timer in timers() is enabled (QtLinkTimers does that in the program;
// tests and tools call them in loops). Nothing here sleeps or reads the clock.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/download_sequence.h"
#include "link/frame_sender.h"
#include "link/link_context.h"
#include "link/receive_parser.h"
#include "link/send_path.h"
#include "link/transport.h"
#include "model/model_hooks.h"

namespace cantovox {

class DeviceLink final : public LinkReceiver, public ModelHooks {
  public:
    // The transports are not owned; each gets this link as its receiver.
    DeviceLink(ModelContext& model, TransportSet transports, LinkObserver* observer = nullptr);
    ~DeviceLink() override;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // --- user actions ---
    void LinkBtnClick(LinkButton sender) {
        seq_.LinkBtnClick(sender);
        checkIdleActions();
    }
    void mainWindowClosing() { seq_.mainWindowClosing(); }
    void hidDeviceChanged(bool boxFound) { seq_.hidDeviceChanged(boxFound); }
    void RunLinkAction(LinkAction action) { seq_.RunLinkAction(action); }
    // Starts an upload of groups 0 to 17 (after a preset was loaded); only while online.
    void upload() { seq_.RunLinkAction(LinkAction::Upload); }

    // --- sending ---
    SendOutcome SendParam(int pageAddress, std::int32_t value) {
        return send_.SendParam(pageAddress, value);
    }
    SendOutcome SendParamAndWait(int pageAddress, std::int32_t value) {
        return send_.SendParamAndWait(pageAddress, value);
    }
    void SendTextCommand(std::uint16_t address, std::string_view text) {
        sender_.SendTextCommand(address, text);
    }
    void SendSystemCommand(std::uint8_t code) { sender_.SendSystemCommand(code); }
    // Saving memory mode `index` under `name`: the name goes into ModeNames at once, the
    // save frame goes out, and the box's acknowledgement runs ModeSaved. Meanwhile the link
    // is not online ("保存中..." / "Saving...").
    void saveMode(int index, std::string_view name);

    // --- waiting for an idle link ---
    // Idle: online, the last frame acknowledged, nothing queued, no recall or save pending.
    bool idle() const;
    // Busy: online but not idle, or a recall, save, download or upload under way; the link
    // will come back online by itself (or give up and report the loss).
    bool busy() const;
    // Runs `action` once the link is idle, with true: at once when it is, else after the
    // acknowledgement or hold tick that makes it so. A recall, a save or an upload started
    // from there goes out alone: no earlier write can still be in flight to lend it an
    // acknowledgement, and no queued write follows it to overwrite what it wrote. When the
    // link is neither idle nor busy (offline, searching), or leaves busy for offline, it runs
    // with false instead. Waiting actions run in the order they came, each once the link is
    // idle again after the one before.
    void whenIdle(std::function<void(bool idle)> action);
    bool waitingForIdle() const { return !idleActions_.empty(); }

    // --- timers ---
    void searchTick() { seq_.searchTick(); }
    void transferTick() { seq_.transferTick(); }
    void holdTick() { send_.tick(); }
    void tick(LinkTimer timer);
    const TimerState& timer(LinkTimer t) const { return ctx_.timer(t); }
    void setTimerListener(LinkTimerListener* listener) { ctx_.timerListener = listener; }

    // --- configuration ---
    // The serial ports the search tries, in order; the first is selected when any.
    void setSerialPorts(std::vector<std::string> names);
    void setFastMode(bool on) { ctx_.fastMode = on; }
    void setObserver(LinkObserver* observer);

    // --- LinkReceiver ---
    void bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) override;
    void serialReadyRead(SerialInput& port, std::size_t count) override;

    // --- ModelHooks ---
    void sendParamAndWait(int address, std::int32_t value) override {
        send_.SendParamAndWait(address, value);
    }
    void refreshControls(int pageGroup) override { ctx_.observer->refreshControls(pageGroup); }

    // --- state ---
    LinkContext& context() { return ctx_; }
    const LinkContext& context() const { return ctx_; }
    FrameSender& sender() { return sender_; }
    SendPath& sendPath() { return send_; }
    ReceiveParser& parser() { return parser_; }
    DownloadSequence& sequence() { return seq_; }
    const DownloadSequence& sequence() const { return seq_; }

  private:
    void afterReceive();
    void takeFastSteps();
    void checkIdleActions();

    LinkContext ctx_;
    FrameSender sender_;
    SendPath send_;
    ReceiveParser parser_;
    DownloadSequence seq_;
    bool inFastStep_ = false;
    std::deque<std::function<void(bool)>> idleActions_;
    bool runningIdleAction_ = false;
};

}  // namespace cantovox
