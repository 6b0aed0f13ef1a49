#pragma once
// Cuts the captured byte stream into blocks of the recorder's size and hands each complete
// block on, in order. With split channels a stereo block is handed on as its left and its
// right channel, each half the block's bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace cantovox {

// data, size in bytes, and the right channel when channels are split (else nullptr; data is
// then the left channel and size the bytes of one channel).
using BlockHandler =
    std::function<void(const std::uint8_t* data, std::size_t size, const std::uint8_t* right)>;

class BlockAssembler {
  public:
    // blockBytes of at least 1; bytesPerSample 1 or 2 (used when splitting).
    BlockAssembler(std::size_t blockBytes, bool splitChannels, int bytesPerSample,
                   BlockHandler handler);

    void feed(const std::uint8_t* data, std::size_t size);
    // Bytes waiting for the rest of their block.
    std::size_t pending() const { return fill_; }

  private:
    void deliver();

    std::vector<std::uint8_t> block_;
    std::size_t fill_ = 0;
    bool split_;
    int bytesPerSample_;
    std::vector<std::uint8_t> left_;
    std::vector<std::uint8_t> right_;
    BlockHandler handler_;
};

}  // namespace cantovox
