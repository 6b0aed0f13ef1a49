#pragma once
// The box's wire protocol: every byte layout and command code in one place, with pure
// encode and decode functions that the program side and the virtual box both use.
//
// DeviceFrame, as it travels (offsets in bytes):
//
//   0      F5        sync 0
//   1      B2        sync 1
//   2      L         length: bytes after this one, checksum included (L = n + 4)
//   3      kind      B7 write / B0 read
//   4      group     address high byte
//   5      slot      address low byte; a sub-code in system replies
//   6..    payload   n bytes, n = 0 to 251; 16-bit values low byte first
//   6+n    checksum  (F5 + bytes 3 .. 5+n) mod 256; bytes 1 and 2 are not summed
//
// AckFrame: two bytes EE BB or EE AA (both mean the same), from the box only; no length,
// no checksum. It acknowledges every frame and answers the handshake.
//
// Example, the handshake: F5 B2 06 B7 1E 30 11 00 0B
//   F5 B2 sync | 06 length | B7 write | 1E 30 system command | 11 00 value 0x0011 | 0B sum

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/transport.h"

namespace cantovox {

namespace wire {

// --- framing ----------------------------------------------------------------------------
inline constexpr std::uint8_t Sync0 = 0xF5;
inline constexpr std::uint8_t Sync1 = 0xB2;
inline constexpr std::uint8_t KindWrite = 0xB7;  // a value or command to the box
inline constexpr std::uint8_t KindRead = 0xB0;   // a request for data
inline constexpr std::uint8_t AckStart = 0xEE;   // first byte of an AckFrame
inline constexpr std::uint8_t AckBB = 0xBB;      // second byte of an AckFrame
inline constexpr std::uint8_t AckAA = 0xAA;      // second byte of an AckFrame (same meaning)

inline constexpr int kHeaderSize = 6;                                // sync, sync, L, kind, addr
inline constexpr int kMaxPayload = 251;                              // L = n + 4 must fit a byte
inline constexpr int kMaxFrameSize = kHeaderSize + kMaxPayload + 1;  // 258
inline constexpr int kValueFrameSize = 9;                            // 2-byte payload, L = 6
inline constexpr int kAckSize = 2;

// --- USB HID carriage -------------------------------------------------------------------
// One frame per output report: report ID 0, the frame, zeros after it.
inline constexpr std::uint16_t UsbVendorId = 0x1984;
inline constexpr std::uint16_t UsbProductId = 0x0419;
inline constexpr std::uint8_t UsbReportId = 0;
inline constexpr int kUsbReportData = 64;  // data bytes after the report ID
// A group travels over USB in chunks of this many slots; chunk k starts at slot 25 * k.
inline constexpr int BlockChunk = 25;

// --- groups -----------------------------------------------------------------------------
inline constexpr int SystemGroup = 0x1E;   // group 30: system commands and requests
inline constexpr int CommandGroup = 0x13;  // group 19: EQ reset command cells
// Parameter groups a block transfer may carry (0 to 29).
inline constexpr int kBlockGroupLimit = 30;

// --- system group addresses (group 0x1E, slot = code) ------------------------------------
// 0x1E00 read,  payload (mode index 0..5, 0x00): ask for a memory mode's name
inline constexpr std::uint16_t AddrModeName = 0x1E00;
// 0x1E01 read,  no payload: ask for system value 1
// 0x1E01 write, 22-byte payload (index, 0x00, 20 name bytes): save a memory mode
inline constexpr std::uint16_t AddrModeSave = 0x1E01;
// 0x1E02 read,  no payload: ask for system value 2 (the current memory mode)
// 0x1E02 write, value 0..5: recall that memory mode (the program then reads everything)
inline constexpr std::uint16_t AddrModeRecall = 0x1E02;
// 0x1E03 read,  no payload: ask for system value 3
inline constexpr std::uint16_t AddrSystemValue3 = 0x1E03;
// 0x1E04 read,  no payload: ask for system value 4 (the panel lock); written like a value
inline constexpr std::uint16_t AddrPanelLock = 0x1E04;
// 0x1E05 read,  no payload: ask for the panel password (answered with sub-code 5)
// 0x1E05 write, 4 ASCII digits: set the panel password
inline constexpr std::uint16_t AddrPanelPassword = 0x1E05;
// 0x1E07 write, 6 ASCII digits: set the system password (answered with sub-code 7)
inline constexpr std::uint16_t AddrSystemPassword = 0x1E07;
// 0x1E08: the user level, written like a value
inline constexpr std::uint16_t AddrUserLevel = 0x1E08;
// 0x1E0F write: block write (group, first slot, count values low byte first)
inline constexpr std::uint16_t AddrBlockWrite = 0x1E0F;
// 0x1E10 read, value (low byte group, high byte first slot): block read request
inline constexpr std::uint16_t AddrBlockRead = 0x1E10;
// 0x1E30 write, value: system command (handshake, keep-alive, disconnect)
inline constexpr std::uint16_t AddrSystemCommand = 0x1E30;

// Values of the system command 0x1E30.
inline constexpr std::uint8_t CmdHandshake = 0x11;   // is a box there? answered by an AckFrame
inline constexpr std::uint8_t CmdKeepAlive = 0x66;   // still there? (online and idle)
inline constexpr std::uint8_t CmdDisconnect = 0xAA;  // the program is leaving

// Sub-codes in the box's replies of the system group (byte 5 of a reply with group >= 30).
inline constexpr std::uint8_t SubModeName = 0;        // payload: the name text
inline constexpr std::uint8_t SubPanelPassword = 5;   // payload: the panel password text
inline constexpr std::uint8_t SubSystemPassword = 7;  // payload: the system password text
inline constexpr std::uint8_t SubIgnored11 = 11;      // no effect
inline constexpr std::uint8_t SubIgnored12 = 12;      // no effect
inline constexpr std::uint8_t SubIgnored15 = 15;      // no effect
inline constexpr std::uint8_t SubIgnored16 = 16;      // no effect
inline constexpr std::uint8_t SubIgnored48 = 48;      // no effect
inline constexpr std::uint8_t SubDeviceId = 64;       // payload bytes 0..3: the device ID
// Any other sub-code below 48: a system value, stored at ParamStore[group][sub-code].

// Mode names: six memory modes, names of at most 20 bytes on the wire.
inline constexpr int kModeCount = 6;
inline constexpr int kModeNameBytes = 20;
inline constexpr int kModeSavePayload = 22;  // index, 0x00, 20 name bytes

}  // namespace wire

// A frame's bytes in a fixed buffer (no allocation): `size` bytes of `bytes` are used.
struct DeviceFrame {
    std::array<std::uint8_t, wire::kMaxFrameSize> bytes{};
    std::size_t size = 0;

