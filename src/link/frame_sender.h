#pragma once
// The send operations: each builds one frame and writes it to the transport that LinkKind
// names at that moment. None of them waits for an answer; a transport that is not open
// drops the frame.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "link/device_frame.h"
#include "link/link_context.h"

namespace cantovox {

class FrameSender {
  public:
    explicit FrameSender(LinkContext& ctx) : ctx_(ctx) {}

    // A value frame (length byte 6): kind, address, value low byte then high byte.
    void SendValueFrame(std::uint8_t kind, std::uint16_t address, std::uint16_t value);
    // A frame with an n-byte payload (length byte n + 4).
    void SendFrame(std::uint8_t kind, std::uint16_t address, std::span<const std::uint8_t> payload);
    // A text command, kind write. For 0x1E01 (mode save) the text is the mode index byte,
    // 0x00 and the name, and the payload is exactly 22 bytes (name cut to 20 bytes, padded
    // with spaces); any other address sends the text's bytes. Characters outside ASCII
    // travel as '?'.
    void SendTextCommand(std::uint16_t address, std::string_view text);
    // The mode-save frame for mode `index` named `name` (0x1E01, the 22-byte payload).
    void SendModeSave(int index, std::string_view name);
    // 0x11 handshake, 0x66 keep-alive, 0xAA disconnect: a write of the code to 0x1E30.
    // Any other code sends nothing.
    void SendSystemCommand(std::uint8_t code);
    // One step of a download (writeMode 0) or upload (writeMode 1); see device_frame.h for
    // the block layouts. Read positions 0-18 ask for group `position` (chunk `chunk` over
    // USB), 19 the mode name prepared in namePayload(), 20-24 the system values 0x1E01 to
    // 0x1E05; other positions send nothing. In write mode position is a group; 30 and above
    // send nothing.
    void SendGroupStep(int position, int chunk, int writeMode);

    // The payload of the next mode-name request (name index, 0x00), set by the download.
    void setNamePayload(int index) { namePayload_ = {static_cast<std::uint8_t>(index), 0}; }
    const std::array<std::uint8_t, 2>& namePayload() const { return namePayload_; }

    // Frames written so far (accepted or not), for tools and benchmarks.
    std::uint64_t framesWritten() const { return framesWritten_; }

  private:
    void write(const DeviceFrame& frame);

    LinkContext& ctx_;
    std::array<std::uint8_t, 2> namePayload_{0, 0};
    std::uint64_t framesWritten_ = 0;
};

}  // namespace cantovox
