#pragma once
// Captured blocks made to order: silence and sines of a given frequency and amplitude, as
// 8-bit unsigned samples at 48 000 samples per second.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace cantovox::test {

// amplitude in sample steps (127 is full scale)
inline std::vector<std::uint8_t> sineBlock(double hz, double amplitude = 127.0,
                                           std::size_t size = 1024) {
    std::vector<std::uint8_t> block(size);
    for (std::size_t n = 0; n < size; ++n) {
        const double v = 128.0 + amplitude * std::sin(2.0 * std::numbers::pi * hz * n / 48000.0);
        block[n] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    return block;
}

inline std::vector<std::uint8_t> silentBlock(std::size_t size = 1024) {
    return std::vector<std::uint8_t>(size, 128);
}

}  // namespace cantovox::test
