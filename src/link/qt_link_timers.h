#pragma once
// The thin adaptor between the link's timer state and Qt: three QTimers that follow the
// link's Timer1, Timer2 and HoldTimer and only call DeviceLink::tick(). Tests do not use it;
// they call the ticks themselves.

#include <QObject>
#include <QTimer>
#include <array>

#include "link/link_timers.h"

namespace cantovox {

class DeviceLink;

class QtLinkTimers final : public QObject, public LinkTimerListener {
    Q_OBJECT
  public:
    explicit QtLinkTimers(DeviceLink& link, QObject* parent = nullptr);
    ~QtLinkTimers() override;

    void timerChanged(LinkTimer timer, TimerState state) override;

  private:
    DeviceLink& link_;
    std::array<QTimer, kLinkTimerCount> timers_;
};

}  // namespace cantovox
