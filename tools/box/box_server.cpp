/*
 * Connects a VirtualBox to a TCP client or to a pseudo-terminal, and paces its replies. Each front
 * end sets the box to stream carriage, installs an output callback that pushes every BoxWrite into
 * its own WriteQueue, and feeds received bytes to box_.receive. WriteQueue sends a write that does
 * not wait at once when nothing is queued. Otherwise it holds writes in order behind a single-shot
 * timer, whose expiry releases the front item and what follows it up to the next item that waits.
 * Closing or destroying a front end clears the box's output.
 */
#include "box/box_server.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cantovox::box {

// --- WriteQueue ---------------------------------------------------------------------------

WriteQueue::WriteQueue(Sink sink, QObject* parent) : QObject(parent), sink_(std::move(sink)) {
    // Single-shot, so each pause is armed explicitly by startPause for the item then at the front.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &WriteQueue::release);
}

int WriteQueue::Item::pauseMs() const {
    // A slowed write waits its own delayMs, plus kSplitPauseMs when it is also delayed; a plain
    // delayed write waits kSplitPauseMs. For example, delayMs 100 with delayed set gives 130 ms,
    // and delayMs 0 with delayed set gives 30 ms.
    return delayMs > 0 ? delayMs + (delayed ? kSplitPauseMs : 0) : kSplitPauseMs;
}

void WriteQueue::startPause() {
    // Does nothing while a pause already runs, so pushing more items never restarts or shortens
    // the current pause.
    if (manual_ || timer_.isActive() || items_.empty())
        return;
    // With manual release everything waiting waits for release().
    timer_.start(items_.front().pauseMs());
}

void WriteQueue::push(const BoxWrite& write) {
    QByteArray bytes(reinterpret_cast<const char*>(write.bytes.data()),
                     static_cast<qsizetype>(write.bytes.size()));
    Item item{std::move(bytes), write.delayed, write.delayMs};
    // A write goes straight to the sink only when the queue is empty and it does not wait itself.
    // Otherwise it queues, so a plain write never overtakes one held earlier.
    if (items_.empty() && !item.waits()) {
        bytesSent_ += static_cast<std::uint64_t>(item.bytes.size());
        sink_(item.bytes);
        return;
    }
    items_.push_back(std::move(item));
    startPause();
}

// Turning manual release on stops a running pause. Turning it off starts the front item's pause
// again from its full length.
void WriteQueue::setManualRelease(bool on) {
    manual_ = on;
    if (manual_)
        timer_.stop();
    else
        startPause();
}

// Drops every queued write without sending it; bytesSent_ keeps its count.
void WriteQueue::clear() {
    items_.clear();
    timer_.stop();
}

void WriteQueue::release() {
    timer_.stop();
    // The first item is the delayed one that was waiting; everything up to the next delayed
    // item goes with it.
    bool first = true;
    while (!items_.empty() && (first || !items_.front().waits())) {
        bytesSent_ += static_cast<std::uint64_t>(items_.front().bytes.size());
        sink_(items_.front().bytes);
        items_.pop_front();
        first = false;
    }
    startPause();
}

// --- BoxTcpServer -------------------------------------------------------------------------

BoxTcpServer::BoxTcpServer(VirtualBox& box, QObject* parent)
    : QObject(parent),
      box_(box),
      server_(new QTcpServer(this)),
      writes_(
          [this](const QByteArray& bytes) {
              // Writes that arrive while no client is connected are dropped.
              if (client_ == nullptr)
                  return;
              client_->write(bytes);
              // flush hands the bytes to the socket at once instead of leaving them for the event
              // loop.
              client_->flush();
          },
          this) {
    box_.setCarriage(Carriage::Stream);
    // From construction on, the box replies into this server's queue, even before any client
    // connects.
    box_.setOutput([this](const BoxWrite& w) { writes_.push(w); });
    connect(server_, &QTcpServer::newConnection, this, &BoxTcpServer::acceptNext);
}

BoxTcpServer::~BoxTcpServer() {
    // Clears the box's output so the box no longer calls into this object's queue after
    // destruction.
    box_.setOutput(nullptr);
}

bool BoxTcpServer::listen(const QHostAddress& address, quint16 port) {
    return server_->listen(address, port);
}

bool BoxTcpServer::isListening() const {
    return server_->isListening();
}

