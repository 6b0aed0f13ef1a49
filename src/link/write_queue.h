#pragma once
// WriteQueue: the ring of single writes waiting for the box's acknowledgement.
//
// 500 fixed positions of (device address, value); r is the position of the entry sent
// last, w the position of the newest entry, and the waiting entries are r+1 .. w (mod 500).
// The queue is empty when r = w, so at most 499 entries wait. A write to the same address
// as the newest entry replaces it; so does any write while the ring is full. Only the
// newest entry is ever merged: A=1, A=2, B=5, A=3 leave A=2, B=5, A=3.
//
// No allocation: both arrays are part of the object.

#include <array>
#include <cstdint>

namespace cantovox {

class WriteQueue {
  public:
    static constexpr int kSize = 500;

    bool empty() const { return r_ == w_; }
    // Entries waiting to be sent.
    int waiting() const { return (w_ - r_ + kSize) % kSize; }

    // Queue a write of `value` to device address `address`.
    void push(std::int32_t address, std::int32_t value) {
        if (r_ == w_) {
            ++w_;
        } else if (address != addresses_[w_] && (w_ + 1) % kSize != r_) {
            ++w_;
        }
        // Otherwise w stays: same address as the newest entry, or the ring is full.
        if (w_ >= kSize)
            w_ %= kSize;
        addresses_[w_] = address;
        values_[w_] = value;
    }

    // Takes the oldest waiting entry (when there is one) and returns its position; the
    // entry at the returned position is the one to send.
    int pop() {
        if (r_ != w_)
            r_ = (r_ + 1) % kSize;
        return r_;
    }

    // Drops every waiting entry (read index := write index).
    void discard() { r_ = w_; }
    // Restarts at position 0 (the immediate path: r := 0, w := 0).
    void restart() { r_ = w_ = 0; }

    std::int32_t addressAt(int i) const { return addresses_[static_cast<unsigned>(i) % kSize]; }
    std::int32_t valueAt(int i) const { return values_[static_cast<unsigned>(i) % kSize]; }
    int readIndex() const { return r_; }
    int writeIndex() const { return w_; }

  private:
    std::array<std::int32_t, kSize> addresses_{};
    std::array<std::int32_t, kSize> values_{};
    int r_ = 0;
    int w_ = 0;
};

}  // namespace cantovox
