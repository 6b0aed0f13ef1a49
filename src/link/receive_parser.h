#pragma once
// The receive side: ParseFrame for one frame or acknowledgement, and ComRxState, the serial
// reassembly that cuts the COM byte stream into frames.
//
// Framing per transport: a USB HID report and a TCP read are each taken as exactly one frame
// (or acknowledgement); the serial stream is reassembled here, at most one frame per receive
// event. Nothing here refreshes controls: values go into ParamStore, names and passwords
// into LinkContext, and the download sequence reads StepFlag and RetryFlag.

#include <array>
#include <cstdint>
#include <span>

#include "link/link_context.h"
#include "link/transport.h"

namespace cantovox {

// The serial reassembly state (start: hunting, all zero).
struct ComRxState {
    std::uint16_t phase = 0;  // 0 hunting for a start byte, 1 header, 2 body
    std::uint16_t need = 0;   // bytes wanted in this phase
    std::uint16_t got = 0;    // bytes read so far in this phase
    std::array<std::uint8_t, wire::kMaxFrameSize> buffer{};  // the frame so far, start included
    std::uint16_t size = 0;                                  // bytes used in buffer

    void reset() { phase = need = got = size = 0; }
    std::span<const std::uint8_t> bytes() const { return {buffer.data(), size}; }
};

// What ParseFrame made of its bytes, for tests and the traffic log.
enum class ParseResult : std::uint8_t {
    Ignored,      // not an acknowledgement and not a frame start; or a bad acknowledgement
    Ack,          // an AckFrame: Answered, LinkReady and StepFlag set
    Short,        // fewer bytes than the length byte asks for: RetryFlag set
    BadChecksum,  // RetryFlag set
    Values,       // a value reply stored into ParamStore
    System,       // a system reply handled
};

class ReceiveParser {
  public:
    explicit ReceiveParser(LinkContext& ctx) : ctx_(ctx) {}

    // One complete frame or acknowledgement from `kind`: for USB the whole report data
    // (padding included), for TCP one read's chunk, for COM a frame the reassembly completed.
    ParseResult ParseFrame(LinkKind kind, std::span<const std::uint8_t> bytes);

    // The serial receive event: `count` bytes are reported as waiting in `port`. Reads at
    // most `count` bytes and completes at most one frame (or acknowledgement); bytes after
    // it stay in the port for the next event.
    void serialReceived(SerialInput& port, std::size_t count);

    ComRxState& comRx() { return rx_; }
    const ComRxState& comRx() const { return rx_; }

  private:
    void acknowledged();
    ParseResult dispatchSystem(int group, int sub, std::span<const std::uint8_t> payload);

    LinkContext& ctx_;
    ComRxState rx_;
};

}  // namespace cantovox
