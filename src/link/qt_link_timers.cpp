/*
 * Mirrors the link's timer states onto precise QTimers: each timeout calls DeviceLink::tick() for
 * its timer, and timerChanged() starts, stops or re-times the matching QTimer whenever the link
 * reports a change.
 */
#include "link/qt_link_timers.h"

#include "link/device_link.h"

namespace cantovox {

QtLinkTimers::QtLinkTimers(DeviceLink& link, QObject* parent) : QObject(parent), link_(link) {
    for (int i = 0; i < kLinkTimerCount; ++i) {
        const auto which = static_cast<LinkTimer>(i);
        QTimer& t = timers_[i];
        t.setTimerType(Qt::PreciseTimer);
        connect(&t, &QTimer::timeout, this, [this, which] {
            // A tick may have switched this timer off already within the same event round.
            if (link_.timer(which).enabled)
                link_.tick(which);
        });
        // Brings each QTimer in line with the state the link already holds, since only later
        // changes arrive through the listener.
        timerChanged(which, link_.timer(which));
    }
    link_.setTimerListener(this);
}

QtLinkTimers::~QtLinkTimers() {
    link_.setTimerListener(nullptr);
}

void QtLinkTimers::timerChanged(LinkTimer timer, TimerState state) {
    QTimer& t = timers_[static_cast<int>(timer)];
    // A zero interval keeps the interval set last.
    if (state.intervalMs > 0)
        t.setInterval(state.intervalMs);
    if (state.enabled && !t.isActive()) {
        t.start();
    } else if (!state.enabled && t.isActive()) {
        t.stop();
    }
}

}  // namespace cantovox
