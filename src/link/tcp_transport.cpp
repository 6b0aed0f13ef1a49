/*
 * Connects to the box over a QTcpSocket. open() refreshes the host and port texts from the fields
 * source when one is set, checks the port, and starts an asynchronous connect. Frames go out only
 * while connected. Each readyRead hands the whole chunk to the receiver. Socket errors are stored
 * and re-emitted as text.
 */
#include "link/tcp_transport.h"

#include <QTcpSocket>
#include <tuple>

namespace cantovox {

TcpTransport::TcpTransport(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    connect(socket_, &QTcpSocket::readyRead, this, &TcpTransport::readAll);
    connect(socket_, &QTcpSocket::connected, this, &TcpTransport::connected);
    connect(socket_, &QTcpSocket::disconnected, this, &TcpTransport::disconnected);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // The text is stored before the signal, so a slot calling lastError() sees this message.
        lastError_ = socket_->errorString();
        emit errorOccurred(lastError_);
    });
}

TcpTransport::~TcpTransport() {
    socket_->abort();
}

quint16 TcpTransport::parsePort(const QString& text) {
    const QString t = text.trimmed();
    // Digits only: "8899" gives 8899. An empty text passes this loop, but toUInt fails, so it
    // yields 0.
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return 0;  // no sign, no hexadecimal, no spaces inside
    }
    bool ok = false;
    const uint port = t.toUInt(&ok, 10);
    // "0" and "70000" convert but fall outside 1..65535, giving 0.
    return ok && port >= 1 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

bool TcpTransport::open() {
    if (fields_)
        std::tie(host_, portText_) = fields_();
    // Aborting before validation means a rejected port also leaves the socket inactive.
    socket_->abort();
    lastError_.clear();
    const quint16 port = parsePort(portText_);
    if (port == 0) {
        lastError_ = QStringLiteral("'%1' is not a valid port number").arg(portText_);
        emit portRejected(lastError_);
        return false;
    }
    socket_->connectToHost(host_.trimmed(), port);
    // True once a lookup or connect has started; completion is signalled later by connected().
    return socket_->state() != QAbstractSocket::UnconnectedState;
}

void TcpTransport::close() {
    socket_->abort();
}

bool TcpTransport::isOpen() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

bool TcpTransport::isActive() const {
    return socket_->state() != QAbstractSocket::UnconnectedState;
}

bool TcpTransport::writeFrame(std::span<const std::uint8_t> frame) {
    // Frames during HostLookup or Connecting are refused, since only ConnectedState counts as
    // open.
    if (!isOpen() || frame.empty())
        return false;
    const qint64 n = socket_->write(reinterpret_cast<const char*>(frame.data()),
                                    static_cast<qint64>(frame.size()));
    if (n != static_cast<qint64>(frame.size()))
        return false;
    socket_->flush();  // one send per frame, now
    ++framesWritten_;
    return true;
}

void TcpTransport::readAll() {
    const QByteArray chunk = socket_->readAll();
    // Without a receiver, the chunk is still read out of the socket, then discarded and not
    // counted.
    if (chunk.isEmpty() || receiver_ == nullptr)
        return;
    bytesIn_ += static_cast<std::uint64_t>(chunk.size());
    receiver_->bytesReceived(LinkKind::Tcp,
                             {reinterpret_cast<const std::uint8_t*>(chunk.constData()),
                              static_cast<std::size_t>(chunk.size())});
}

}  // namespace cantovox
