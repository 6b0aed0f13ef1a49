#include "link/stream_framer.h"

#include <algorithm>
#include <cstring>

namespace cantovox {

namespace {

// How many bytes the unit at the start of `b` has: 0 when more bytes are needed to tell,
// -1 when the first byte starts nothing.
int unitSize(std::span<const std::uint8_t> b) {
    if (b.empty())
        return 0;
    if (b[0] == wire::AckStart) {
        if (b.size() < 2)
            return 0;
        return isAckSecondByte(b[1]) ? wire::kAckSize : -1;
    }
    if (b[0] != wire::Sync0)
        return -1;
    if (b.size() < 4)
        return 0;
    const bool kindOk = b[3] == wire::KindWrite || b[3] == wire::KindRead;
    if (b[1] != wire::Sync1 || b[2] < 4 || !kindOk)
        return -1;
    return b[2] + 3;
}

}  // namespace

void StreamFramer::push(std::span<const std::uint8_t> bytes, const Sink& sink) {
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kCapacity - size_);
        std::memcpy(buffer_.data() + size_, bytes.data(), n);
        size_ += n;
        bytes = bytes.subspan(n);
        drain(sink);
    }
}

void StreamFramer::drain(const Sink& sink) {
    std::size_t pos = 0;
    while (pos < size_) {
        const std::span<const std::uint8_t> rest(buffer_.data() + pos, size_ - pos);
        const int unit = unitSize(rest);
        if (unit < 0) {
            ++pos;  // not a start, or a header that does not hold: hunt on from the next byte
            ++skipped_;
            continue;
        }
        if (unit == 0 || rest.size() < static_cast<std::size_t>(unit))
            break;  // wait for the rest
        const std::span<const std::uint8_t> frame = rest.first(static_cast<std::size_t>(unit));
        sink(frame);
        // A frame whose checksum fails is handed on (the parser flags it, the transfer asks
        // again), but its start may have been a stray 0xF5 in front of real frames: the hunt
        // goes on from the byte after it.
        const bool good = frame[0] == wire::AckStart ||
                          frameChecksum(frame.first(frame.size() - 1)) == frame.back();
        pos += good ? frame.size() : 1;
        if (!good)
            ++skipped_;
    }
    // What is left is one unfinished unit (at most a frame's size), kept at the front.
    if (pos > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos, size_ - pos);
        size_ -= pos;
    }
}

}  // namespace cantovox
