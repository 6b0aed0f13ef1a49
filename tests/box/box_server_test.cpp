// The virtual box on real sockets and real pseudo-terminals, and cantovox-box as a program.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <string>
#include <vector>

#include "box/box_server.h"
#include "box/loopback_box.h"
#include "support/qt_wait.h"

namespace cantovox::box {
namespace {

using test::ensureCoreApp;
using test::waitUntil;

// The two-byte reply with which the box acknowledges a handshake.
const QByteArray kAck("\xEE\xBB", 2);

// Sends only the first size bytes of the frame's buffer.
QByteArray bytes(const DeviceFrame& f) {
    return QByteArray(reinterpret_cast<const char*>(f.bytes.data()),
                      static_cast<qsizetype>(f.size));
}

// A write frame used as the handshake; each connection test sends it and waits for kAck.
const DeviceFrame kHandshake = encodeValueFrame(wire::KindWrite, 0x1E30, 0x11);

// The program's end of a pseudo-terminal, opened by hand.
class PtyClient {
  public:
    // Opens the path read-write and non-blocking without making it the controlling terminal, then
    // switches the line to raw mode so that bytes pass untranslated and unbuffered. After that it
    // starts a read notifier that drains into received.
    explicit PtyClient(const QString& path) {
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // On a failed open, ok() is false and there is no notifier, which the destructor allows
        // for.
        if (fd_ < 0)
            return;
        termios tio{};
        ::tcgetattr(fd_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd_, TCSANOW, &tio);
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { pull(); });
    }
    ~PtyClient() {
        // The notifier goes before the descriptor is closed, so it never watches a closed
        // descriptor.
        notifier_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // A short write fails the test, so a frame always goes out whole.
    void write(const QByteArray& b) { ASSERT_EQ(::write(fd_, b.constData(), b.size()), b.size()); }
    // Everything read so far; `hungUp` once the other end has gone.
    QByteArray received;
    bool hungUp = false;

  private:
    // Reads until the non-blocking read has nothing left. A result of 0, or EIO, means the other
    // end has gone: the client marks hungUp and stops the notifier from firing on a dead line.
    // Other errors, such as no data yet, just end this pass.
    void pull() {
        char buf[512];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n > 0) {
                received.append(buf, n);
                continue;
            }
            if (n == 0 || (n < 0 && errno == EIO)) {
                hungUp = true;
                notifier_->setEnabled(false);
            }
            return;
        }
    }
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

class BoxServerTest : public ::testing::Test {
  protected:
    // Sockets, notifiers and processes need a Qt core application.
    void SetUp() override { ensureCoreApp(); }
};

TEST_F(BoxServerTest, TcpServesOneClientAtATime) {
    VirtualBox box;
    BoxTcpServer server(box);
    ASSERT_TRUE(server.listen()) << server.errorString().toStdString();

    QTcpSocket a;
    a.connectToHost(QHostAddress::LocalHost, server.port());
    // The server must have taken the connection before the handshake is sent.
    ASSERT_TRUE(waitUntil([&] { return server.hasClient(); }));
    a.write(bytes(kHandshake));
    ASSERT_TRUE(waitUntil([&] { return a.bytesAvailable() >= 2; }));
    EXPECT_EQ(a.readAll(), kAck);

    // A second client gets through to the listen queue, but the box does not serve it yet.
    QTcpSocket b;
    b.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(waitUntil([&] { return b.state() == QAbstractSocket::ConnectedState; }));
    // b's handshake is flushed first, yet only a's second one is answered: the count reaches 2,
    // not 3, and b has nothing to read.
    b.write(bytes(kHandshake));
    b.flush();
    a.write(bytes(kHandshake));
    ASSERT_TRUE(waitUntil([&] { return a.bytesAvailable() >= 2; }));
    EXPECT_EQ(box.counters().handshakes, 2);
    EXPECT_EQ(b.bytesAvailable(), 0);

    // Once the first one leaves, the second one is taken and answered.
    a.disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return b.bytesAvailable() >= 2; }));
    EXPECT_EQ(b.readAll(), kAck);
    EXPECT_EQ(box.counters().handshakes, 3);

    // The box going away closes the connection.
    server.dropClient();
    EXPECT_TRUE(waitUntil([&] { return b.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(BoxServerTest, SplitRepliesArriveInTwoReads) {
    VirtualBox box(BoxMemory::seeded(2));
    // With split replies, each reply goes out in two writes: by hand with release() under manual
    // release, or after a pause otherwise.
    box.faults().splitReplies = true;
    BoxTcpServer server(box);
    ASSERT_TRUE(server.listen());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

    const DeviceFrame whole = encodeValueReply(box.memory(), 2, 0, 115);
    // The first part is rounded down, so a 21-byte reply would arrive as 10 bytes and then 11.
    const qsizetype half = static_cast<qsizetype>(whole.size / 2);

    // Held by hand: the first half arrives alone, the rest once released.
    server.writes().setManualRelease(true);
    client.write(bytes(encodeBlockRead(2, 0)));
    ASSERT_TRUE(waitUntil([&] { return client.bytesAvailable() >= half; }));
    // While the second half is held, the server is not idle.
    EXPECT_FALSE(server.idle());
    const QByteArray first = client.readAll();
    EXPECT_EQ(first, bytes(whole).left(half));
    server.writes().release();
    ASSERT_TRUE(waitUntil(
        [&] { return client.bytesAvailable() >= static_cast<qsizetype>(whole.size) - half; }));
    EXPECT_EQ(first + client.readAll(), bytes(whole));

    // Released by the pause: the whole reply still arrives, in order.
    server.writes().setManualRelease(false);
    client.write(bytes(encodeBlockRead(2, 0)));
    QByteArray got;
    // Accumulates over several reads, since the two halves may arrive apart.
    ASSERT_TRUE(waitUntil([&] {
        got += client.readAll();
        return got.size() >= static_cast<qsizetype>(whole.size);
    }));
    EXPECT_EQ(got, bytes(whole));
    // Once everything is written, the server is idle again.
    EXPECT_TRUE(server.idle());
}

TEST_F(BoxServerTest, PseudoTerminalServesTheProgramsEnd) {
    VirtualBox box;
    BoxPty pty(box);
    // open() creates a pseudo-terminal and publishes the path of the program's end under
    // /dev/pts/.
    ASSERT_TRUE(pty.open()) << pty.errorString().toStdString();
    ASSERT_TRUE(pty.path().startsWith("/dev/pts/")) << pty.path().toStdString();
    const QString path = pty.path();

    {
        PtyClient client(path);
        ASSERT_TRUE(client.ok());
        client.write(bytes(kHandshake));
        ASSERT_TRUE(waitUntil([&] { return client.received.size() >= 2; }));
        EXPECT_EQ(client.received, kAck);
    }
    // The line stays up while the program has the port closed, and serves it again.
    PtyClient again(path);
    ASSERT_TRUE(again.ok());
    again.write(bytes(encodeBlockRead(18, 0)));
    // Waits for at least 21 bytes and checks that they decode as a well-formed frame.
    ASSERT_TRUE(waitUntil([&] { return again.received.size() >= 7 + 14; }));
    EXPECT_EQ(decodeFrame({reinterpret_cast<const std::uint8_t*>(again.received.constData()),
                           static_cast<std::size_t>(again.received.size())})
                  .status,
              DecodeStatus::Ok);

    // Closing the box hangs the line up under the program.
    pty.close();
    EXPECT_FALSE(pty.isOpen());
    EXPECT_TRUE(pty.path().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return again.hungUp; }));
}

TEST_F(BoxServerTest, LoopbackBoxListensOnAFreePortForTheDemo) {
    LoopbackBox demo(BoxMemory::seeded(12));
    ASSERT_TRUE(demo.start()) << demo.errorString().toStdString();
    EXPECT_TRUE(demo.isRunning());
    EXPECT_NE(demo.port(), 0);
    EXPECT_EQ(demo.host(), "127.0.0.1");
    LoopbackBox second;
    ASSERT_TRUE(second.start());
    EXPECT_NE(second.port(), demo.port());

    QTcpSocket client;
    client.connectToHost(demo.host(), demo.portText().toUShort());
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    client.write(bytes(kHandshake));
    ASSERT_TRUE(waitUntil([&] { return client.bytesAvailable() >= 2; }));
    EXPECT_EQ(client.readAll(), kAck);
}

// --- cantovox-box as a program -------------------------------------------------------------

QString firstLine(QProcess& p) {
    // Returns an empty string if no line arrives and the process keeps running past the wait;
    // otherwise it returns the first line, trimmed.
    if (!waitUntil([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; })) {
        return {};
    }
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

TEST_F(BoxServerTest, ProgramOnAPseudoTerminalPrintsItsPathFirstAndStopsOnSigterm) {
    QProcess p;
    // The program must print the pseudo-terminal path as its first line of output.
    p.start(CANTOVOX_BOX_EXE, {"--pty", "--seed", "3"});
    ASSERT_TRUE(p.waitForStarted());
    const QString path = firstLine(p);
    ASSERT_TRUE(path.startsWith("/dev/pts/")) << path.toStdString();

    PtyClient client(path);
    ASSERT_TRUE(client.ok());
    const std::uint8_t which[2] = {0, 0};
    client.write(bytes(encodeFrame(wire::KindRead, 0x1E00, which)));
    // Waits for 27 bytes, enough to cover the 20 name bytes that start at offset 6. A box started
    // as seed 3 must report the same mode 0 name as BoxMemory::seeded(3).
    ASSERT_TRUE(waitUntil([&] { return client.received.size() >= 27; }));
    const std::string expected = BoxMemory::seeded(3).modeName(0);
    EXPECT_EQ(client.received.mid(6, 20).toStdString(), expected) << "the same seed, the same box";

    // terminate() sends SIGTERM. The program must exit normally with code 0 and hang up the line
    // under the client.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return client.hungUp; }));
}

TEST_F(BoxServerTest, ProgramOnTcpPrintsWhereItListens) {
    QProcess p;
    p.start(CANTOVOX_BOX_EXE, {"--tcp", "127.0.0.1:0", "--panel-password", "2468", "--panel-lock"});
    ASSERT_TRUE(p.waitForStarted());
    const QString where = firstLine(p);
    ASSERT_TRUE(where.startsWith("127.0.0.1:")) << where.toStdString();
    const quint16 port = where.mid(10).toUShort();
    ASSERT_NE(port, 0);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    // The reply carries the four password digits from offset 6, so the --panel-password option
    // must reach the box.
    client.write(bytes(encodeFrame(wire::KindRead, 0x1E05, {})));
    ASSERT_TRUE(waitUntil([&] { return client.bytesAvailable() >= 11; }));
    EXPECT_EQ(client.readAll().mid(6, 4), QByteArray("2468"));
    // The lock reply has 1 at offset 6 when --panel-lock was given.
    client.write(bytes(encodeFrame(wire::KindRead, 0x1E04, {})));
    ASSERT_TRUE(waitUntil([&] { return client.bytesAvailable() >= 9; }));
    EXPECT_EQ(client.readAll().at(6), 1) << "panel locked";

    p.terminate();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0);
}

// Each set must end with a non-zero exit code and text on standard error. The sets are: a host
// without a port, a non-numeric port, a port above 65535, both --tcp and --pty, a non-numeric
// seed, a two-digit panel password, group 31 and a negative count.
TEST_F(BoxServerTest, ProgramRejectsBadOptions) {
    const std::vector<QStringList> cases = {
        {"--tcp", "localhost"},       {"--tcp", "127.0.0.1:http"},
        {"--tcp", "127.0.0.1:70000"}, {"--tcp", "127.0.0.1:1", "--pty"},
        {"--seed", "minus"},          {"--panel-password", "12"},
        {"--corrupt-group", "31"},    {"--stop-ack-after", "-4"},
    };
    for (const QStringList& args : cases) {
        QProcess p;
        p.start(CANTOVOX_BOX_EXE, args);
        ASSERT_TRUE(p.waitForFinished());
        EXPECT_NE(p.exitCode(), 0) << args.join(' ').toStdString();
        EXPECT_FALSE(p.readAllStandardError().isEmpty()) << args.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace cantovox::box
