#pragma once
// The device side of the protocol: what the box does with each frame it receives and what
// it sends back. Carriage-neutral: a stream front end (TCP server, pseudo-terminal) feeds
// bytes with receive(); the USB front end feeds one output report at a time with
// receiveReport(). Every reply goes out through the output callback, one call per write.
//
// Replies:
//   - every write frame (values, block writes, commands, handshake, keep-alive) gets an
//     AckFrame EE BB;
//   - a block read request 0x1E10 gets one value reply of the requested group and first
//     slot: the whole group over a stream, 25 slots (or the rest of the group plus one
//     slot) over USB;
//   - a read of 0x1E00 gets the mode name (sub-code 0, 20 bytes), of 0x1E05 the panel
//     password (sub-code 5), of 0x1E01 to 0x1E04 the system value (sub-code = code);
//   - a read of a parameter cell gets a one-value reply.
// Reads are answered by their data only, never by an AckFrame as well (the program would
// take the acknowledgement for nothing; it reassembles TCP reads, so two writes arriving as
// one read do no harm).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "box/box_memory.h"
#include "link/device_frame.h"

namespace cantovox::box {

// How frames reach the box.
enum class Carriage : std::uint8_t {
    Stream,  // COM or TCP: a byte stream, whole groups per block
    Usb,     // USB HID: one frame per report, groups in 25-slot chunks
};

// Switches for tests: each makes the box misbehave in one way.
struct BoxFaults {
    // Stop acknowledging once this many frames have been received (-1: never). Reads are
    // still answered.
    int stopAckAfter = -1;
    // Corrupt the checksum of the next value reply of this group (-1: none); one-shot.
    int corruptGroup = -1;
    // Receive everything, answer nothing.
    bool silent = false;
    // Send each reply in two writes (the front end spaces them apart).
    bool splitReplies = false;
    // Send a few noise bytes (never F5 or EE) before each reply.
    bool noise = false;
    // A slow box: each data reply leaves this long after the box is done with the one before
    // (0: at once). Replies keep their order; acknowledgements are not slowed.
    int replyDelayMs = 0;
    // Slow down only the first this many data replies (-1: all of them).
    int slowReplies = -1;
};

// One write of the box. Parts of a split reply after the first are marked `delayed`: a front
// end sends them a little later, so that they arrive as their own read. A write with a
// `delayMs` leaves that long after the writes before it (a slow box).
struct BoxWrite {
    std::span<const std::uint8_t> bytes;
    bool delayed = false;
    int delayMs = 0;
};

struct BoxCounters {
    long bytesReceived = 0;  // every byte taken in, frames or not
    int framesReceived = 0;  // well-formed frames taken in
    int badFrames = 0;       // frames with a bad checksum, dropped
    int acksSent = 0;
    int repliesSent = 0;  // data replies
    int blockReads = 0;
    int blockWrites = 0;
    int valueWrites = 0;
    int handshakes = 0;
    int keepAlives = 0;
    int disconnects = 0;
    int modeRecalls = 0;
    int modeSaves = 0;
    int eqResets = 0;
};

class VirtualBox {
  public:
    using Output = std::function<void(const BoxWrite&)>;

    explicit VirtualBox(BoxMemory memory = BoxMemory());

    void setOutput(Output output) { output_ = std::move(output); }
    void setCarriage(Carriage carriage) { carriage_ = carriage; }
    Carriage carriage() const { return carriage_; }

    // Stream input: bytes in any pieces. Frames are reassembled; bytes that start no frame
    // are skipped.
    void receive(std::span<const std::uint8_t> bytes);
    // USB input: one output report's data (report ID removed); the frame starts at byte 0,
    // zeros after it are padding.
    void receiveReport(std::span<const std::uint8_t> data);
    // Drops a partly received frame (a new client, a reopened line).
    void resetStream() { pending_.clear(); }

    // A box with a device ID sends it (sub-code 64) on its own right after it has answered
    // the request for the panel password, the last of a download. None by default.
    void setDeviceId(std::optional<std::array<std::uint8_t, 4>> id) { deviceId_ = id; }

    BoxMemory& memory() { return memory_; }
    const BoxMemory& memory() const { return memory_; }
    BoxFaults& faults() { return faults_; }
    const BoxCounters& counters() const { return counters_; }
    // Block read requests seen, as (group, first slot), oldest first.
    const std::vector<std::pair<int, int>>& blockReadLog() const { return blockReadLog_; }

  private:
    void handleFrame(const FrameView& f);
    void handleWrite(const FrameView& f);
    void handleRead(const FrameView& f);
    void sendAck();
    void sendReply(const DeviceFrame& frame, int group);
    void put(std::span<const std::uint8_t> bytes, bool delayed, int delayMs = 0);

    BoxMemory memory_;
    BoxFaults faults_;
    BoxCounters counters_;
    Carriage carriage_ = Carriage::Stream;
    Output output_;
    std::vector<std::uint8_t> pending_;
    std::vector<std::pair<int, int>> blockReadLog_;
    std::uint8_t noiseCounter_ = 0;
    std::optional<std::array<std::uint8_t, 4>> deviceId_;
};

// A value reply: kind read, address (group, first), `count` values of the working set from
// slot `first` on, low byte first.
DeviceFrame encodeValueReply(const BoxMemory& memory, int group, int first, int count);

// How many values the box answers a block read of (group, first) with.
int blockReplyCount(Carriage carriage, int group, int first);

}  // namespace cantovox::box