    std::span<const std::uint8_t> view() const { return {bytes.data(), size}; }
    std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
};

// The two bytes of an acknowledgement.
using AckFrame = std::array<std::uint8_t, wire::kAckSize>;
inline constexpr AckFrame makeAckFrame(std::uint8_t second = wire::AckBB) {
    return {wire::AckStart, second};
}
constexpr bool isAckSecondByte(std::uint8_t b) {
    return b == wire::AckBB || b == wire::AckAA;
}

// --- encoding ---------------------------------------------------------------------------

// Checksum of a frame whose header and payload are in `frame` (the checksum byte itself
// excluded): byte 0 plus bytes 3 to the end, modulo 256.
std::uint8_t frameChecksum(std::span<const std::uint8_t> frameWithoutChecksum);

// A frame with kind, address (high byte first) and the payload bytes; the payload is cut
// to wire::kMaxPayload bytes so the length byte always fits.
DeviceFrame encodeFrame(std::uint8_t kind, std::uint16_t address,
                        std::span<const std::uint8_t> payload);

// A value frame: two payload bytes, value low byte first; nine bytes in all.
DeviceFrame encodeValueFrame(std::uint8_t kind, std::uint16_t address, std::uint16_t value);

// Values of a block write: how many a block starting at `first` carries for a group of
// `groupSize` slots. USB: 25 when groupSize - first > 24, else groupSize - first + 1 (the
// chunks together carry one slot past the group). COM and TCP: groupSize.
int blockWriteCount(LinkKind kind, int groupSize, int first);

// The first slot of chunk `chunk` of a block transfer: 25 * chunk over USB, else 0.
int blockFirstSlot(LinkKind kind, int chunk);

// A block write: payload group, first, then `values` as two bytes each, low byte first
// (each value's low 16 bits). `values` must hold at most 124 entries.
DeviceFrame encodeBlockWrite(int group, int first, std::span<const std::int32_t> values);

// A block read request: value frame, read, 0x1E10, value = group + 256 * first.
DeviceFrame encodeBlockRead(int group, int first);

// Text as the box's single-byte character set: ASCII characters pass, every other
// character (a whole UTF-8 sequence, or a byte that is not valid UTF-8) becomes '?'.
std::string toBoxText(std::string_view utf8);

// The 22-byte mode-save payload: mode index, 0x00, the first 20 bytes of the name (after
// toBoxText), padded with spaces.
std::array<std::uint8_t, wire::kModeSavePayload> encodeModeSavePayload(int modeIndex,
                                                                       std::string_view name);

// The mode-name text of a reply payload, as the program shows it: bytes below 30 or above
// 127 become '?'.
std::string modeNameFromPayload(std::span<const std::uint8_t> payload);

// Four payload bytes as eight upper-case hexadecimal digits (the device ID).
std::string deviceIdText(std::span<const std::uint8_t> payload);

// --- decoding (both sides) --------------------------------------------------------------

enum class DecodeStatus : std::uint8_t {
    Ok,           // a whole frame with a good checksum
    Ack,          // an AckFrame (EE BB or EE AA)
    BadAck,       // EE followed by another byte
    NotAFrame,    // first bytes are neither F5 B2 nor EE, or the kind byte is unknown
    Short,        // fewer bytes than the length byte asks for
    BadChecksum,  // the checksum byte does not match
};

// A decoded frame; `payload` points into the bytes given to decodeFrame.
struct FrameView {
    std::uint8_t length = 0;  // byte 2
    std::uint8_t kind = 0;    // byte 3
    std::uint8_t group = 0;   // byte 4
    std::uint8_t slot = 0;    // byte 5 (a sub-code in system replies)
    std::span<const std::uint8_t> payload;
    std::size_t frameSize = 0;  // bytes the frame occupies, length + 3

    std::uint16_t address() const { return static_cast<std::uint16_t>(group << 8 | slot); }
    // The 16-bit value of a value frame (payload bytes 0 and 1, low byte first); 0 if short.
    std::uint16_t value() const {
        return payload.size() >= 2 ? static_cast<std::uint16_t>(payload[0] | payload[1] << 8) : 0;
    }
};

struct DecodeResult {
    DecodeStatus status = DecodeStatus::NotAFrame;
    FrameView frame;  // filled for Ok (and header fields for BadChecksum)
};

// Decodes the frame or AckFrame that starts at bytes[0]. Bytes after the frame's own length
// are ignored (USB padding, or the next frame of a stream); frame.frameSize says how many
// were used. Strict: checks both sync bytes, the kind byte and the checksum.
DecodeResult decodeFrame(std::span<const std::uint8_t> bytes);

// For stream reassembly on the box side: the total size of the frame or AckFrame starting
// at bytes[0] once its header is known (2 for an AckFrame, length + 3 for a frame), or 0
// while the header is incomplete, or -1 when bytes[0] starts neither.
int frameSizeAt(std::span<const std::uint8_t> bytes);

}  // namespace cantovox
