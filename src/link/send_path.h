#pragma once
// The send path: SendParam, SendParamAndWait and the 20 ms HoldTimer tick that drains
// WriteQueue, runs a pending recall or save action, keeps the link alive and notices when
// the box stops answering. Stop-and-wait: one frame in flight, the next one leaves on the
// first tick after the box's acknowledgement.

#include <cstdint>

#include "link/frame_sender.h"
#include "link/link_context.h"
#include "link/write_queue.h"

namespace cantovox {

class DownloadSequence;

// What SendParam did with a write.
enum class SendOutcome : std::uint8_t {
    StoredOnly,  // sending suppressed or not online: the images changed, nothing was sent
    SentNow,     // the value frame went out at once
    Queued,      // it waits in WriteQueue
};

class SendPath {
  public:
    static constexpr std::int32_t kIdleSecond = 50;      // HoldTimer ticks in one second
    static constexpr std::int32_t kPendingGiveUp = 50;   // seconds of misses for recall/save
    static constexpr std::int32_t kKeepAliveGiveUp = 4;  // keep-alive misses before DeviceLost

    SendPath(LinkContext& ctx, FrameSender& sender) : ctx_(ctx), sender_(sender) {}
    void setDownloadSequence(DownloadSequence* seq) { seq_ = seq; }

    // Stores `value` at page address `pageAddress` in both images and, while online and
    // not suppressed, sends it at once or queues it.
    SendOutcome SendParam(int pageAddress, std::int32_t value);
    // SendParam, and when its frame went out at once, queued writes stay held until the
    // box acknowledges it. A write that had to queue leaves LinkReady alone: clearing it
    // with nothing in flight would stall the queue and lose a healthy link.
    SendOutcome SendParamAndWait(int pageAddress, std::int32_t value);

    // One HoldTimer tick (20 ms).
    void tick();
    // Fast mode: what the next tick would do at once after an acknowledgement (the pending
    // action and one queued frame). Returns whether anything was done.
    bool drainNow();
    bool canDrainNow() const;

    WriteQueue& queue() { return queue_; }
    const WriteQueue& queue() const { return queue_; }
    std::int32_t idle() const { return idle_; }
    std::int32_t miss() const { return miss_; }
    void clearMiss() { miss_ = 0; }

  private:
    void sendQueuedFrame();
    // Runs the action a mode recall or save left, now that the box acknowledged.
    void runPendingAction();
    // Gives the box up: the hold timer stops and the sequence reports the device lost.
    void declareLost();

    LinkContext& ctx_;
    FrameSender& sender_;
    DownloadSequence* seq_ = nullptr;
    WriteQueue queue_;
    std::int32_t idle_ = 0;
    std::int32_t miss_ = 0;
};

}  // namespace cantovox
