#pragma once
// Notices of HID devices coming and going, from libudev's monitor on the hidraw subsystem.
//
// Each arrival or removal of a hidraw node becomes one devicesChanged() signal on the thread
// that owns the monitor; the HID controller answers it with its device change. Without a
// running udev daemon the monitor opens but stays quiet; the device change stays callable
// directly, which is how tests plug and unplug devices.

#include <QObject>
#include <QString>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace cantovox {

class HidHotplugMonitor : public QObject {
    Q_OBJECT
  public:
    explicit HidHotplugMonitor(QObject* parent = nullptr);
    ~HidHotplugMonitor() override;

    // Starts listening; false (with errorString()) when libudev cannot open the monitor.
    bool start();
    void stop();
    bool isRunning() const { return monitor_ != nullptr; }
    QString errorString() const { return error_; }

  signals:
    // A hidraw node was added or removed; `action` is udev's word ("add", "remove", ...).
    void devicesChanged(const QString& action, const QString& node);

  private:
    void receive();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    QString error_;
};

}  // namespace cantovox
