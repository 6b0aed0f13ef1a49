/*
 * Shares the newest block between the capture and window threads under one mutex. While keeping is
 * off, offered blocks are dropped.
 */
#include "spectrum/latest_block.h"

#include <QMutexLocker>
#include <algorithm>

namespace cantovox {

void LatestBlock::offer(const std::uint8_t* data, std::size_t size) {
    // Keeping is checked before the lock, so unwanted blocks never contend with the reader.
    if (size == 0 || data == nullptr || !keeping())
        return;
    const QMutexLocker lock(&mutex_);
    bytes_.assign(data, data + size);  // reuses the capacity: no allocation per block
}

std::size_t LatestBlock::copyTo(std::span<std::uint8_t> out) const {
    const QMutexLocker lock(&mutex_);
    const std::size_t n = std::min(out.size(), bytes_.size());
    std::copy_n(bytes_.begin(), n, out.begin());
    // Fills the rest of the output with silence, so a short or missing block reads as quiet.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), kSilentSample);
    return n;
}

std::size_t LatestBlock::size() const {
    const QMutexLocker lock(&mutex_);
    return bytes_.size();
}

}  // namespace cantovox
