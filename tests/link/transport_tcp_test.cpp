// The TCP transport on real loopback sockets, alone and under the link.
#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTcpServer>

#include "model/store_ops.h"
#include "transport_rig.h"

namespace cantovox::test {
namespace {

// Records what a transport hands to the link.
struct RecordingReceiver : LinkReceiver {
    // Keeps the kind and a copy of each chunk exactly as one call handed it over. This lets tests
    // check that a reply arrived whole in a single call.
    void bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) override {
        kinds.push_back(kind);
        chunks.emplace_back(bytes.begin(), bytes.end());
    }
    // Left empty: TCP data reaches the link through bytesReceived only.
    void serialReadyRead(SerialInput&, std::size_t) override {}
    std::vector<LinkKind> kinds;
    std::vector<std::vector<std::uint8_t>> chunks;
};

// The same handshake frame as in the serial tests. The box counts it and answers with a two-byte
// acknowledgement.
const DeviceFrame kHandshake = encodeValueFrame(wire::KindWrite, 0x1E30, 0x11);

class TcpTransportTest : public ::testing::Test {
  protected:
    // The socket's connect and reads are delivered as Qt events, which waitUntil runs, so a core
    // application must exist first.
    void SetUp() override { ensureCoreApp(); }
};

TEST_F(TcpTransportTest, SendsOneFramePerWriteAndHandsEachReadOverWhole) {
    box::VirtualBox box(box::BoxMemory::seeded(6));
    box::BoxTcpServer server(box);
    ASSERT_TRUE(server.listen());
    TcpTransport tcp;
    RecordingReceiver rx;
    tcp.setReceiver(&rx);
    tcp.setHost("127.0.0.1");
    tcp.setPortText(QString::number(server.port()));

    // With no connection up, writeFrame refuses the frame and does not queue it.
    EXPECT_FALSE(tcp.writeFrame(kHandshake.view())) << "nothing is sent before the connect";
    ASSERT_TRUE(tcp.open());
    // open() returns true once the connect has started. isOpen() becomes true only when the
    // connect completes, so the test waits for both ends.
    EXPECT_FALSE(tcp.isOpen()) << "the connect is asynchronous";
    ASSERT_TRUE(waitUntil([&] { return tcp.isOpen() && server.hasClient(); }));

    ASSERT_TRUE(tcp.writeFrame(kHandshake.view()));
    ASSERT_TRUE(waitUntil([&] { return !rx.chunks.empty(); }));
    EXPECT_EQ(rx.chunks[0], (std::vector<std::uint8_t>{0xEE, 0xBB}));
    EXPECT_EQ(rx.kinds[0], LinkKind::Tcp);

    // The largest reply, group 2 (237 bytes), comes as one chunk.
    ASSERT_TRUE(tcp.writeFrame(encodeBlockRead(2, 0).view()));
    ASSERT_TRUE(waitUntil([&] { return rx.chunks.size() == 2; }));
    const DeviceFrame expected = box::encodeValueReply(box.memory(), 2, 0, 115);
    EXPECT_EQ(rx.chunks[1],
              std::vector<std::uint8_t>(expected.view().begin(), expected.view().end()));
    // Two frames, the handshake and the block read. Both the box's received count and the
    // transport's written count agree on it.
    EXPECT_EQ(box.counters().framesReceived, 2);
    EXPECT_EQ(tcp.framesWritten(), 2u);

    // The box closing the connection ends it; frames are then dropped.
    QSignalSpy gone(&tcp, &TcpTransport::disconnected);
    // The box side closes. The transport must emit disconnected once and then refuse any further
    // frames.
    server.dropClient();
    ASSERT_TRUE(waitUntil([&] { return gone.count() == 1; }));
    EXPECT_FALSE(tcp.isOpen());
    EXPECT_FALSE(tcp.writeFrame(kHandshake.view()));
}

TEST_F(TcpTransportTest, PortTextsThatAreNotPortNumbersAreReported) {
    // A real listener is needed so that an accepted port text leads to a connect in progress
    // (isActive), not to an immediate refusal.
    QTcpServer listener;  // a connect that goes through, so "accepted" is visible
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString good = QString::number(listener.serverPort());
    struct Case {
        QString text;
        bool accepted;
    };
    // Leading and trailing spaces are tolerated. Everything else that is not a plain decimal port
    // from 1 to 65535 is refused: empty text, letters, two numbers, signs, zero, values past
    // 65535, hex forms, a decimal point, and a value too large for any integer.
    const Case cases[] = {
        {good, true},
        {" " + good + " ", true},
        {"", false},
        {"abc", false},
        {"88 99", false},
        {"-1", false},
        {"0", false},
        {"65536", false},
        {"$22C3", false},
        {"0x22C3", false},
        {"+8899", false},
        {"8899.0", false},
        {"99999999999999999999", false},
    };
    for (const Case& c : cases) {
        TcpTransport tcp;
        tcp.setHost("127.0.0.1");
        tcp.setPortText(c.text);
        QSignalSpy rejected(&tcp, &TcpTransport::portRejected);
        // A refused text makes open() return false and emit portRejected exactly once, and no
        // connect is started. An accepted text emits nothing and leaves a connect under way.
        EXPECT_EQ(tcp.open(), c.accepted) << c.text.toStdString();
        EXPECT_EQ(rejected.count(), c.accepted ? 0 : 1) << c.text.toStdString();
        EXPECT_EQ(tcp.isActive(), c.accepted) << c.text.toStdString();
        if (!c.accepted) {
            // The error text quotes what was typed, so the user can see which entry was refused.
            EXPECT_TRUE(tcp.lastError().contains(c.text)) << tcp.lastError().toStdString();
        }
    }

    // A bad port text also drops a connection that was up: the socket is deactivated first.
    TcpTransport tcp;
    tcp.setHost("127.0.0.1");
    tcp.setPortText(good);
    ASSERT_TRUE(tcp.open());
    ASSERT_TRUE(waitUntil([&] { return tcp.isOpen(); }));
    // Host and port now come from the fields source. Because portText() reads "x" afterwards,
    // open() must take the fields from the source before it checks the port.
    tcp.setFieldsSource([] { return std::pair(QStringLiteral("127.0.0.1"), QStringLiteral("x")); });
    EXPECT_FALSE(tcp.open());
    // The rejected open also tears down the connection that was up, not just the new attempt.
    EXPECT_FALSE(tcp.isActive());
    EXPECT_EQ(tcp.portText(), "x");
}

// The link ignores a refused connect; the transport announces it with lastError()'s text.
TEST_F(TcpTransportTest, RefusedConnectionIsSwallowed) {
    // The listener is destroyed at the end of the block, so the port was free a moment ago and
    // nothing listens on it now. The connect is therefore refused.
    quint16 closedPort = 0;
    {
        QTcpServer once;
        ASSERT_TRUE(once.listen(QHostAddress::LocalHost));
        closedPort = once.serverPort();
    }
    TcpTransport tcp;
    QSignalSpy connected(&tcp, &TcpTransport::connected);
    QSignalSpy errors(&tcp, &TcpTransport::errorOccurred);
    tcp.setHost("127.0.0.1");
    tcp.setPortText(QString::number(closedPort));
    tcp.open();
    // A refused connect ends the attempt by itself, so isActive() turns false without any call
    // from the test.
    ASSERT_TRUE(waitUntil([&] { return !tcp.isActive(); }));
    EXPECT_FALSE(tcp.isOpen());
    EXPECT_EQ(connected.count(), 0);
    EXPECT_FALSE(tcp.lastError().isEmpty());
    ASSERT_EQ(errors.count(), 1);
    // errorOccurred is emitted once and carries the same text that lastError() returns afterwards.
    EXPECT_EQ(errors.at(0).at(0).toString(), tcp.lastError());
    EXPECT_FALSE(tcp.writeFrame(kHandshake.view()));
}

// --- the link over TCP -------------------------------------------------------------------

TEST(TcpLink, SilentBoxEndsInLinkFailed) {
    TransportRig rig(Over::Tcp);
    // The box takes every frame but never answers, so the handshake over TCP gets no reply.
    rig.box.faults().silent = true;
    rig.start();
    // Waits in link time until the first message appears, which is the search giving up.
    ASSERT_TRUE(rig.runUntil([&] { return !rig.observer.messages.empty(); }, 30'000));
    // The designed text first, then what was tried and why it failed.
    ASSERT_EQ(rig.observer.messages.size(), 1u);
    const std::string& shown = rig.observer.messages[0];
    // rfind with a start position of 0 can only match at the front, so this checks that the shown
    // text begins with the expected Chinese heading.
    EXPECT_EQ(shown.rfind("连接失败!\n\n已尝试:", 0), 0u) << shown;
    // After the English heading, the message lists each route that was tried and why it failed:
    // USB first, then the network address with the rig's port.
    EXPECT_NE(shown.find(" / Off Line!\n\nTried:\n- USB: no box among the USB devices\n- network "
                         "127.0.0.1:" +
                         rig.window->tcp().portText().toStdString() +
                         ": connected, but no answer to the handshake"),
              std::string::npos)
        << shown;
    EXPECT_FALSE(rig.online());
    // Giving up closes the socket as well, so it does not keep a connection open to a box that
    // never answers.
    EXPECT_FALSE(rig.window->tcp().isActive()) << "LinkFailed deactivates the socket";
    EXPECT_GE(rig.box.counters().handshakes, 1) << "the handshakes did reach the box";
}

TEST(TcpLink, NothingListeningEndsInLinkFailed) {
    TransportRig rig(Over::Tcp);
    // The rig's fields source reads portText each time it is called, so changing it before start()
    // makes the search connect to port 1, where nothing listens.
    rig.portText = "1";  // refused
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return !rig.observer.messages.empty(); }, 30'000));
    ASSERT_EQ(rig.observer.messages.size(), 1u);
    const std::string& shown = rig.observer.messages[0];
    EXPECT_EQ(shown.rfind("连接失败!\n\n", 0), 0u) << shown;
    // The network line carries the socket's own error text, so it matches lastError() whatever
    // wording the platform gives.
    EXPECT_NE(shown.find("- network 127.0.0.1:1: " + rig.window->tcp().lastError().toStdString()),
              std::string::npos)
        << shown;
    // No connection was made, so the box never received a single frame.
    EXPECT_EQ(rig.box.counters().framesReceived, 0);
}

TEST(TcpLink, SplitRepliesBehindNoiseAreReassembled) {
    // Each reply in two writes a moment apart (two reads at the program's end), with noise
    // bytes before it: TCP is a byte stream, and the link puts the frames back together.
    TransportRig rig(Over::Tcp);
    rig.box.faults().splitReplies = true;
    rig.box.faults().noise = true;
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    // If one reply had been lost between its two halves, that group would have been asked for
    // again and the count would rise.
    EXPECT_EQ(rig.box.counters().blockReads, 19) << "no group asked twice";
    rig.expectStoreEqualsBox();
    EXPECT_TRUE(rig.observer.messages.empty());
}

TEST(TcpLink, CorruptedReplyIsAskedAgain) {
    TransportRig rig(Over::Tcp);
    rig.box.faults().corruptGroup = 7;
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    const auto& log = rig.box.blockReadLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::pair(7, 0)), 2);
    // One more than a clean download, because group 7 was read twice.
    EXPECT_EQ(rig.box.counters().blockReads, 20);
    rig.expectStoreEqualsBox();
}

