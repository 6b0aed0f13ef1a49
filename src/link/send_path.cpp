/*
 * Sends writes to the box one at a time. SendParam stores the value, then sends it at once when
 * the link is ready and nothing waits, or queues it. tick(), every 20 ms, counts idle ticks, runs
 * a recall or save action once acknowledged, sends at most one queued write, and sends
 * keep-alives, declaring the device lost after too many misses. LinkReady is the shared flag: it
 * is cleared when a frame leaves and set by the receive side on an acknowledgement.
 */
#include "link/send_path.h"

#include "link/download_sequence.h"
#include "model/addressing.h"
#include "model/store_ops.h"

namespace cantovox {

SendOutcome SendPath::SendParam(int pageAddress, std::int32_t value) {
    WriteParam(ctx_.model, pageAddress, value);
    if (ctx_.model.SendSuppressed)
        return SendOutcome::StoredOnly;
    if (!ctx_.online())
        return SendOutcome::StoredOnly;
    const int d = ToDeviceAddress(ctx_.model.Selection, pageAddress);
    idle_ = 0;
    // A write leaves at once only when the box acknowledged the last frame and no earlier write
    // waits, so writes keep their order.
    if (!(ctx_.LinkReady && queue_.empty())) {
        queue_.push(d, value);
        return SendOutcome::Queued;
    }
    ctx_.StepFlag = step_flag::Idle;
    if (d == wire::AddrModeRecall) {
        // A mode recall: the box's acknowledgement starts a full reload.
        ctx_.SetLinkStatus(link_status::Loading);
        ctx_.LinkState = 0;
        miss_ = 0;
        ctx_.PendingAction = LinkAction::Reload;
    } else if (d == wire::AddrModeSave) {
        ctx_.PendingAction = LinkAction::ModeSaved;
    } else {
        ctx_.PendingAction = LinkAction::None;
    }
    queue_.restart();
    queue_.push(d, value);
    queue_.pop();
    // LinkReady is cleared before the frame leaves, so a reply that a transport delivers
    // from inside the write is not lost.
    ctx_.LinkReady = 0;
    sender_.SendValueFrame(wire::KindWrite, static_cast<std::uint16_t>(d),
                           static_cast<std::uint16_t>(value));
    return SendOutcome::SentNow;
}

SendOutcome SendPath::SendParamAndWait(int pageAddress, std::int32_t value) {
    const SendOutcome outcome = SendParam(pageAddress, value);
    // Clears LinkReady again in case the write itself delivered an acknowledgement, so queued
    // writes wait for the box.
    if (outcome == SendOutcome::SentNow)
        ctx_.LinkReady = 0;
    return outcome;
}

void SendPath::sendQueuedFrame() {
    // Sending counts as traffic: misses and the idle count start over.
    miss_ = 0;
    idle_ = 0;
    const int i = queue_.pop();
    ctx_.LinkReady = 0;
    sender_.SendValueFrame(wire::KindWrite, static_cast<std::uint16_t>(queue_.addressAt(i)),
                           static_cast<std::uint16_t>(queue_.valueAt(i)));
}

void SendPath::tick() {
    // 1. Count idle ticks (0 to 51).
    if (idle_ <= kIdleSecond) {
        // About one second (50 ticks) without traffic brings idle_ to kIdleSecond; the checks
        // below reset it to 0 when they act.
        ++idle_;
    } else {
        idle_ = kIdleSecond;
    }

    // 2. The action a mode recall or save left for its acknowledgement.
    if (ctx_.LinkReady && ctx_.PendingAction != LinkAction::None) {
        runPendingAction();
    } else if (ctx_.PendingAction != LinkAction::None && idle_ == kIdleSecond) {
        idle_ = 0;
        ++miss_;
        if (miss_ > kPendingGiveUp)
            declareLost();
    }

    // 3. At most one queued write per tick.
    if (ctx_.LinkReady && !queue_.empty())
        sendQueuedFrame();

    // 4. Keep-alive while online and idle for a second.
    if (ctx_.online() && idle_ == kIdleSecond) {
        idle_ = 0;
        ++miss_;
        // Not ready: with nothing queued, the keep-alive is repeated on every second miss.
        // Example: miss 1 nothing, 2 send, 3 nothing, 4 send, and miss 5 exceeds kKeepAliveGiveUp.
        if (ctx_.LinkReady) {
            ctx_.LinkReady = 0;
            miss_ = 0;
            sender_.SendSystemCommand(wire::CmdKeepAlive);
        } else if (miss_ % 2 == 0 && queue_.empty()) {
            sender_.SendSystemCommand(wire::CmdKeepAlive);
        }
        if (miss_ > kKeepAliveGiveUp)
            declareLost();
    }
}

void SendPath::runPendingAction() {
    const LinkAction action = ctx_.PendingAction;
    // Cleared before the sequence runs it, so each pending action runs once.
    ctx_.PendingAction = LinkAction::None;
    if (seq_)
        seq_->RunLinkAction(action);
    miss_ = 0;
    idle_ = 0;
}

void SendPath::declareLost() {
    miss_ = 0;
    ctx_.setTimerEnabled(LinkTimer::Hold, false);
    if (seq_)
        seq_->RunLinkAction(LinkAction::DeviceLost);
}

bool SendPath::canDrainNow() const {
    return ctx_.LinkReady && (ctx_.PendingAction != LinkAction::None || !queue_.empty());
}

bool SendPath::drainNow() {
    if (!canDrainNow())
        return false;
    // Same order as tick(): the pending action first, then one queued frame if LinkReady still
    // holds.
    if (ctx_.PendingAction != LinkAction::None)
        runPendingAction();
    if (ctx_.LinkReady && !queue_.empty())
        sendQueuedFrame();
    return true;
}

}  // namespace cantovox
