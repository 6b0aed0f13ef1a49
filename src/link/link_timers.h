#pragma once
// The link's three timers as plain state. The state machines only switch them on and off
// and set intervals; whoever drives them (a thin Qt adaptor in the program, a loop of
// tick() calls in tests and tools) reads this state and calls the matching tick().

#include <cstdint>

namespace cantovox {

enum class LinkTimer : std::uint8_t {
    Search = 0,    // Timer1: the connection search, every 1000 ms
    Transfer = 1,  // Timer2: transfer steps, 100 ms at start, then 50 ms (USB, COM) or 160 ms
    Hold = 2,      // HoldTimer: write queue and keep-alive, every 20 ms
};

inline constexpr int kLinkTimerCount = 3;

struct TimerState {
    bool enabled = false;
    int intervalMs = 0;
};

// Told of every change of a timer's state; the Qt adaptor starts, stops or re-times its
// QTimer here.
class LinkTimerListener {
  public:
    virtual ~LinkTimerListener() = default;
    virtual void timerChanged(LinkTimer timer, TimerState state) = 0;
};

}  // namespace cantovox
