#pragma once
// DownloadSequence: finding the box, reading everything from it, writing a whole parameter
// set to it, and taking the link on- and offline.
//
// Two timers drive it: the search (Timer1, 1 s) sends a handshake per second over USB, then
// each serial port in list order, then TCP, until the box answers; the transfer (Timer2,
// 50 ms over USB and COM, 160 ms over TCP) takes one step per reply. A read has 25
// positions: groups 0 to 18 (over USB in chunks of 25 slots), the six mode names, and the
// system values 0x1E01 to 0x1E05. An upload writes groups 0 to 17. Every wait for a reply
// is bounded: 11 ticks without one, then 21 more after which the request is repeated (not
// over USB), then 100 more and the link has failed. At positions 0 and 1 over COM and TCP
// the request is instead repeated every 11 ticks until the box answers or the user unlinks.
//
// A reply is only taken for the request it answers (see ReplyMatcher): the sequence counts
// the copies of each request it sends, drops the further replies a slow box sends to them,
// and ends a transfer only on the reply to the last position itself.

#include <array>
#include <cstdint>

#include "link/frame_sender.h"
#include "link/link_context.h"
#include "link/reply_matcher.h"

namespace cantovox {

class SendPath;
class ReceiveParser;

// Which link button was clicked.
enum class LinkButton : std::uint8_t { Link, UnLink };

class DownloadSequence final : public ReplyMatcher {
  public:
    static constexpr int kReadPositions = 25;
    static constexpr int kUploadPositions = 18;
    static constexpr int kSearchInterval = 1000;
    static constexpr int kTransferStartInterval = 100;
    static constexpr int kTransferInterval = 50;      // USB HID, COM
    static constexpr int kTransferIntervalTcp = 160;  // TCP

    DownloadSequence(LinkContext& ctx, FrameSender& sender, SendPath& sendPath,
                     ReceiveParser& parser);

    // LinkBtnClick: connect (LinkBtn while not online) or disconnect (UnLinkBtn, or LinkBtn
    // while online).
    void LinkBtnClick(LinkButton sender);
    // The main window's close button: leave the box politely when online.
    void mainWindowClosing();
    // The device change after the HID enumeration: `boxFound` is whether the box is among
    // the HID devices (hidFound). Connects over USB when it is; otherwise the first change of
    // the run that finds no box starts the search over the serial ports and TCP.
    void hidDeviceChanged(bool boxFound);

    // Timer1: one search step.
    void searchTick();
    // Timer2: one transfer step.
    void transferTick();
    // Fast mode: take the step a reply allows at once. Returns whether a step was taken.
    bool stepNow();
    bool canStepNow() const;

    // Online, Reload, ModeSaved, Linking, Upload, DeviceLost, LinkFailed; others do nothing.
    void RunLinkAction(LinkAction action);
    void RunLinkAction(int action) { RunLinkAction(static_cast<LinkAction>(action)); }

    // Progress in percent: position / end * 100, rounded, within 0 to 100.
    int progressPercent() const;

    int position() const { return position_; }
    int end() const { return end_; }
    int chunk() const { return chunk_; }
    int writeMode() const { return writeMode_; }
    int tries() const { return tries_; }
    int lastComIndex() const { return lastComIndex_; }
    int transferTicks() const { return tick_; }
    // Replies still to come for requests already answered, and unanswered copies of the
    // request in flight.
    int extraReplies() const { return extras_; }
    int copiesInFlight() const { return copies_; }

    // ReplyMatcher
    ReplyVerdict dataReply(const ReplyInfo& reply) override;
    ReplyVerdict acknowledgement() override;

    int chunkMax(int group) const {
        return group >= 0 && group < static_cast<int>(chunkMax_.size()) ? chunkMax_[group] : 0;
    }

  private:
    bool readyToStep() const;
    void step();
    void finishTransfer();
    void setWaitStage(std::int32_t stage);
    void resend();
    void showDialogState(bool visible);
    void tcpConnect();
    void startTransfer(int end, int writeMode, const LocalText* status);
    void sendRequest();
    bool answersRequest(const ReplyInfo& reply) const;
    ReplyVerdict countReply(bool fits, bool exact, bool bad);

    LinkContext& ctx_;
    FrameSender& sender_;
    SendPath& sendPath_;
    ReceiveParser& parser_;

    std::int32_t tries_ = 0;
    std::int32_t lastComIndex_ = 0;
    int position_ = 0;
    int end_ = 0;
    std::int32_t chunk_ = 0;
    std::int32_t writeMode_ = 0;
    int tick_ = 0;
    // How far the wait for the current reply has gone (Waiting, Waiting2, Waiting3). Kept
    // apart from StepFlag, which an acknowledgement in a read overwrites with 1.
    std::int32_t waitStage_ = 0;
    // Reply matching: copies of the request in flight not yet answered, replies owed to
    // earlier requests, and the block the request in flight asks for (group, first slot).
    int copies_ = 0;
    int extras_ = 0;
    int askedGroup_ = -1;
    int askedFirst_ = 0;
    std::array<std::int32_t, 31> chunkMax_{};
};

}  // namespace cantovox
