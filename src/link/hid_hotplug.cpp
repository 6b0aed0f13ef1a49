/*
 * Wraps a libudev netlink monitor filtered to the hidraw subsystem and turns each readable event
 * on its descriptor into one devicesChanged() signal carrying udev's action word and the device
 * node. start() first tears down any earlier session, then creates the udev context, the monitor
 * and a QSocketNotifier in that order. stop() releases them in reverse and nulls each pointer, so
 * it may run repeatedly. Deleting the notifier first means no activation reaches receive() once
 * the monitor is gone.
 */
#include "link/hid_hotplug.h"

#include <libudev.h>

#include <QSocketNotifier>

namespace cantovox {

HidHotplugMonitor::HidHotplugMonitor(QObject* parent) : QObject(parent) {}

HidHotplugMonitor::~HidHotplugMonitor() {
    stop();
}

bool HidHotplugMonitor::start() {
    // Releases a previous session so a second start() does not keep the old context and monitor.
    stop();
    udev_ = udev_new();
    if (udev_ == nullptr) {
        error_ = QStringLiteral("udev_new failed");
        return false;
    }
    // "udev": events after udevd has created the node and applied its rules (permissions).
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        error_ = QStringLiteral("cannot open the udev monitor");
        // Also drops the udev context and any half-built monitor, so isRunning() reports false
        // after a failure.
        stop();
        return false;
    }
    const int fd = udev_monitor_get_fd(monitor_);
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &HidHotplugMonitor::receive);
    error_.clear();
    return true;
}

void HidHotplugMonitor::stop() {
    delete notifier_;
    notifier_ = nullptr;
    if (monitor_ != nullptr) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
    if (udev_ != nullptr) {
        udev_unref(udev_);
        udev_ = nullptr;
    }
}

void HidHotplugMonitor::receive() {
    if (monitor_ == nullptr)
        return;
    udev_device* dev = udev_monitor_receive_device(monitor_);
    if (dev == nullptr)
        return;
    const char* action = udev_device_get_action(dev);
    const char* node = udev_device_get_devnode(dev);
    // Action and node may be null and belong to dev, so both are copied into QStrings before the
    // device is unreferenced.
    const QString a = QString::fromUtf8(action != nullptr ? action : "");
    const QString n = QString::fromUtf8(node != nullptr ? node : "");
    udev_device_unref(dev);
    emit devicesChanged(a, n);
}

}  // namespace cantovox