quint16 BoxTcpServer::port() const {
    return server_->serverPort();
}
QHostAddress BoxTcpServer::address() const {
    return server_->serverAddress();
}
QString BoxTcpServer::errorString() const {
    return server_->errorString();
}

void BoxTcpServer::acceptNext() {
    if (client_ != nullptr)
        return;  // the others wait until this one leaves
    client_ = server_->nextPendingConnection();
    if (client_ == nullptr)
        return;
    // While paused, further connections stay pending; the disconnect handler resumes accepting and
    // takes the next one.
    server_->pauseAccepting();
    // A new client starts with a fresh stream state and no leftover replies from the previous one.
    box_.resetStream();
    writes_.clear();
    connect(client_, &QTcpSocket::readyRead, this, &BoxTcpServer::readClient);
    // The socket is released with deleteLater because this runs inside the socket's own signal.
    connect(client_, &QTcpSocket::disconnected, this, [this] {
        QTcpSocket* gone = client_;
        client_ = nullptr;
        writes_.clear();
        if (gone != nullptr)
            gone->deleteLater();
        emit clientDisconnected();
        if (server_->isListening()) {
            server_->resumeAccepting();
            if (server_->hasPendingConnections())
                acceptNext();
        }
    });
    emit clientConnected();
    // Bytes that arrived before readyRead was connected would not raise the signal again, so they
    // are read now. client_ is checked again because a slot on clientConnected may already have
    // run the disconnect handler.
    if (client_ != nullptr && client_->bytesAvailable() > 0)
        readClient();
}

void BoxTcpServer::readClient() {
    if (client_ == nullptr)
        return;
    const QByteArray bytes = client_->readAll();
    box_.receive({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())});
    emit bytesReceived(static_cast<int>(bytes.size()));
}

void BoxTcpServer::dropClient() {
    // A graceful close that sends pending data first; cleanup happens in the disconnected handler.
    if (client_ != nullptr)
        client_->disconnectFromHost();
}

void BoxTcpServer::close() {
    server_->close();
    if (client_ != nullptr)
        client_->abort();
}

// --- BoxPty -------------------------------------------------------------------------------

BoxPty::BoxPty(VirtualBox& box, QObject* parent)
    : QObject(parent),
      box_(box),
      writes_([this](const QByteArray& bytes) { writeMaster(bytes); }, this) {}

BoxPty::~BoxPty() {
    close();
}

// Closes any earlier pseudo-terminal first, so a second call gives a new slave path.
bool BoxPty::open() {
    close();
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        if (master >= 0)
            ::close(master);
        return false;
    }
    const char* name = ::ptsname(master);
    if (name == nullptr) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        return false;
    }
    // Raw line: no echo, no line editing, no translation of the frame bytes.
    termios tio{};
    if (::tcgetattr(master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(master, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    path_ = QString::fromLocal8Bit(name);
    // The slave is opened here as well, so the line stays up while the program has its port
    // closed.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    // master_ is set only after every step that can fail, so isOpen stays false on failure.
    master_ = master;

    box_.setCarriage(Carriage::Stream);
    box_.resetStream();
    box_.setOutput([this](const BoxWrite& w) { writes_.push(w); });
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &BoxPty::readMaster);
    return true;
}

// The box's output is cleared only when a master was open; the slave keeper is closed after the
// master.
void BoxPty::close() {
    writes_.clear();
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
        delete notifier_;
        notifier_ = nullptr;
    }
    if (master_ >= 0) {
        box_.setOutput(nullptr);
        ::close(master_);
        master_ = -1;
    }
    if (slaveKeeper_ >= 0) {
        ::close(slaveKeeper_);
        slaveKeeper_ = -1;
    }
    path_.clear();
}

// Reads until the non-blocking master has nothing more, handing each chunk to the box as it
// arrives, and signals the total once.
void BoxPty::readMaster() {
    std::uint8_t buf[512];
    int total = 0;
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            box_.receive({buf, static_cast<std::size_t>(n)});
            total += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EAGAIN: all read; EIO cannot happen while slaveKeeper_ holds the line
    }
    if (total > 0)
        emit bytesReceived(total);
}

// Loops over partial writes. On EAGAIN or any other error, the rest of the reply is dropped.
void BoxPty::writeMaster(const QByteArray& bytes) {
    if (master_ < 0)
        return;
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(master_, p, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // line full: the reply is lost, as on a real line
        p += n;
        left -= n;
    }
}

}  // namespace cantovox::box