TEST(TcpLink, EqResetCommandsKeepTheBoxAndTheStoreAlike) {
    for (int scene : {0, 1}) {
        box::BoxMemory mem = box::BoxMemory::seeded(31);
        // Group 0 slot 86 holds the scene, as the catalogue places the two scene buttons there.
        // Seeding it gives one run for each scene value, and the download must carry it into
        // Selection.Scene.
        mem.setValue(0, 86, static_cast<std::uint16_t>(scene));
        TransportRig rig(Over::Tcp, std::move(mem));
        rig.start();
        ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
        ASSERT_EQ(rig.model.Selection.Scene, scene);

        // The output page and the microphone page, each reset from the program.
        for (int pageGroup : {6, 2}) {
            // Resets the EQ of one page from the program side. The settle that follows waits for
            // the box to take the command and for the link to read its acknowledgement.
            ResetEqGroup(rig.model, rig.link(), pageGroup);
            ASSERT_TRUE(rig.settle());
            EXPECT_EQ(rig.ctx().LinkReady, 1) << "acknowledged";
        }
        // One EQ reset per page. After both resets the store and the box must still match in every
        // group from 0 to 17.
        EXPECT_EQ(rig.box.counters().eqResets, 2);
        for (int g = 0; g <= 17; ++g) {
            EXPECT_EQ(rig.model.ParamStore.row(g), rig.box.memory().params().row(g))
                << "scene " << scene << ", group " << g;
        }
    }
}

}  // namespace
}  // namespace cantovox::test
