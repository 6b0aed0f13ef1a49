#include "link/download_sequence.h"

#include <algorithm>
#include <cmath>

#include "link/receive_parser.h"
#include "link/send_path.h"
#include "model/group_tables.h"

namespace cantovox {

namespace {
constexpr int kFirstRetryTicks = 10;   // repeat after more than 10 ticks
constexpr int kSecondRetryTicks = 20;  // and again after more than 20 further ticks
constexpr int kGiveUpTicks = 100;      // then LinkFailed after 100 more
constexpr int kUsbHandshakes = 10;     // the tenth USB search tick moves on to COM
constexpr int kTcpAttempts = 3;        // TCP search ticks before LinkFailed
constexpr int kNamePosition = 19;
constexpr int kFirstSystemPosition = 20;  // 0x1E01 to 0x1E05: sub-codes 1 to 5
constexpr int kLastSystemSub = 5;
}  // namespace

DownloadSequence::DownloadSequence(LinkContext& ctx, FrameSender& sender, SendPath& sendPath,
                                   ReceiveParser& parser)
    : ctx_(ctx), sender_(sender), sendPath_(sendPath), parser_(parser) {
    for (int g = 0; g < static_cast<int>(chunkMax_.size()); ++g) {
        chunkMax_[g] = groupSizeOf(g) / wire::BlockChunk;
    }
}

int DownloadSequence::progressPercent() const {
    if (end_ <= 0)
        return 0;
    const double p = std::nearbyint(100.0 * position_ / end_);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

void DownloadSequence::showDialogState(bool visible) {
    ctx_.setProgress(progressPercent());
    ctx_.setDialogVisible(visible);
}

void DownloadSequence::tcpConnect() {
    parser_.tcpRx().reset();  // a new connection: no half frame from the last one
    if (Transport* t = ctx_.transports.tcp)
        t->open();
}

// --- link buttons and the device change ----------------------------------------------------

void DownloadSequence::LinkBtnClick(LinkButton sender) {
    if (sender == LinkButton::Link && !ctx_.online()) {
        ctx_.Answered = 0;
        tries_ = 0;
        ctx_.firstConnectionMarker = 0;
        ctx_.model.SendSuppressed = false;
        parser_.comRx().reset();
        parser_.tcpRx().reset();
        if (ctx_.hidFound) {
            ctx_.linkKind = LinkKind::UsbHid;
        } else if (ctx_.serialPorts.selection < 0) {
            ctx_.linkKind = LinkKind::Tcp;
        } else {
            ctx_.serialPorts.select(0);
            ctx_.linkKind = LinkKind::Com;
        }
        ctx_.setTimerEnabled(LinkTimer::Search, true);
        ctx_.setLinkedLook(true);
        ctx_.setTimerEnabled(LinkTimer::Transfer, false);
        ctx_.setTimerEnabled(LinkTimer::Hold, false);
        sendPath_.queue().discard();
        ctx_.SetLinkStatus(link_status::Searching);
        position_ = 0;
        end_ = kReadPositions;
        showDialogState(true);
        return;
    }
    // Disconnect. The serial port stays open and the TCP connection stays up.
    ctx_.LinkState = 0;
    ctx_.setLinkedLook(false);
    ctx_.setTimerEnabled(LinkTimer::Search, false);
    ctx_.setTimerEnabled(LinkTimer::Transfer, false);
    ctx_.setTimerEnabled(LinkTimer::Hold, false);
    sender_.SendSystemCommand(wire::CmdDisconnect);
    ctx_.SetLinkStatus(link_status::Offline);
    end_ = kUploadPositions;
    showDialogState(false);
}

void DownloadSequence::mainWindowClosing() {
    if (ctx_.online()) {
        ctx_.LinkState = 0;
        sender_.SendSystemCommand(wire::CmdDisconnect);
    }
}

void DownloadSequence::hidDeviceChanged(bool boxFound) {
    ctx_.hidFound = boxFound;
    if (boxFound) {
        ctx_.linkKind = LinkKind::UsbHid;
        LinkBtnClick(LinkButton::Link);
        return;
    }
    if (ctx_.noDeviceFlag)
        return;
    ctx_.noDeviceFlag = true;
    if (ctx_.online()) {
        if (ctx_.linkKind == LinkKind::UsbHid)
            RunLinkAction(LinkAction::DeviceLost);
        return;
    }
    if (ctx_.linkKind == LinkKind::UsbHid) {
        ctx_.linkKind = LinkKind::Com;
        LinkBtnClick(LinkButton::Link);
    }
}

// --- Timer1: the search ------------------------------------------------------------------

void DownloadSequence::searchTick() {
    ctx_.setDialogVisible(true);
    if (ctx_.Answered == 1) {
        RunLinkAction(LinkAction::Linking);
        ctx_.setTimerInterval(LinkTimer::Transfer, ctx_.linkKind == LinkKind::Tcp
                                                       ? kTransferIntervalTcp
                                                       : kTransferInterval);
        return;
    }
    switch (ctx_.linkKind) {
        case LinkKind::UsbHid:
            ++tries_;
            if (ctx_.hidFound && tries_ < kUsbHandshakes) {
                sender_.SendSystemCommand(wire::CmdHandshake);
                ctx_.setComLabel(kComLabelUsb);
            } else {
                ctx_.linkKind = LinkKind::Com;
                tries_ = 0;
            }
            break;
        case LinkKind::Com:
            if (tries_ > lastComIndex_ + 1 || ctx_.serialPorts.selection < 0) {
                tries_ = 0;
                ctx_.linkKind = LinkKind::Tcp;
                ctx_.setComLabel(kComLabelNetwork);
                tcpConnect();
                sender_.SendSystemCommand(wire::CmdHandshake);
            } else {
                Transport* com = ctx_.transports.com;
                if (com && com->isOpen())
                    com->close();
                ctx_.serialPorts.select(tries_);
                const std::string name = ctx_.serialPorts.text();
                if (com)
                    com->setPortName(name);
                ctx_.setComLabel(name);
                lastComIndex_ = ctx_.serialPorts.selection;
                // A port that cannot be opened only ends this attempt; the next tick goes on.
                if (com && com->open())
                    sender_.SendSystemCommand(wire::CmdHandshake);
                ++tries_;
            }
            break;
        case LinkKind::Tcp:
            if (tries_ == 0) {
                ctx_.setComLabel(kComLabelNetwork);
                tcpConnect();
            }
            ++tries_;
            if (tries_ >= kTcpAttempts) {
                tries_ = 0;
                RunLinkAction(LinkAction::LinkFailed);
                if (Transport* t = ctx_.transports.tcp)
                    t->close();
            } else {
                sender_.SendSystemCommand(wire::CmdHandshake);
            }
            break;
    }
}

// --- Timer2: the transfer ----------------------------------------------------------------

bool DownloadSequence::readyToStep() const {
    // A data frame, or in an upload an acknowledgement, moves the transfer on.
    return ctx_.StepFlag == step_flag::Replied ||
           (ctx_.StepFlag == step_flag::Acked && writeMode_ == 1);
}

bool DownloadSequence::canStepNow() const {
    return ctx_.timer(LinkTimer::Transfer).enabled && readyToStep();
}

bool DownloadSequence::stepNow() {
    if (!canStepNow())
        return false;
    step();
    return true;
}

void DownloadSequence::resend() {
    ++copies_;
    sender_.SendGroupStep(position_, chunk_, writeMode_);
}

void DownloadSequence::sendRequest() {
    // Copies of the last request that are still unanswered will be answered before this one.
    extras_ += copies_;
    copies_ = 1;
    askedGroup_ = writeMode_ == 0 && position_ < kNamePosition ? position_ : -1;
    askedFirst_ = blockFirstSlot(ctx_.linkKind, chunk_);
    sender_.SendGroupStep(position_, chunk_, writeMode_);
}

// --- reply matching -----------------------------------------------------------------------

bool DownloadSequence::answersRequest(const ReplyInfo& r) const {
    if (position_ < kNamePosition)
        return r.group == askedGroup_ && r.sub == askedFirst_;
    if (r.group < wire::SystemGroup)
        return false;
    if (position_ == kNamePosition)
        return r.sub == wire::SubModeName;
    // A system value: one whose sub-code is that of another system position is not this
    // one's; a sub-code of the box's own numbering goes by order.
    if (r.sub >= 1 && r.sub <= kLastSystemSub)
        return r.sub == position_ - kFirstSystemPosition + 1;
    return r.sub != wire::SubModeName;
}

ReplyVerdict DownloadSequence::countReply(bool fits, bool exact, bool bad) {
    const bool answered =
        ctx_.StepFlag == (writeMode_ == 1 ? step_flag::Acked : step_flag::Replied);
    if (!answered && exact) {
        // It names the request in flight: the box has answered everything sent before it.
        extras_ = 0;
        copies_ = std::max(copies_ - 1, 0);
        return ReplyVerdict::Answer;
    }
    if (answered || extras_ > 0) {
        // A further copy of a request already answered (the box answers in order).
        if (answered && copies_ > 0)
            --copies_;
        else if (extras_ > 0)
            --extras_;
        return ReplyVerdict::Extra;
    }
    if (!fits)
        return ReplyVerdict::Stray;
    copies_ = std::max(copies_ - 1, 0);
    // A spoilt reply while another copy's reply is still on its way: wait for that one.
    if (bad && copies_ > 0)
        return ReplyVerdict::Extra;
    return ReplyVerdict::Answer;
}

ReplyVerdict DownloadSequence::dataReply(const ReplyInfo& reply) {
    if (!reply.bad && reply.group >= wire::SystemGroup && reply.sub == wire::SubDeviceId)
        return ReplyVerdict::Stray;  // the box sends its ID on its own, it answers nothing
    if (!ctx_.timer(LinkTimer::Transfer).enabled) {
        // No transfer under way: copies of the last requests may still come after it ended.
        if (writeMode_ == 0 && extras_ > 0) {
            --extras_;
            return ReplyVerdict::Extra;
        }
        return ReplyVerdict::Answer;
    }
    if (writeMode_ == 1)
        return ReplyVerdict::Extra;  // an upload moves on acknowledgements; its cells are sent
    if (reply.bad)
        return countReply(true, false, true);
    const bool fits = answersRequest(reply);
    // Blocks and system values 1 to 5 name what they answer; mode names do not.
    const bool exact =
        fits && (position_ < kNamePosition || (reply.sub >= 1 && reply.sub <= kLastSystemSub));
    return countReply(fits, exact, false);
}

ReplyVerdict DownloadSequence::acknowledgement() {
    if (!ctx_.timer(LinkTimer::Transfer).enabled) {
        // After a read: the box answers in order, so every reply owed from before this
        // acknowledgement has come. After an upload the copies owed are acknowledgements.
        if (writeMode_ == 0)
            extras_ = 0;
        else if (extras_ > 0)
            --extras_;
        return ReplyVerdict::Answer;
    }
    if (writeMode_ == 0)
        return ReplyVerdict::Answer;  // in a read an acknowledgement answers no request
    return countReply(true, false, false);
}

void DownloadSequence::setWaitStage(std::int32_t stage) {
    waitStage_ = stage;
    ctx_.StepFlag = stage;
}

void DownloadSequence::finishTransfer() {
    // Copies of the last request still to be answered come after the transfer.
    extras_ += copies_;
    copies_ = 0;
    waitStage_ = 0;
    ctx_.StepFlag = step_flag::Idle;
    ctx_.setTimerEnabled(LinkTimer::Transfer, false);
    RunLinkAction(LinkAction::Online);
}

void DownloadSequence::step() {
    const bool usb = ctx_.linkKind == LinkKind::UsbHid;
    if (position_ >= end_) {
        finishTransfer();
        return;
    }
    if (position_ == kNamePosition) {
        if (ctx_.RetryFlag == 1) {
            // The reply to the last name request was bad: ask for the same name again, so
            // the reply lands at its own index (name counter - 1).
            sender_.setNamePayload(std::max(ctx_.nameCounter - 1, 0));
        } else {
            sender_.setNamePayload(ctx_.nameCounter);
            ++ctx_.nameCounter;
        }
        ctx_.RetryFlag = 0;
        if (ctx_.nameCounter > wire::kModeCount) {
            ctx_.nameCounter = 0;
            ++position_;
        }
    } else {
        if (position_ == 18) {
            ctx_.nameCounter = 0;
            sender_.setNamePayload(0);
        }
        if (ctx_.RetryFlag != 1) {
            if (chunk_ > chunkMax(position_) || !usb) {
                ++position_;
                chunk_ = 0;
                if (position_ == kNamePosition)
                    ++ctx_.nameCounter;
            }
        } else if (usb && position_ < kNamePosition) {
            // The reply to the last chunk was short or bad: ask for that chunk again, as a
            // whole group is asked again over COM and TCP.
            chunk_ = std::max(chunk_ - 1, 0);
        }
        ctx_.RetryFlag = 0;
    }
    // The reply (read) or acknowledgement (upload) of the last position ends the transfer.
    if (position_ >= end_) {
        finishTransfer();
        return;
    }
    setWaitStage(step_flag::Waiting);
    tick_ = 0;
    sendRequest();
    if (usb)
        ++chunk_;
}

void DownloadSequence::transferTick() {
    if (tick_ < kGiveUpTicks)
        ++tick_;
    showDialogState(true);

    const bool usb = ctx_.linkKind == LinkKind::UsbHid;
    if (readyToStep()) {
        step();
        return;
    }
    // Still waiting for the reply. An acknowledgement in a read (StepFlag 1) is not the
    // reply and moves the wait neither on nor back to its start; nor does StepFlag 0.
    std::int32_t stage = ctx_.StepFlag;
    if (stage != step_flag::Waiting && stage != step_flag::Waiting2 &&
        stage != step_flag::Waiting3) {
        stage = waitStage_ != 0 ? waitStage_ : step_flag::Waiting;
    }
    if (stage == step_flag::Waiting && tick_ > kFirstRetryTicks) {
        if (position_ > 1 || usb) {
            setWaitStage(step_flag::Waiting2);
        } else {
            // Positions 0 and 1 over COM and TCP: ask again every 11 ticks.
            setWaitStage(step_flag::Waiting);
            resend();
        }
        tick_ = 0;
    } else if (stage == step_flag::Waiting2 && tick_ > kSecondRetryTicks) {
        setWaitStage(step_flag::Waiting3);
        if (!usb) {
            resend();
        }
        tick_ = 0;
    } else if (stage == step_flag::Waiting3 && tick_ >= kGiveUpTicks) {
        waitStage_ = 0;
        ctx_.StepFlag = step_flag::Idle;
        RunLinkAction(LinkAction::LinkFailed);
    }
}

// --- actions ------------------------------------------------------------------------------

void DownloadSequence::startTransfer(int end, int writeMode, const LocalText* status) {
    ctx_.setTimerEnabled(LinkTimer::Search, false);
    ctx_.setTimerEnabled(LinkTimer::Transfer, true);
    ctx_.setTimerEnabled(LinkTimer::Hold, false);
    position_ = 0;
    end_ = end;
    writeMode_ = writeMode;
    chunk_ = 0;
    if (status)
        ctx_.SetLinkStatus(*status);
    // The first request is out: wait for its reply (bounded like every later one).
    setWaitStage(step_flag::Waiting);
    tick_ = 0;
    ctx_.LinkState = 0;
    // Nothing is owed from before, except in an upload the acknowledgement of a write or
    // keep-alive still in flight, which comes before the first block's.
    copies_ = 0;
    extras_ = writeMode == 1 && ctx_.LinkReady == 0 ? 1 : 0;
    sendRequest();
}

void DownloadSequence::RunLinkAction(LinkAction action) {
    switch (action) {
        case LinkAction::Online: {
            const std::int32_t scene = ctx_.model.ParamStore.at(0, 86);
            ctx_.model.Selection.Scene = scene > 1 ? 1 : std::max(scene, 0);
            if (ctx_.firstConnectionMarker == 0)
                ctx_.firstConnectionMarker = 1;
            ctx_.observer->refreshAll();
            ctx_.LinkState = kLinkOnline;
            ctx_.setStatusColour(link_colour::OnlineBlue);
            ctx_.setLinkedLook(true);
            ctx_.SetLinkStatus(link_status::Online);
            showDialogState(false);
            ctx_.setTimerEnabled(LinkTimer::Hold, true);
            break;
        }
        case LinkAction::Reload:
            startTransfer(kReadPositions, 0, &link_status::Loading);
            break;
        case LinkAction::ModeSaved: {
            std::array<std::string, wire::kModeCount> names;
            std::copy_n(ctx_.ModeNames.begin(), wire::kModeCount, names.begin());
            ctx_.observer->modeNamesChanged(names);
            ctx_.LinkState = kLinkOnline;
            ctx_.SetLinkStatus(link_status::Online);
            ctx_.setStatusColour(link_colour::OnlineBlue);
            ctx_.observer->showMessage(link_message::ModeSaved);
            break;
        }
        case LinkAction::Linking:
            startTransfer(kReadPositions, 0, nullptr);
            ctx_.setStatusColour(link_colour::Black);
            ctx_.SetLinkStatus(link_status::Linking);
            break;
        case LinkAction::Upload:
            if (!ctx_.online())
                break;
            startTransfer(kUploadPositions, 1, &link_status::Uploading);
            break;
        case LinkAction::DeviceLost:
            ctx_.setTimerEnabled(LinkTimer::Transfer, false);
            ctx_.setTimerEnabled(LinkTimer::Search, false);
            ctx_.model.SendSuppressed = false;
            ctx_.LinkState = 0;
            ctx_.setLinkedLook(false);
            ctx_.SetLinkStatus(link_status::Offline);
            ctx_.setStatusColour(link_colour::LostRed);
            showDialogState(false);
            ctx_.observer->showMessage(link_message::DeviceLost);
            break;
        case LinkAction::LinkFailed:
            ctx_.setTimerEnabled(LinkTimer::Transfer, false);
            ctx_.setTimerEnabled(LinkTimer::Search, false);
            ctx_.model.SendSuppressed = false;
            ctx_.SetLinkStatus(link_status::Offline);
            ctx_.setStatusColour(link_colour::LostRed);
            ctx_.setLinkedLook(false);
            if (Transport* t = ctx_.transports.tcp)
                t->close();
            showDialogState(false);
            ctx_.observer->showMessage(link_message::LinkFailed);
            break;
        case LinkAction::None:
        default:
            break;
    }
}

}  // namespace cantovox
