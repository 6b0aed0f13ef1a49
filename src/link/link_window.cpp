#include "link/link_window.h"

#include <QTimer>

#include "link/qt_link_timers.h"

namespace cantovox {

DeviceLinkWindow::DeviceLinkWindow(ModelContext& model, QObject* parent)
    : QObject(parent),
      link_(std::make_unique<DeviceLink>(model, TransportSet{&tracedHid_, &tracedCom_, &tracedTcp_},
                                         this)) {
    hid_.setLogSink([this](const QString& line) { history_.LogLine(line); });
    connect(&hotplug_, &HidHotplugMonitor::devicesChanged, this, [this] { deviceChange(); });
}

DeviceLinkWindow::~DeviceLinkWindow() {
    timers_.reset();
    link_.reset();
}

void DeviceLinkWindow::setNetworkFieldsSource(TcpTransport::FieldsSource source) {
    tcp_.setFieldsSource(std::move(source));
}

void DeviceLinkWindow::fillSerialPorts(const QStringList& extra) {
    std::vector<std::string> names;
    for (const QString& name : SerialTransport::availablePorts(extra)) {
        names.push_back(name.toStdString());
    }
    link_->setSerialPorts(std::move(names));
}

void DeviceLinkWindow::TcpBtnClick() {
    tcp_.open();
}

void DeviceLinkWindow::deviceChange() {
    link_->hidDeviceChanged(hid_.deviceChange());
}

bool DeviceLinkWindow::startDeviceWatch() {
    const bool running = hotplug_.start();
    QTimer::singleShot(0, this, [this] { deviceChange(); });
    return running;
}

void DeviceLinkWindow::startTimers() {
    if (!timers_)
        timers_ = std::make_unique<QtLinkTimers>(*link_);
}

void DeviceLinkWindow::logLine(const std::string& text) {
    history_.LogLine(QString::fromStdString(text));
    LinkObserverRelay::logLine(text);
}

}  // namespace cantovox

// The meta-object code of this file goes with it, so a program that does not use it does not
// have to link hidapi.
#include "moc_link_window.cpp"
