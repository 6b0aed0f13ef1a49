#pragma once
// StreamFramer: cuts the TCP byte stream from the box into whole frames and acknowledgements.
//
// TCP keeps the order of the bytes but not their grouping: a box, a Wi-Fi bridge or a router
// may split one reply over two reads or deliver an acknowledgement and a reply in one. The
// framer hunts for a start byte as the serial reassembly does (0xF5 for a frame, 0xEE for an
// acknowledgement), checks the header (0xB2, a length of at least 4, kind 0xB7 or 0xB0),
// waits until the frame's length has arrived and hands the frame on whole. A header that does
// not hold drops its start byte only and the hunt goes on from the next byte, so a frame
// behind garbage is still found. A frame whose checksum fails is handed on too (ParseFrame
// flags it, as it does a bad serial frame), and the hunt goes on from the byte after its
// start: a stray 0xF5 with a long length byte cannot swallow the real frames behind it.
//
// The buffer holds at most one unfinished frame: it never grows beyond kCapacity bytes
// however the bytes arrive, and how a stream is cut into reads never changes what comes out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "link/device_frame.h"

namespace cantovox {

class StreamFramer {
  public:
    static constexpr std::size_t kCapacity = 2 * wire::kMaxFrameSize;

    // Called with each whole frame (length byte + 3 bytes) or acknowledgement (2 bytes).
    using Sink = std::function<void(std::span<const std::uint8_t>)>;

    // Takes one read's bytes, in any pieces; calls `sink` for every unit completed.
    void push(std::span<const std::uint8_t> bytes, const Sink& sink);
    // Forgets an unfinished frame (a new connection).
    void reset() { size_ = 0; }

    // Bytes waiting for the rest of their frame.
    std::size_t buffered() const { return size_; }
    // Bytes dropped while hunting for a start so far.
    std::uint64_t skipped() const { return skipped_; }

  private:
    // Hands on every whole unit in the buffer and drops garbage before the first start.
    void drain(const Sink& sink);

    std::array<std::uint8_t, kCapacity> buffer_{};
    std::size_t size_ = 0;
    std::uint64_t skipped_ = 0;
};

}  // namespace cantovox
