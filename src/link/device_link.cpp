#include "link/device_link.h"

#include <utility>

namespace cantovox {

namespace {
constexpr LocalText kSaving{"保存中...", "Saving..."};
}

DeviceLink::DeviceLink(ModelContext& model, TransportSet transports, LinkObserver* observer)
    : ctx_(model, transports, observer),
      sender_(ctx_),
      send_(ctx_, sender_),
      parser_(ctx_),
      seq_(ctx_, sender_, send_, parser_) {
    send_.setDownloadSequence(&seq_);
    parser_.setReplyMatcher(&seq_);
    for (Transport* t : {transports.usb, transports.com, transports.tcp}) {
        if (t)
            t->setReceiver(this);
    }
}

DeviceLink::~DeviceLink() {
    for (Transport* t : {ctx_.transports.usb, ctx_.transports.com, ctx_.transports.tcp}) {
        if (t && t->receiver() == this)
            t->setReceiver(nullptr);
    }
}

void DeviceLink::setObserver(LinkObserver* observer) {
    ctx_.setObserver(observer);
}

void DeviceLink::setSerialPorts(std::vector<std::string> names) {
    ctx_.serialPorts.names = std::move(names);
    ctx_.serialPorts.select(0);
}

void DeviceLink::saveMode(int index, std::string_view name) {
    if (index >= 0 && index < kModeNameSlots) {
        ctx_.ModeNames[index] = toBoxText(name);
    }
    ctx_.PendingAction = LinkAction::ModeSaved;
    ctx_.SetLinkStatus(kSaving);
    ctx_.LinkState = 0;
    send_.clearMiss();
    // Wait for this frame's own acknowledgement: an earlier one still in LinkReady would
    // report the save as done before the box has it.
    ctx_.LinkReady = 0;
    sender_.SendModeSave(index, name);
}

bool DeviceLink::idle() const {
    return ctx_.online() && ctx_.LinkReady == 1 && send_.queue().empty() &&
           ctx_.PendingAction == LinkAction::None;
}

bool DeviceLink::busy() const {
    if (ctx_.online())
        return !idle();
    // Not online: a recall or save waits for its acknowledgement while the hold timer runs,
    // a transfer while the transfer timer runs.
    return (ctx_.PendingAction != LinkAction::None && ctx_.timer(LinkTimer::Hold).enabled) ||
           ctx_.timer(LinkTimer::Transfer).enabled;
}

void DeviceLink::whenIdle(std::function<void(bool idle)> action) {
    idleActions_.push_back(std::move(action));
    checkIdleActions();
}

void DeviceLink::checkIdleActions() {
    // An action may send, and a reply delivered from inside that write comes back here: the
    // outer loop goes on once it returns.
    if (runningIdleAction_)
        return;
    runningIdleAction_ = true;
    while (!idleActions_.empty()) {
        const bool nowIdle = idle();
        if (!nowIdle && busy())
            break;
        const std::function<void(bool)> action = std::move(idleActions_.front());
        idleActions_.pop_front();
        action(nowIdle);
    }
    runningIdleAction_ = false;
}

void DeviceLink::tick(LinkTimer timer) {
    switch (timer) {
        case LinkTimer::Search:
            seq_.searchTick();
            break;
        case LinkTimer::Transfer:
            seq_.transferTick();
            break;
        case LinkTimer::Hold:
            send_.tick();
            break;
    }
    checkIdleActions();
}

void DeviceLink::bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) {
    // A TCP read only counts while TCP is the link in use; HID reports always do (the HID
    // transport passes only the selected device's reports).
    if (kind == LinkKind::Tcp && ctx_.linkKind != LinkKind::Tcp)
        return;
    if (kind == LinkKind::Com)
        return;  // serial bytes arrive through serialReadyRead
    if (kind == LinkKind::Tcp)
        parser_.tcpReceived(bytes);  // a byte stream: frames may be split or merged
    else
        parser_.ParseFrame(kind, bytes);
    afterReceive();
}

void DeviceLink::serialReadyRead(SerialInput& port, std::size_t count) {
    parser_.serialReceived(port, count);
    afterReceive();
}

void DeviceLink::afterReceive() {
    takeFastSteps();
    checkIdleActions();
}

void DeviceLink::takeFastSteps() {
    if (!ctx_.fastMode || inFastStep_)
        return;
    // A transport may deliver a reply from inside a write; the loop then takes the step
    // that reply allows instead of recursing.
    inFastStep_ = true;
    for (;;) {
        bool acted = seq_.stepNow();
        if (ctx_.timer(LinkTimer::Hold).enabled)
            acted = send_.drainNow() || acted;
        if (!acted)
            break;
    }
    inFastStep_ = false;
}

}  // namespace cantovox
