/*
 * Copies fed chunks of any size into one reused block buffer and calls the handler each time the
 * buffer is full. In split mode it first deinterleaves into reused left and right buffers. The
 * pointers handed to the handler are valid only during the call.
 */
#include "spectrum/block_assembler.h"

#include <algorithm>
#include <cstring>

namespace cantovox {

BlockAssembler::BlockAssembler(std::size_t blockBytes, bool splitChannels, int bytesPerSample,
                               BlockHandler handler)
    : block_(std::max<std::size_t>(blockBytes, 1)),
      split_(splitChannels),
      bytesPerSample_(bytesPerSample == 2 ? 2 : 1),
      handler_(std::move(handler)) {
    if (split_) {
        left_.resize(block_.size() / 2);
        right_.resize(block_.size() / 2);
    }
}

void BlockAssembler::feed(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const std::size_t n = std::min(size, block_.size() - fill_);
        std::memcpy(block_.data() + fill_, data, n);
        fill_ += n;
        data += n;
        size -= n;
        if (fill_ == block_.size()) {
            // Resetting the fill before delivering leaves the assembler consistent while the
            // handler runs.
            fill_ = 0;
            deliver();
        }
    }
}

void BlockAssembler::deliver() {
    if (!handler_)
        return;
    if (!split_) {
        handler_(block_.data(), block_.size(), nullptr);
        return;
    }
    // Interleaved frames: left sample, right sample.
    const std::size_t s = static_cast<std::size_t>(bytesPerSample_);
    // For example, 1024 bytes of 16-bit stereo are 256 frames, 512 bytes per channel; bytes that
    // do not complete a frame are not handed on.
    const std::size_t frames = block_.size() / (2 * s);
    for (std::size_t f = 0; f < frames; ++f) {
        std::memcpy(left_.data() + f * s, block_.data() + 2 * f * s, s);
        std::memcpy(right_.data() + f * s, block_.data() + (2 * f + 1) * s, s);
    }
    handler_(left_.data(), frames * s, right_.data());
}

}  // namespace cantovox
