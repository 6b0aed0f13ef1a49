/*
 * Plays the device side of the protocol. Bytes enter through receive(), which reassembles frames
 * from a stream in pending_, or through receiveReport(), which takes one frame per USB report.
 * Each decoded frame goes through handleFrame to handleWrite, which changes memory_ and always
 * acknowledges, or to handleRead, which builds value or system replies. sendAck and sendReply
 * apply faults_, and put adds stream noise and hands every write to output_. counters_ and
 * blockReadLog_ record what was seen, and carriage_ decides reply sizes and whether splitting and
 * noise apply.
 */
#include "box/virtual_box.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/group_tables.h"
#include "model/param_address.h"

namespace cantovox::box {

namespace {

// A stream never holds more than one frame's worth of unfinished bytes.
constexpr std::size_t kMaxPending = 4 * wire::kMaxFrameSize;

// Noise between replies: anything but the two start bytes.
constexpr std::array<std::uint8_t, 7> kNoise = {0x00, 0x13, 0x55, 0xB2, 0xFF, 0x0D, 0x7E};

}  // namespace

// Over USB the count comes from blockWriteCount for a HID link; over a stream it is the rest of
// the group. For example, with a group of 40 slots and first = 10, a stream answers 30 values
// before the caps below. A first past the group end gives 0.
int blockReplyCount(Carriage carriage, int group, int first) {
    const int size = groupSizeOf(group);
    int count = carriage == Carriage::Usb ? blockWriteCount(LinkKind::UsbHid, size, first)
                                          : std::max(0, size - first);
    // Never past the row, never more than one frame holds.
    count = std::min(count, kSlotCount - first);
    // Each value takes two payload bytes, so a frame holds at most half of kMaxPayload values.
    count = std::min(count, (wire::kMaxPayload) / 2);
    // The slot cap goes negative when first exceeds kSlotCount; it is floored at zero here.
    return std::max(0, count);
}

// Values are written low byte first: 0x1234 becomes 34 12. count is clamped so the fixed payload
// array cannot overrun, and the payload sent is exactly 2 * count bytes. A count of 0 gives an
// empty payload.
DeviceFrame encodeValueReply(const BoxMemory& memory, int group, int first, int count) {
    std::array<std::uint8_t, wire::kMaxPayload> payload{};
    count = std::clamp(count, 0, wire::kMaxPayload / 2);
    for (int i = 0; i < count; ++i) {
        const std::uint16_t v = memory.value(group, first + i);
        payload[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        payload[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return encodeFrame(wire::KindRead, makeAddress(group, first),
                       {payload.data(), static_cast<std::size_t>(2 * count)});
}

VirtualBox::VirtualBox(BoxMemory memory) : memory_(std::move(memory)) {}

// New bytes are appended, then scanned from the front. A negative frameSizeAt means no start byte
// at this position. Zero, or a size larger than what is held, means the frame is incomplete and
// scanning stops until more bytes arrive.
void VirtualBox::receive(std::span<const std::uint8_t> bytes) {
    counters_.bytesReceived += static_cast<long>(bytes.size());
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::size_t pos = 0;
    while (pos < pending_.size()) {
        const std::span<const std::uint8_t> rest(pending_.data() + pos, pending_.size() - pos);
        const int size = frameSizeAt(rest);
        if (size < 0) {  // not a start: skip one byte and hunt on
            ++pos;
            continue;
        }
        if (size == 0 || rest.size() < static_cast<std::size_t>(size))
            break;  // wait for more
        const DecodeResult r = decodeFrame(rest.first(size));
        if (r.status == DecodeStatus::Ok) {
            handleFrame(r.frame);
            pos += size;
        } else if (r.status == DecodeStatus::BadChecksum) {
            ++counters_.badFrames;
            pos += size;
        } else {
            // An AckFrame (the box never expects one) or a header that only looked right.
            pos += r.status == DecodeStatus::Ack || r.status == DecodeStatus::BadAck ? 2 : 1;
        }
    }
    // Only the bytes consumed are erased; an incomplete frame at the tail stays for the next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Beyond the cap the whole buffer is dropped, so a stream of bytes that never completes a
    // frame cannot grow it without bound.
    if (pending_.size() > kMaxPending)
        pending_.clear();
}

// The whole report, padding included, goes to decodeFrame. Results other than Ok and BadChecksum
// are ignored without a count and without an answer.
void VirtualBox::receiveReport(std::span<const std::uint8_t> data) {
    counters_.bytesReceived += static_cast<long>(data.size());
    const DecodeResult r = decodeFrame(data);
    if (r.status == DecodeStatus::Ok) {
        handleFrame(r.frame);
    } else if (r.status == DecodeStatus::BadChecksum) {
        ++counters_.badFrames;
    }
}

// The count is raised before dispatch; sendAck compares stopAckAfter against it, current frame
// included.
void VirtualBox::handleFrame(const FrameView& f) {
    ++counters_.framesReceived;
    if (f.kind == wire::KindRead) {
        handleRead(f);
    } else {
        handleWrite(f);
    }
}

// Every branch falls through to sendAck, so even a write whose payload is too short or rejected by
// the memory is acknowledged.
void VirtualBox::handleWrite(const FrameView& f) {
    const std::uint16_t address = f.address();
    const auto payload = f.payload;
    switch (address) {
        case wire::AddrSystemCommand:
            // Only the first payload byte is inspected; commands only raise counters here.
            if (payload.size() >= 2) {
                const auto code = payload[0];
                if (code == wire::CmdHandshake)
                    ++counters_.handshakes;
                if (code == wire::CmdKeepAlive)
                    ++counters_.keepAlives;
                if (code == wire::CmdDisconnect)
                    ++counters_.disconnects;
            }
            break;
        case wire::AddrModeSave:
            // The payload must have exactly the save size. Byte 0 is the mode number and the name
            // runs from byte 2 to the end; byte 1 is not read.
            if (payload.size() == wire::kModeSavePayload) {
                const std::string name(payload.begin() + 2, payload.end());
                if (memory_.saveMode(payload[0], name))
                    ++counters_.modeSaves;
            }
            break;
        case wire::AddrModeRecall:
            if (payload.size() >= 2 && memory_.recallMode(f.value()))
                ++counters_.modeRecalls;
            break;
        // The result of setting the password is not checked; the write is acknowledged either way.
        case wire::AddrPanelPassword:
            memory_.setPanelPassword(std::string(payload.begin(), payload.end()));
            break;
        case wire::AddrSystemPassword:
            memory_.setSystemPassword(std::string(payload.begin(), payload.end()));
            break;
        case wire::AddrBlockWrite:
            // Payload layout: group, first slot, then little-endian value pairs. An odd trailing
            // byte is dropped by the integer division. For example, 05 03 10 00 20 01 sets group
            // 5, slot 3 to 0x0010 and slot 4 to 0x0120.
            if (payload.size() >= 2 && payload[0] < wire::kBlockGroupLimit) {
                const int group = payload[0];
                const int first = payload[1];
                const std::size_t count = (payload.size() - 2) / 2;
                for (std::size_t i = 0; i < count; ++i) {
                    memory_.setValue(
                        group, first + static_cast<int>(i),
                        static_cast<std::uint16_t>(payload[2 + 2 * i] | payload[3 + 2 * i] << 8));
                }
                ++counters_.blockWrites;
            }
            break;
        default:
            if (payload.size() >= 2) {
                // In the command group, a non-zero value asks for an EQ reset of that slot; it is
                // counted only when resetEq reports a positive result.
                if (f.group == wire::CommandGroup) {
                    if (f.value() != 0 && memory_.resetEq(f.slot) > 0)
                        ++counters_.eqResets;
                } else {
                    memory_.setValue(f.group, f.slot, f.value());
                    ++counters_.valueWrites;
                }
            }
            break;
    }
    sendAck();
}

void VirtualBox::handleRead(const FrameView& f) {
    const std::uint16_t address = f.address();
    if (address == wire::AddrBlockRead) {
        // The request packs the group into the low byte and the first slot into the high byte:
        // 0x0A03 asks for group 3 from slot 10.
        const int group = f.value() & 0xFF;
        const int first = f.value() >> 8;
        ++counters_.blockReads;
        // Logged before the range check, so requests for groups at or past kBlockGroupLimit are
        // recorded too; those get an acknowledgement instead of data.
        blockReadLog_.emplace_back(group, first);
        if (group >= wire::kBlockGroupLimit) {
            sendAck();
            return;
        }
        sendReply(encodeValueReply(memory_, group, first, blockReplyCount(carriage_, group, first)),
                  group);
        return;
    }
    if (f.group == wire::SystemGroup) {
        if (address == wire::AddrModeName) {
            // An empty payload asks for mode 0's name.
            const int mode = f.payload.empty() ? 0 : f.payload[0];
            const std::string name = memory_.modeName(mode);
            sendReply(
                encodeFrame(wire::KindRead, makeAddress(wire::SystemGroup, wire::SubModeName),
                            {reinterpret_cast<const std::uint8_t*>(name.data()), name.size()}),
                wire::SystemGroup);
            return;
        }
        if (address == wire::AddrPanelPassword || address == wire::AddrSystemPassword) {
            const bool panel = address == wire::AddrPanelPassword;
            const std::string& pw = panel ? memory_.panelPassword() : memory_.systemPassword();
            const auto sub = panel ? wire::SubPanelPassword : wire::SubSystemPassword;
            sendReply(encodeFrame(wire::KindRead, makeAddress(wire::SystemGroup, sub),
                                  {reinterpret_cast<const std::uint8_t*>(pw.data()), pw.size()}),
                      wire::SystemGroup);
            // The device ID goes out as a reply of its own, only after the panel password and only
            // when one is set.
            if (panel && deviceId_) {
                sendReply(
                    encodeFrame(wire::KindRead, makeAddress(wire::SystemGroup, wire::SubDeviceId),
                                *deviceId_),
                    wire::SystemGroup);
            }
            return;
        }
        // Any other system address is answered at that same address with the two-byte value from
        // systemValue(slot), low byte first.
        const std::uint16_t v = memory_.systemValue(f.slot);
        const std::uint8_t payload[2] = {static_cast<std::uint8_t>(v & 0xFF),
                                         static_cast<std::uint8_t>(v >> 8)};
        sendReply(encodeFrame(wire::KindRead, address, payload), wire::SystemGroup);
        return;
    }
    sendReply(encodeValueReply(memory_, f.group, f.slot, 1), f.group);
}

// framesReceived already includes the frame being acknowledged. With stopAckAfter = 3, frames 1 to
// 3 are acknowledged and the 4th is not; with 0, nothing is.
void VirtualBox::sendAck() {
    if (faults_.silent)
        return;
    if (faults_.stopAckAfter >= 0 && counters_.framesReceived > faults_.stopAckAfter)
        return;
    const AckFrame ack = makeAckFrame();
    ++counters_.acksSent;
    put(ack, false);
}

void VirtualBox::sendReply(const DeviceFrame& frame, int group) {
    if (faults_.silent)
        return;
    DeviceFrame out = frame;
    // The last byte is flipped with 0x5A for one reply only; the group is then set back to -1.
    if (faults_.corruptGroup >= 0 && faults_.corruptGroup == group) {
        out.bytes[out.size - 1] ^= 0x5A;
        faults_.corruptGroup = -1;
    }
    // repliesSent is read before it is raised. With slowReplies = 2, replies 0 and 1 are delayed
    // and later ones are not.
    const bool slow = faults_.replyDelayMs > 0 &&
                      (faults_.slowReplies < 0 || counters_.repliesSent < faults_.slowReplies);
    const int delayMs = slow ? faults_.replyDelayMs : 0;
    ++counters_.repliesSent;
    const auto bytes = out.view();
    // Only a stream is split. The first half carries the delay and the second is marked delayed,
    // so the front end spaces the two apart.
    if (faults_.splitReplies && carriage_ == Carriage::Stream && bytes.size() > 1) {
        const std::size_t half = bytes.size() / 2;
        put(bytes.first(half), false, delayMs);
        put(bytes.subspan(half), true);
    } else {
        put(bytes, false, delayMs);
    }
}

// Every span handed to output_ points at local storage of the caller (the noise array, the frame
// in sendReply or the ack), so the callback must use or copy the bytes before returning.
// Acknowledgements pass through here as well, so on a stream they are preceded by noise too.
void VirtualBox::put(std::span<const std::uint8_t> bytes, bool delayed, int delayMs) {
    if (!output_)
        return;
    if (faults_.noise && carriage_ == Carriage::Stream && !delayed) {
        // Three consecutive entries of kNoise, starting at noiseCounter_, so each write gets a
        // shifted pattern.
        const std::uint8_t noise[3] = {kNoise[noiseCounter_ % kNoise.size()],
                                       kNoise[(noiseCounter_ + 1) % kNoise.size()],
                                       kNoise[(noiseCounter_ + 2) % kNoise.size()]};
        ++noiseCounter_;
        output_(BoxWrite{noise, false, delayMs});
        delayMs = 0;  // the reply follows its noise
    }
    output_(BoxWrite{bytes, delayed, delayMs});
}

}  // namespace cantovox::box
