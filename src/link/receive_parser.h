#pragma once
// The receive side: ParseFrame for one frame or acknowledgement, and ComRxState, the serial
// reassembly that cuts the COM byte stream into frames.
//
// Framing per transport: a USB HID report is taken as exactly one frame (or acknowledgement);
// the serial stream is reassembled here, at most one frame per receive event; the TCP stream
// is cut into frames by a StreamFramer, every frame of a read in turn. Nothing here refreshes
// controls: values go into ParamStore, names and passwords into LinkContext, and the download
// sequence reads StepFlag and RetryFlag.
//
// During a transfer a ReplyMatcher (the download sequence) decides whether a frame answers the
// request in flight. Only an answer sets StepFlag and RetryFlag, and only an answer stores a
// mode name (whose index comes from the sequence's name counter, not from the frame). A
// further copy of a reply already taken stores nothing: it may come after the user has
// changed the value it holds. Other frames store the values and system values they address.

#include <array>
#include <cstdint>
#include <span>

#include "link/link_context.h"
#include "link/reply_matcher.h"
#include "link/stream_framer.h"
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
    Dropped,      // a further copy of a reply already taken: nothing stored
};

class ReceiveParser {
  public:
    explicit ReceiveParser(LinkContext& ctx) : ctx_(ctx) {}

    // One complete frame or acknowledgement from `kind`: for USB the whole report data
    // (padding included), for TCP one read's chunk, for COM a frame the reassembly completed.
    ParseResult ParseFrame(LinkKind kind, std::span<const std::uint8_t> bytes);

    // One TCP read: any number of bytes, frames split or merged in any way.
    void tcpReceived(std::span<const std::uint8_t> bytes);

    // The serial receive event: `count` bytes are reported as waiting in `port`. Reads at
    // most `count` bytes and completes at most one frame (or acknowledgement); bytes after
    // it stay in the port for the next event.
    void serialReceived(SerialInput& port, std::size_t count);

    ComRxState& comRx() { return rx_; }
    const ComRxState& comRx() const { return rx_; }
    StreamFramer& tcpRx() { return tcpRx_; }
    const StreamFramer& tcpRx() const { return tcpRx_; }

    // The transfer's judge of replies; without one every frame counts as an answer.
    void setReplyMatcher(ReplyMatcher* matcher) { matcher_ = matcher; }

  private:
    void acknowledged();
    ReplyVerdict verdict(const ReplyInfo& reply);
    ParseResult badFrame(ParseResult result);
    ParseResult dispatchSystem(int group, int sub, std::span<const std::uint8_t> payload,
                               bool answer);

    LinkContext& ctx_;
    ComRxState rx_;
    StreamFramer tcpRx_;
    ReplyMatcher* matcher_ = nullptr;
};

}  // namespace cantovox
