/*
 * Carries frames to the box over a QSerialPort set to 8N1 with no flow control. open() configures
 * the port and raises DTR and RTS. writeFrame() sends each frame whole and flushes it. A receive
 * event only tells the receiver how many bytes wait; the receiver then pulls them through read().
 * onError() and open() share the opening_ flag so that errors Qt reports during open are neither
 * recorded nor treated as a lost line. A read or resource error on an open port closes it and
 * emits portLost.
 */
#include "link/serial_transport.h"

#include <QMetaObject>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace cantovox {

SerialTransport::SerialTransport(QObject* parent) : QObject(parent), port_(new QSerialPort(this)) {
    connect(port_, &QSerialPort::readyRead, this, &SerialTransport::onReadyRead);
    // The lambda passes the error as an int so onError() can take a plain parameter.
    connect(port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { onError(static_cast<int>(e)); });
}

SerialTransport::~SerialTransport() {
    if (port_->isOpen())
        port_->close();
}

void SerialTransport::setPortName(const std::string& name) {
    name_ = name;
}

bool SerialTransport::open() {
    // Reopening closes first and resets the error text and line state, so a failed reopen never
    // reports an earlier run's values.
    if (port_->isOpen())
        port_->close();
    lastError_.clear();
    controlLinesOn_ = false;
    if (name_.empty()) {
        lastError_ = QStringLiteral("no port selected");
        return false;
    }
    port_->setPortName(QString::fromStdString(name_));
    port_->setBaudRate(kBaudRate);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    // While this is set, onError() ignores read and resource errors and leaves lastError_ alone,
    // so the open result below decides what is reported.
    opening_ = true;
    const bool opened = port_->open(QIODevice::ReadWrite);
    if (!opened) {
        opening_ = false;
        lastError_ = port_->errorString();
        // The text is copied first, then the port's error state is reset so it does not linger
        // into the next attempt.
        port_->clearError();
        return false;
    }
    // Refused on pseudo-terminals ("Inappropriate ioctl for device"): harmless.
    const bool dtr = port_->setDataTerminalReady(true);
    const bool rts = port_->setRequestToSend(true);
    // True only when both requests were accepted.
    controlLinesOn_ = dtr && rts;
    // Drops the UnsupportedOperationError a pseudo-terminal raises for refused DTR or RTS.
    port_->clearError();
    opening_ = false;
    return true;
}

void SerialTransport::close() {
    if (port_->isOpen())
        port_->close();
}

bool SerialTransport::isOpen() const {
    return port_->isOpen();
}

bool SerialTransport::writeFrame(std::span<const std::uint8_t> frame) {
    if (!port_->isOpen() || frame.empty())
        return false;
    const qint64 n = port_->write(reinterpret_cast<const char*>(frame.data()),
                                  static_cast<qint64>(frame.size()));
    // A short write returns false without counting the frame; nothing is retried.
    if (n != static_cast<qint64>(frame.size()))
        return false;
    port_->flush();
    ++framesWritten_;
    return true;
}

std::size_t SerialTransport::bytesWaiting() const {
    return port_->isOpen() ? static_cast<std::size_t>(port_->bytesAvailable()) : 0;
}

std::size_t SerialTransport::read(std::span<std::uint8_t> out) {
    if (!port_->isOpen() || out.empty())
        return 0;
    const qint64 n =
        port_->read(reinterpret_cast<char*>(out.data()), static_cast<qint64>(out.size()));
    if (n <= 0)
        return 0;
    // Counts only bytes the receiver actually took, not what was announced.
    bytesIn_ += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
}

void SerialTransport::onReadyRead() {
    const qint64 waiting = port_->bytesAvailable();
    if (waiting <= 0 || receiver_ == nullptr)
        return;
    receiver_->serialReadyRead(*this, static_cast<std::size_t>(waiting));
    // The link completes at most one frame per event. When it took something and bytes are
    // left (a second frame came in the same read), they get an event of their own instead
    // of waiting for the next arrival, which in a stop-and-wait exchange may never come.
    const qint64 left = port_->isOpen() ? port_->bytesAvailable() : 0;
    // left < waiting means the receiver consumed something. For example, with 20 bytes waiting, if
    // the link takes 12 then 8 remain and one queued re-run follows. If it took nothing, no event
    // is queued and the bytes wait for the next arrival. The flag keeps at most one re-run
    // pending.
    if (left > 0 && left < waiting && !renotifyPending_) {
        renotifyPending_ = true;
        // Queued, so the re-run happens from the event loop after this handler returns rather than
        // recursing.
        QMetaObject::invokeMethod(
            this,
            [this] {
                renotifyPending_ = false;
                onReadyRead();
            },
            Qt::QueuedConnection);
    }
}

void SerialTransport::onError(int error) {
    const auto e = static_cast<QSerialPort::SerialPortError>(error);
    switch (e) {
        case QSerialPort::NoError:
        case QSerialPort::UnsupportedOperationError:  // DTR/RTS on a pseudo-terminal
            return;
        case QSerialPort::ReadError:
        case QSerialPort::ResourceError:
            // Reports during open() or after the port is already closed are ignored; otherwise the
            // port is closed once and the loss is signalled.
            if (opening_ || !port_->isOpen())
                return;
            lastError_ = port_->errorString();
            port_->close();
            emit portLost(lastError_);
            return;
        default:
            // Other errors only record their text, and not while opening.
            if (!opening_)
                lastError_ = port_->errorString();
            return;
    }
}

QStringList SerialTransport::availablePorts(const QStringList& extra) {
    QStringList names;
    // Device paths of the machine's ports come first. Extras follow in their given order, skipping
    // empty names and any already listed, including repeats among the extras themselves.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        names.append(info.systemLocation());
    }
    for (const QString& name : extra) {
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

}  // namespace cantovox
