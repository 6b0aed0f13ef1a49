#pragma once
// The device-link window (`TForm3`) as non-visual state: it owns the three transports
// (`HidCtl`, `ComPort`, `ClientSocket1`), the traffic log (`HistoryListBox`), the hot-plug
// monitor and the device link itself, and wires them together. A window shows it (the found
// devices, the log, the "TCP连接" and "Clear" buttons); tools and tests use it as it is.
//
// The link reports through this object, which passes everything on to the observer set
// with setObserver() (a LinkObserverRelay) and also writes the link's log lines into the
// traffic log, next to the transports' own lines.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "link/device_link.h"
#include "link/frame_trace.h"
#include "link/hid_hotplug.h"
#include "link/hid_transport.h"
#include "link/link_observer.h"
#include "link/search_report.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"
#include "link/traffic_log.h"

namespace cantovox {

class QtLinkTimers;

class DeviceLinkWindow : public QObject, public LinkObserverRelay {
    Q_OBJECT
  public:
    explicit DeviceLinkWindow(ModelContext& model, QObject* parent = nullptr);
    ~DeviceLinkWindow() override;

    DeviceLink& link() { return *link_; }
    HidTransport& hid() { return hid_; }
    SerialTransport& com() { return com_; }
    TcpTransport& tcp() { return tcp_; }
    HistoryListBox& history() { return history_; }
    // The traffic view: every frame sent and received, while switched on.
    FrameTrace& trace() { return trace_; }
    HidHotplugMonitor& hotplug() { return hotplug_; }

    void setObserver(LinkObserver* observer) { setTarget(observer); }

    // The network fields (`IPstrEdit`, `IPPortStrEdit`) that the TCP connect reads each time.
    void setNetworkFieldsSource(TcpTransport::FieldsSource source);
    // Fills the serial port list (`ComComboBox1`): this machine's ports, then `extra`.
    void fillSerialPorts(const QStringList& extra = {});

    // `TcpBtn` ("TCP连接"): the TCP connect action.
    void TcpBtnClick();
    // `Button3` ("Clear"): empties the traffic log.
    void Button3Click() { history_.clear(); }

    // The device change: enumerate, select, and let the link act on what was found.
    void deviceChange();
    // Starts the hot-plug monitor and posts the first device change, as the platform does
    // shortly after start-up. Returns whether the monitor runs (the first change comes
    // either way).
    bool startDeviceWatch();
    // Lets Qt timers drive the link's Timer1, Timer2 and HoldTimer.
    void startTimers();

    // The link's log lines go into the traffic log, then on to the observer.
    void logLine(const std::string& text) override;
    // The search's tries are recorded on their way to the observer, so the failure message
    // can say what was tried and why it failed.
    void linkStatusChanged(const LocalText& status) override;
    void comLabelChanged(const std::string& text) override;
    void showMessage(const LinkMessage& message) override;

  private:
    HistoryListBox history_;  // first in, last out: the transports log into it
    HidTransport hid_;
    SerialTransport com_;
    TcpTransport tcp_;
    HidHotplugMonitor hotplug_;
    FrameTrace trace_;
    SearchReport report_;
    // The link writes and reads through these, so the traffic view sees every frame.
    TracedTransport tracedHid_{hid_, trace_};
    TracedTransport tracedCom_{com_, trace_};
    TracedTransport tracedTcp_{tcp_, trace_};
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<QtLinkTimers> timers_;
};

}  // namespace cantovox
