/*
 * Builds and parses the byte frames exchanged with the device: two sync bytes, a length, a kind
 * byte, a big-endian address, the payload and a one-byte checksum, plus a separate two-byte
 * acknowledgement form. encodeFrame underlies the value, block-write and block-read requests.
 * decodeFrame and frameSizeAt let a receive buffer be split into frames and report when more bytes
 * are needed. The remaining helpers turn mode names into single-byte text for the box, and device
 * ids into hex.
 */
#include "link/device_frame.h"

#include <algorithm>

namespace cantovox {

std::uint8_t frameChecksum(std::span<const std::uint8_t> frame) {
    if (frame.empty())
        return 0;
    // The checksum is the low byte of the sum of byte 0 and every byte from index 3 on; bytes 1
    // and 2 are skipped.
    unsigned sum = frame[0];
    for (std::size_t i = 3; i < frame.size(); ++i)
        sum += frame[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

DeviceFrame encodeFrame(std::uint8_t kind, std::uint16_t address,
                        std::span<const std::uint8_t> payload) {
    DeviceFrame f;
    // Payloads longer than wire::kMaxPayload are cut to it. The length byte is n + 4, so a 2-byte
    // payload gives 6.
    const std::size_t n = std::min<std::size_t>(payload.size(), wire::kMaxPayload);
    f.bytes[0] = wire::Sync0;
    f.bytes[1] = wire::Sync1;
    f.bytes[2] = static_cast<std::uint8_t>(n + 4);
    f.bytes[3] = kind;
    // The address goes high byte first, unlike values inside the payload.
    f.bytes[4] = static_cast<std::uint8_t>(address >> 8);
    f.bytes[5] = static_cast<std::uint8_t>(address & 0xFF);
    std::copy_n(payload.begin(), n, f.bytes.begin() + wire::kHeaderSize);
    const std::size_t body = wire::kHeaderSize + n;
    f.bytes[body] = frameChecksum({f.bytes.data(), body});
    f.size = body + 1;
    return f;
}

DeviceFrame encodeValueFrame(std::uint8_t kind, std::uint16_t address, std::uint16_t value) {
    // Values go low byte first, so 0x1234 is sent as 0x34 then 0x12.
    const std::uint8_t payload[2] = {static_cast<std::uint8_t>(value & 0xFF),
                                     static_cast<std::uint8_t>(value >> 8)};
    return encodeFrame(kind, address, payload);
}

int blockFirstSlot(LinkKind kind, int chunk) {
    // Over USB HID a group is sent in chunks, with chunk c starting at slot BlockChunk * c. Other
    // links always start at slot 0.
    return kind == LinkKind::UsbHid ? wire::BlockChunk * chunk : 0;
}

int blockWriteCount(LinkKind kind, int groupSize, int first) {
    if (kind == LinkKind::UsbHid) {
        // Over USB HID, when more than BlockChunk - 1 slots remain past first, a full chunk is
        // sent; otherwise groupSize - first + 1 values are sent. Other links write the whole group
        // at once.
        return groupSize - first > wire::BlockChunk - 1 ? wire::BlockChunk : groupSize - first + 1;
    }
    return groupSize;
}

DeviceFrame encodeBlockWrite(int group, int first, std::span<const std::int32_t> values) {
    // group, first, then two bytes per value: at most (251 - 2) / 2 = 124 values.
    std::array<std::uint8_t, wire::kMaxPayload> payload{};
    // Values beyond 124 are dropped, and each value keeps only its low 16 bits, low byte first.
    const std::size_t count = std::min<std::size_t>(values.size(), (wire::kMaxPayload - 2) / 2);
    payload[0] = static_cast<std::uint8_t>(group);
    payload[1] = static_cast<std::uint8_t>(first);
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint32_t>(values[i]);
        payload[2 + 2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        payload[3 + 2 * i] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    return encodeFrame(wire::KindWrite, wire::AddrBlockWrite, {payload.data(), 2 + 2 * count});
}

DeviceFrame encodeBlockRead(int group, int first) {
    return encodeValueFrame(wire::KindRead, wire::AddrBlockRead,
                            static_cast<std::uint16_t>((group & 0xFF) + 256 * (first & 0xFF)));
}

std::string toBoxText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // One '?' per character: skip a whole well-formed UTF-8 sequence, else one byte.
        std::size_t len = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
        }
        bool wellFormed = len != 0 && i + len <= utf8.size();
        for (std::size_t k = 1; wellFormed && k < len; ++k) {
            wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        }
        out.push_back('?');
        i += wellFormed ? len : 1;
    }
    return out;
}

std::array<std::uint8_t, wire::kModeSavePayload> encodeModeSavePayload(int modeIndex,
                                                                       std::string_view name) {
    std::array<std::uint8_t, wire::kModeSavePayload> p;
    // The name area is padded with ASCII spaces. The name is cut to kModeNameBytes after
    // conversion, so each '?' counts as one byte.
    p.fill(0x20);
    p[0] = static_cast<std::uint8_t>(modeIndex);
    p[1] = 0x00;
    const std::string text = toBoxText(name);
    const std::size_t n = std::min<std::size_t>(text.size(), wire::kModeNameBytes);
    for (std::size_t i = 0; i < n; ++i)
        p[2 + i] = static_cast<std::uint8_t>(text[i]);
    return p;
}

std::string modeNameFromPayload(std::span<const std::uint8_t> payload) {
    std::string out;
    out.reserve(payload.size());
    for (std::uint8_t b : payload)
        out.push_back(b < 30 || b > 127 ? '?' : static_cast<char>(b));
    return out;
}

std::string deviceIdText(std::span<const std::uint8_t> payload) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // At most the first four bytes are used, as uppercase hex pairs, so 0x1A 0x2B gives "1A2B".
    for (std::size_t i = 0; i < 4 && i < payload.size(); ++i) {
        out.push_back(kHex[payload[i] >> 4]);
        out.push_back(kHex[payload[i] & 0x0F]);
    }
    return out;
}

