#include "link/receive_parser.h"

#include <cstdio>
#include <string>

#include "link/device_frame.h"

namespace cantovox {

void ReceiveParser::acknowledged() {
    ctx_.Answered = 1;
    ctx_.LinkReady = 1;
    // In an upload an acknowledgement is the reply that moves the transfer: one to a block
    // write sent twice is not taken for the next block's.
    if (matcher_ == nullptr || matcher_->acknowledgement() == ReplyVerdict::Answer)
        ctx_.StepFlag = step_flag::Acked;
}

ReplyVerdict ReceiveParser::verdict(const ReplyInfo& reply) {
    const ReplyVerdict v = matcher_ != nullptr ? matcher_->dataReply(reply) : ReplyVerdict::Answer;
    if (v == ReplyVerdict::Answer)
        ctx_.StepFlag = step_flag::Replied;
    return v;
}

ParseResult ReceiveParser::badFrame(ParseResult result) {
    if (verdict(ReplyInfo{true, 0, 0}) == ReplyVerdict::Answer)
        ctx_.RetryFlag = 1;
    return result;
}

void ReceiveParser::tcpReceived(std::span<const std::uint8_t> bytes) {
    tcpRx_.push(bytes,
                [this](std::span<const std::uint8_t> unit) { ParseFrame(LinkKind::Tcp, unit); });
}

ParseResult ReceiveParser::ParseFrame(LinkKind kind, std::span<const std::uint8_t> bytes) {
    std::size_t len = bytes.size();

    // 1. Acknowledgement and start byte (the serial reassembly has done this for COM).
    if (kind != LinkKind::Com) {
        if (len == 0)
            return ParseResult::Ignored;
        if (bytes[0] == wire::AckStart) {
            if (len >= 2 && isAckSecondByte(bytes[1])) {
                acknowledged();
                return ParseResult::Ack;
            }
            return ParseResult::Ignored;
        }
        if (bytes[0] != wire::Sync0)
            return ParseResult::Ignored;
    }

    // 2-3. Length. A frame is its length byte plus three bytes; anything shorter (including
    // a length byte too small to hold kind, address and checksum) is short.
    if (len < wire::kHeaderSize)
        return badFrame(ParseResult::Short);
    const std::size_t L = bytes[2];
    const int G = bytes[4];
    const int S = bytes[5];
    if (L < 4 || len < L + 3)
        return badFrame(ParseResult::Short);
    // 4. A HID report's bytes after the frame are padding.
    if (kind == LinkKind::UsbHid)
        len = L + 3;

    // 5. Checksum over byte 0 and bytes 3 .. len-2, compared with the last byte.
    if (frameChecksum(bytes.first(len - 1)) != bytes[len - 1]) {
        if (kind == LinkKind::UsbHid) {
            char line[32];
            std::snprintf(line, sizeof line, "Error%02X %02X %02X", bytes[0], bytes[1], bytes[2]);
            ctx_.observer->logLine(line);
        }
        return badFrame(ParseResult::BadChecksum);
    }

    // 6. Dispatch on the group.
    const ReplyVerdict v = verdict(ReplyInfo{false, G, S});
    if (v == ReplyVerdict::Extra)
        return ParseResult::Dropped;
    const bool answer = v == ReplyVerdict::Answer;
    const std::span<const std::uint8_t> payload = bytes.subspan(wire::kHeaderSize, L - 4);
    if (G < wire::SystemGroup) {
        // A value reply: S is the first slot. Slots past the row are not stored.
        const std::size_t n = payload.size() / 2;
        for (std::size_t i = 0; i < n; ++i) {
            const int slot = S + static_cast<int>(i);
            if (slot >= kSlotCount)
                break;
            ctx_.model.ParamStore.set(G, slot, payload[2 * i] + 256 * payload[2 * i + 1]);
        }
        return ParseResult::Values;
    }
    return dispatchSystem(G, S, payload, answer);
}

ParseResult ReceiveParser::dispatchSystem(int group, int sub, std::span<const std::uint8_t> payload,
                                          bool answer) {
    switch (sub) {
        case wire::SubModeName: {
            // The first 20 bytes of a longer payload; a payload of exactly 21 bytes is not
            // stored. The index is one below the name counter; with the counter at 0 (no
            // name asked for) or out of range nothing is stored, nor from a reply that does not
            // answer the name request in flight.
            const std::span<const std::uint8_t> text =
                payload.size() > static_cast<std::size_t>(wire::kModeNameBytes + 1)
                    ? payload.first(wire::kModeNameBytes)
                    : payload;
            const int index = ctx_.nameCounter - 1;
            if (answer && text.size() <= static_cast<std::size_t>(wire::kModeNameBytes) &&
                index >= 0 && index < kModeNameSlots) {
                ctx_.ModeNames[index] = modeNameFromPayload(text);
            }
            break;
        }
        case wire::SubPanelPassword:
            ctx_.PanelPasswordText.assign(payload.begin(), payload.end());
            break;
        case wire::SubSystemPassword:
            ctx_.SystemPasswordText.assign(payload.begin(), payload.end());
            break;
        case wire::SubIgnored11:
        case wire::SubIgnored12:
        case wire::SubIgnored15:
        case wire::SubIgnored16:
        case wire::SubIgnored48:
            break;
        case wire::SubDeviceId:
            if (payload.size() >= 4) {
                ctx_.view.deviceId = deviceIdText(payload);
                ctx_.observer->deviceIdChanged(ctx_.view.deviceId);
            }
            break;
        default:
            // A system value: stored for groups the table has (30) and with a whole value.
            if (sub < 48 && payload.size() >= 2) {
                ctx_.model.ParamStore.set(group, sub, payload[0] + 256 * payload[1]);
            }
            break;
    }
    return ParseResult::System;
}

void ReceiveParser::serialReceived(SerialInput& port, std::size_t count) {
    std::size_t left = count;
    auto readByte = [&](std::uint8_t& b) {
        if (left == 0)
            return false;
        if (port.read({&b, 1}) != 1) {
            left = 0;  // the port had fewer bytes than it reported
            return false;
        }
        --left;
        return true;
    };

    // Phase 0: hunt for a start byte.
    if (rx_.phase == 0) {
        rx_.size = 0;
        std::uint8_t b = 0;
        while (readByte(b)) {
            if (b == wire::Sync0 || b == wire::AckStart) {
                rx_.buffer[0] = b;
                rx_.size = 1;
                rx_.phase = 1;
                rx_.need = b == wire::Sync0 ? 3 : 1;
                rx_.got = 0;
                break;
            }
        }
    }

    // Phase 1: the header (sync 1, length, kind) or the acknowledgement's second byte.
    if (rx_.phase == 1) {
        std::uint8_t b = 0;
        while (rx_.got < rx_.need && readByte(b)) {
            rx_.buffer[rx_.size++] = b;
            ++rx_.got;
        }
        if (rx_.got == rx_.need) {
            if (rx_.need == 3) {
                const std::uint8_t L = rx_.buffer[2];
                const std::uint8_t k = rx_.buffer[3];
                if (rx_.buffer[1] == wire::Sync1 && (k == wire::KindWrite || k == wire::KindRead) &&
                    L >= 4) {
                    rx_.phase = 2;
                    rx_.need = static_cast<std::uint16_t>(L - 1);  // kind is already in
                    rx_.got = 0;
                } else {
                    rx_.reset();
                }
            } else {
                if (isAckSecondByte(rx_.buffer[1]))
                    acknowledged();
                rx_.reset();
            }
        }
    }

    // Phase 2: the body, read only when all of it is there.
    if (rx_.phase == 2 && left >= rx_.need) {
        const std::size_t want = rx_.need;
        std::size_t have = 0;
        while (have < want) {
            const std::size_t n = port.read({rx_.buffer.data() + rx_.size + have, want - have});
            if (n == 0)
                break;
            have += n;
        }
        if (have < want) {
            // The port held fewer bytes than it reported: keep what came, wait for the rest.
            rx_.size = static_cast<std::uint16_t>(rx_.size + have);
            rx_.need = static_cast<std::uint16_t>(want - have);
            return;
        }
        rx_.size = static_cast<std::uint16_t>(rx_.size + want);
        ParseFrame(LinkKind::Com, rx_.bytes());
        rx_.reset();
    }
}

}  // namespace cantovox
