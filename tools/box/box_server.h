#pragma once
// The virtual box's two stream front ends, both on the Qt event loop of the thread that
// creates them:
//   - BoxTcpServer: listens on a TCP address and serves one client at a time (others wait
//     in the listen queue until the current one leaves);
//   - BoxPty: a pseudo-terminal whose slave path the program opens as a serial port.
// Each hands received bytes to a VirtualBox and writes its replies back. The later parts of
// a split reply are written a short pause after the first, so they arrive as a read of
// their own.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

#include "box/virtual_box.h"

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

namespace cantovox::box {

// Pause before the delayed part of a split reply.
inline constexpr int kSplitPauseMs = 30;

// Writes of one front end, in order; a delayed or slowed write holds back everything behind
// it. A slowed write leaves its own delay after the write before it has gone.
class WriteQueue : public QObject {
    Q_OBJECT
  public:
    using Sink = std::function<void(const QByteArray&)>;
    explicit WriteQueue(Sink sink, QObject* parent = nullptr);
    void push(const BoxWrite& write);
    void clear();
    bool idle() const { return items_.empty(); }
    // Manual release: delayed parts wait for release() instead of the pause, so a test can
    // let them go once the other end has read what came before.
    void setManualRelease(bool on);
    // Sends the waiting delayed part and what follows it up to the next delayed part.
    void release();
    // Bytes handed to the line so far.
    std::uint64_t bytesSent() const { return bytesSent_; }

  private:
    struct Item {
        QByteArray bytes;
        bool delayed;
        int delayMs;
        bool waits() const { return delayed || delayMs > 0; }
        int pauseMs() const;
    };
    void startPause();
    Sink sink_;
    std::deque<Item> items_;
    QTimer timer_;
    std::uint64_t bytesSent_ = 0;
    bool manual_ = false;
};

class BoxTcpServer : public QObject {
    Q_OBJECT
  public:
    explicit BoxTcpServer(VirtualBox& box, QObject* parent = nullptr);
    ~BoxTcpServer() override;

    // Port 0 picks a free port; port() then tells which.
    bool listen(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost),
                quint16 port = 0);
    quint16 port() const;
    QHostAddress address() const;
    bool isListening() const;
    QString errorString() const;

    bool hasClient() const { return client_ != nullptr; }
    // Closes the current client's connection (the box going away under the program).
    void dropClient();
    // Stops listening and drops the client.
    void close();

    // Whether every reply has been written (none waits behind a pause), and how many bytes.
    bool idle() const { return writes_.idle(); }
    std::uint64_t bytesSent() const { return writes_.bytesSent(); }
    WriteQueue& writes() { return writes_; }

  signals:
    void clientConnected();
    void clientDisconnected();
    void bytesReceived(int count);

  private:
    void acceptNext();
    void readClient();

    VirtualBox& box_;
    QTcpServer* server_;
    QTcpSocket* client_ = nullptr;
    WriteQueue writes_;
};

class BoxPty : public QObject {
    Q_OBJECT
  public:
    explicit BoxPty(VirtualBox& box, QObject* parent = nullptr);
    ~BoxPty() override;

    // Creates the pseudo-terminal; false (and errorString()) when the system refuses.
    bool open();
    // The slave's path, for example /dev/pts/3; empty while closed.
    QString path() const { return path_; }
    bool isOpen() const { return master_ >= 0; }
    QString errorString() const { return error_; }
    // Closes both ends: the program's port sees the line go away.
    void close();

    bool idle() const { return writes_.idle(); }
    std::uint64_t bytesSent() const { return writes_.bytesSent(); }
    WriteQueue& writes() { return writes_; }

  signals:
    void bytesReceived(int count);

  private:
    void readMaster();
    void writeMaster(const QByteArray& bytes);

    VirtualBox& box_;
    int master_ = -1;
    int slaveKeeper_ = -1;  // keeps the line up while the program has the port closed
    QString path_;
    QString error_;
    QSocketNotifier* notifier_ = nullptr;
    WriteQueue writes_;
};

}  // namespace cantovox::box