DecodeResult decodeFrame(std::span<const std::uint8_t> bytes) {
    DecodeResult r;
    if (bytes.empty())
        return r;
    if (bytes[0] == wire::AckStart) {
        if (bytes.size() < 2) {
            r.status = DecodeStatus::Short;
        } else {
            // frameSize is 2 even for a bad second byte, so the caller can step past either kind
            // of acknowledgement.
            r.status = isAckSecondByte(bytes[1]) ? DecodeStatus::Ack : DecodeStatus::BadAck;
            r.frame.frameSize = 2;
        }
        return r;
    }
    // A first byte that is neither an ack start nor a sync byte leaves the result as constructed.
    if (bytes[0] != wire::Sync0)
        return r;
    if (bytes.size() < wire::kHeaderSize) {
        // Not enough for the header; a wrong second byte is still "not a frame".
        r.status = bytes.size() >= 2 && bytes[1] != wire::Sync1 ? DecodeStatus::NotAFrame
                                                                : DecodeStatus::Short;
        return r;
    }
    // A wrong second sync byte, an unknown kind, or a length below 4 also leaves the result as
    // constructed.
    if (bytes[1] != wire::Sync1 || (bytes[3] != wire::KindWrite && bytes[3] != wire::KindRead) ||
        bytes[2] < 4) {
        return r;
    }
    FrameView& f = r.frame;
    f.length = bytes[2];
    f.kind = bytes[3];
    f.group = bytes[4];
    f.slot = bytes[5];
    f.frameSize = static_cast<std::size_t>(f.length) + 3;
    // The whole frame is length + 3 bytes, so a length byte of 6 means 9 bytes.
    if (bytes.size() < f.frameSize) {
        r.status = DecodeStatus::Short;
        return r;
    }
    const std::size_t n = f.length - 4u;
    if (frameChecksum(bytes.first(f.frameSize - 1)) != bytes[f.frameSize - 1]) {
        r.status = DecodeStatus::BadChecksum;
        return r;
    }
    // The payload views the caller's buffer, so it stays valid only while that buffer does.
    f.payload = bytes.subspan(wire::kHeaderSize, n);
    r.status = DecodeStatus::Ok;
    return r;
}

// Returns 0 when more bytes are needed, -1 when the buffer does not start a frame, and the frame's
// size otherwise. The kind byte and the checksum are left to decodeFrame.
int frameSizeAt(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return 0;
    if (bytes[0] == wire::AckStart)
        return 2;
    if (bytes[0] != wire::Sync0)
        return -1;
    if (bytes.size() < 3)
        return 0;
    if (bytes[1] != wire::Sync1 || bytes[2] < 4)
        return -1;
    return bytes[2] + 3;
}

}  // namespace cantovox
