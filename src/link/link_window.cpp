/*
 * Connects the Qt transports, the hot-plug monitor and the history log to a DeviceLink and acts as
 * its observer, catching some reports before passing them on through the relay. The link is given
 * tracedHid_, tracedCom_ and tracedTcp_, not the transports themselves. Status changes, transport
 * labels and the serial and TCP outcomes feed report_, which builds the text shown when linking
 * fails. The timers are created only by startTimers() and reset before the link in the destructor,
 * because QtLinkTimers is built on the link.
 */
#include "link/link_window.h"

#include <QTimer>
#include <cstring>

#include "link/qt_link_timers.h"

namespace cantovox {

DeviceLinkWindow::DeviceLinkWindow(ModelContext& model, QObject* parent)
    : QObject(parent),
      link_(std::make_unique<DeviceLink>(model, TransportSet{&tracedHid_, &tracedCom_, &tracedTcp_},
                                         this)) {
    hid_.setLogSink([this](const QString& line) { history_.LogLine(line); });
    // The action and node are ignored; any hidraw notice runs the full device change.
    connect(&hotplug_, &HidHotplugMonitor::devicesChanged, this, [this] { deviceChange(); });
    tracedCom_.setOpenListener([this](bool ok) { report_.serialOpened(ok, com_.lastError()); });
    connect(&tcp_, &TcpTransport::connected, this, [this] { report_.tcpConnected(); });
    connect(&tcp_, &TcpTransport::errorOccurred, this,
            [this](const QString& error) { report_.tcpError(error); });
    connect(&tcp_, &TcpTransport::portRejected, this,
            [this](const QString& error) { report_.tcpError(error); });
}

DeviceLinkWindow::~DeviceLinkWindow() {
    // The timers go first because they are built on the link.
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
    // Runs once from the event loop even when the monitor failed to start, so devices present at
    // start-up are still found.
    QTimer::singleShot(0, this, [this] { deviceChange(); });
    return running;
}

void DeviceLinkWindow::startTimers() {
    // Created once; later calls keep the existing timers.
    if (!timers_)
        timers_ = std::make_unique<QtLinkTimers>(*link_);
}

void DeviceLinkWindow::logLine(const std::string& text) {
    history_.LogLine(QString::fromStdString(text));
    // Written to the history list, then passed on to the target.
    LinkObserverRelay::logLine(text);
}

namespace {
bool same(const LocalText& a, const LocalText& b) {
    // Compares the texts, not the pointers, so equal pairs from anywhere match.
    return std::strcmp(a.chinese, b.chinese) == 0 && std::strcmp(a.english, b.english) == 0;
}
}  // namespace

void DeviceLinkWindow::linkStatusChanged(const LocalText& status) {
    // A new search starts a fresh report; Linking marks the transfer of the way already being
    // tried.
    if (same(status, link_status::Searching)) {
        report_.reset();
    } else if (same(status, link_status::Linking)) {
        report_.transferStarted();
    } else if (same(status, link_status::Loading) || same(status, link_status::Uploading)) {
        // A transfer of a link that was online: only this one way is in play.
        report_.reset();
        report_.attempt(link_->context().view.comLabel);
        report_.transferStarted();
    }
    LinkObserverRelay::linkStatusChanged(status);
}

void DeviceLinkWindow::comLabelChanged(const std::string& text) {
    report_.attempt(text);
    LinkObserverRelay::comLabelChanged(text);
}

void DeviceLinkWindow::showMessage(const LinkMessage& message) {
    // Only the LinkFailed message is replaced, by report_'s text built from hidFound and the TCP
    // host and port; other messages pass unchanged.
    if (!same(message.text, link_message::LinkFailed.text)) {
        LinkObserverRelay::showMessage(message);
        return;
    }
    LinkObserverRelay::showMessage(
        report_.failureMessage(message, link_->context().hidFound, tcp_.host(), tcp_.portText()));
}

}  // namespace cantovox

// The meta-object code of this file goes with it, so a program that does not use it does not
// have to link hidapi.
#include "moc_link_window.cpp"
