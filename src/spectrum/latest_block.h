#pragma once
// LatestBlock: the most recent captured block, handed from the capture thread to the window
// thread. The capture thread offers every block; it is kept only while the spectrum wants new
// blocks (on, not frozen, no marker dragged), which the window thread says through
// setKeeping(). Both sides take the same lock, so the reader never sees half a block.

#include <QMutex>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cantovox {

// An 8-bit unsigned sample of silence.
inline constexpr std::uint8_t kSilentSample = 128;

class LatestBlock {
  public:
    // Window thread: whether offered blocks are kept from now on.
    void setKeeping(bool keeping) { keeping_.store(keeping, std::memory_order_relaxed); }
    bool keeping() const { return keeping_.load(std::memory_order_relaxed); }

    // Capture thread: the block handler. While keeping, a block of one byte or more replaces
    // the kept one, exactly `size` bytes long; an empty block keeps nothing.
    void offer(const std::uint8_t* data, std::size_t size);

    // Window thread: the first out.size() samples of the kept block; samples beyond its end
    // count as silence (128). Returns the number of samples taken from the block.
    std::size_t copyTo(std::span<std::uint8_t> out) const;

    // The length of the kept block (0 before the first one).
    std::size_t size() const;

  private:
    mutable QMutex mutex_;
    std::vector<std::uint8_t> bytes_;
    std::atomic<bool> keeping_{false};
};

}  // namespace cantovox
