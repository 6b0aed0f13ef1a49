// The serial transport on real pseudo-terminals, alone and under the link.
#include <gtest/gtest.h>
#include <QSignalSpy>

#include "transport_rig.h"

namespace cantovox::test {
namespace {

// The frame these tests use as the handshake. Writing it once makes the box count one handshake,
// and the box answers with a two-byte acknowledgement. It is built once and shared, and each write
// passes only its view.
const DeviceFrame kHandshake = encodeValueFrame(wire::KindWrite, 0x1E30, 0x11);

// Takes at most `perEvent` bytes per receive event, as the link's reassembly may.
struct SerialRecorder : LinkReceiver {
    // Left empty: a serial port reports readable data through serialReadyRead, where the recorder
    // pulls the bytes itself, so this route never adds to got.
    void bytesReceived(LinkKind, std::span<const std::uint8_t>) override {}
    // Reads at most perEvent of the count bytes that are waiting. Whatever is not read stays in
    // the port, so the test sees it only if the transport raises another event. The buffer is cut
    // back to what read() returned. For example, with count 6 and perEvent 2 the buffer holds two
    // bytes, and four stay behind for later events.
    void serialReadyRead(SerialInput& port, std::size_t count) override {
        ++events;
        counts.push_back(count);
        std::vector<std::uint8_t> buf(std::min(count, perEvent));
        buf.resize(port.read(buf));
        got.insert(got.end(), buf.begin(), buf.end());
    }
    // With the default of 1024, every short reply in these tests is taken in a single event. A
    // test lowers it to force partial reads.
    std::size_t perEvent = 1024;
    int events = 0;
    // The count each event reported, in order. This is kept apart from got, which joins every byte
    // read across events.
    std::vector<std::size_t> counts;
    std::vector<std::uint8_t> got;
};

class SerialTransportTest : public ::testing::Test {
  protected:
    // The transports deliver their data through Qt events, and waitUntil drives those events, so a
    // core application must exist before any port is opened.
    void SetUp() override { ensureCoreApp(); }
};

TEST_F(SerialTransportTest, WorksOnAPseudoTerminalThatRefusesDtrAndRts) {
    box::VirtualBox box;
    box::BoxPty pty(box);
    ASSERT_TRUE(pty.open());
    SerialTransport com;
    SerialRecorder rx;
    com.setReceiver(&rx);
    com.setPortName(pty.path().toStdString());
    ASSERT_TRUE(com.open()) << com.lastError().toStdString();
    EXPECT_TRUE(com.isOpen());
    // The pseudo-terminal refuses DTR and RTS. open() must still succeed and report the control
    // lines as off, not fail.
    EXPECT_FALSE(com.controlLinesOn());

    ASSERT_TRUE(com.writeFrame(kHandshake.view()));
    // The wait ends when the two acknowledgement bytes arrive, not after a sleep. Its bound only
    // ends a test that hangs.
    ASSERT_TRUE(waitUntil([&] { return rx.got.size() >= 2; }));
    EXPECT_EQ(rx.got, (std::vector<std::uint8_t>{0xEE, 0xBB}));
    EXPECT_EQ(box.counters().handshakes, 1);
}

TEST_F(SerialTransportTest, BytesLeftAfterAnEventGetAnEventOfTheirOwn) {
    box::VirtualBox box;
    box::BoxPty pty(box);
    ASSERT_TRUE(pty.open());
    SerialTransport com;
    SerialRecorder rx;
    // One acknowledgement is two bytes, so each event can read just one of them.
    rx.perEvent = 2;  // one acknowledgement per event
    com.setReceiver(&rx);
    com.setPortName(pty.path().toStdString());
    ASSERT_TRUE(com.open());

    // Three acknowledgements in one write: no further bytes arrive after them.
    const std::uint8_t acks[6] = {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xAA};
    // All six bytes arrive in one burst, and nothing follows them. If the transport raised only
    // one event per arrival, it would read two bytes and leave four stuck in the port forever.
    pty.writes().push(box::BoxWrite{acks, false});
    ASSERT_TRUE(waitUntil([&] { return rx.got.size() == 6; }));
    // Six bytes at two per event take at least three events. bytesWaiting of zero then shows that
    // nothing was left behind.
    EXPECT_GE(rx.events, 3);
    EXPECT_EQ(com.bytesWaiting(), 0u);
}

TEST_F(SerialTransportTest, PortsThatCannotBeOpened) {
    box::VirtualBox box;
    box::BoxPty pty(box);
    ASSERT_TRUE(pty.open());
    // Opens the pseudo-terminal first, so the third name in the loop below fails because the port
    // is held, not because it is missing.
    SerialTransport holder;  // holds the pseudo-terminal, so a second open finds it locked
    holder.setPortName(pty.path().toStdString());
    ASSERT_TRUE(holder.open());

    // Covers three kinds of failure: a path that does not exist, an empty name, and a port held by
    // another transport. Each one must fail to open, stay closed, leave an error text and refuse
    // writes.
    for (const std::string& name :
         {std::string("/dev/cantovox-no-such-port"), std::string(), pty.path().toStdString()}) {
        SerialTransport com;
        com.setPortName(name);
        EXPECT_FALSE(com.open()) << name;
        EXPECT_FALSE(com.isOpen()) << name;
        EXPECT_FALSE(com.lastError().isEmpty()) << name;
        EXPECT_FALSE(com.writeFrame(kHandshake.view())) << name;
    }
}

TEST_F(SerialTransportTest, ClosesOnceWhenTheLineGoesAway) {
    box::VirtualBox box;
    box::BoxPty pty(box);
    ASSERT_TRUE(pty.open());
    SerialTransport com;
    com.setPortName(pty.path().toStdString());
    ASSERT_TRUE(com.open());
    QSignalSpy lost(&com, &SerialTransport::portLost);

    // Closes the box's end of the line, which the transport sees as the port going away.
    pty.close();
    ASSERT_TRUE(waitUntil([&] { return lost.count() >= 1; }));
    // Runs the remaining events after the first portLost, so a second emission caused by the same
    // close would show in the count.
    test::drainEvents();
    EXPECT_EQ(lost.count(), 1);
    EXPECT_FALSE(com.isOpen());
    EXPECT_FALSE(com.writeFrame(kHandshake.view()));
}

TEST_F(SerialTransportTest, PortListEndsWithThePortsNamedByHandOnce) {
    // The hand-named list repeats one name and holds an empty one. The result must add that name
    // only once, at the very end, and drop the empty entry.
    const QStringList ports = SerialTransport::availablePorts({"/dev/pts/77", "", "/dev/pts/77"});
    ASSERT_FALSE(ports.isEmpty());
    EXPECT_EQ(ports.last(), "/dev/pts/77");
    EXPECT_EQ(ports.count("/dev/pts/77"), 1);
    EXPECT_FALSE(ports.contains(""));
}

// --- the link over a serial port ---------------------------------------------------------

TEST(ComLink, NoiseBeforeAndBetweenFramesIsDiscarded) {
    TransportRig rig(Over::Com);
    rig.box.faults().noise = true;
    rig.start();
    // The limit is link time on the rig's virtual clock, not wall time. The wait ends early as
    // soon as the link is online.
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    rig.expectStoreEqualsBox();
    EXPECT_EQ(rig.box.counters().blockReads, 19) << "no request had to be repeated";
}

TEST(ComLink, CorruptedReplyIsAskedAgain) {
    TransportRig rig(Over::Com);
    rig.box.faults().corruptGroup = 7;
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    const auto& log = rig.box.blockReadLog();
    // The log holds one entry per block read. Group 7 appearing twice means the corrupted reply
    // was asked for again exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), std::pair(7, 0)), 2);
    rig.expectStoreEqualsBox();
}

TEST(ComLink, SplitRepliesAreReassembled) {
    TransportRig rig(Over::Com);
    rig.box.faults().splitReplies = true;
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    rig.expectStoreEqualsBox();
    EXPECT_EQ(rig.box.counters().blockReads, 19);
}

TEST(ComLink, LineClosingWhileOnlineIsNoticedByTheKeepAlive) {
    TransportRig rig(Over::Com);
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    // Spies on the transport that the window itself owns, because that is the one the rig's link
    // is using.
    QSignalSpy lost(&rig.window->com(), &SerialTransport::portLost);
    rig.pty->close();
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    // Once the port is lost, going offline is left to the link's timers. runUntil moves the
    // virtual clock until the keep-alive notices.
    ASSERT_TRUE(rig.runUntil([&] { return !rig.online(); }, 10'000));
    // Exactly one message, the device-lost text, and not the link-failed text shown when a search
    // fails.
    EXPECT_EQ(rig.observer.messages, std::vector<std::string>{kDeviceLostMessage});
}

TEST(ComLink, RecallsAndSavesTheBoxsMemoryModes) {
    TransportRig rig(Over::Com);
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    // Adding 2 modulo kModeCount chooses a mode other than the current one whenever kModeCount is
    // above 2.
    const int other = (rig.box.memory().currentMode() + 2) % box::kModeCount;

    // A recall switches the box and reads everything again.
    rig.link().SendParam(0x1E02, other);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.box.memory().currentMode(), other);
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    // After the recall, the box's live settings are the ones stored under the chosen mode.
    EXPECT_EQ(rig.box.memory().params(), rig.box.memory().storedMode(other));
    rig.expectStoreEqualsBox();

    // A save stores the box's settings under the new name.
    rig.link().saveMode(1, "Late Night");
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 10'000));
    // The box keeps the name padded with trailing spaces. Saving also makes slot 1 the current
    // mode.
    EXPECT_EQ(rig.box.memory().modeName(1), "Late Night          ");
    EXPECT_EQ(rig.box.memory().currentMode(), 1);
    // The only message shown is the save-success text. A save that failed or dropped the link
    // would add or change it.
    EXPECT_EQ(rig.observer.messages, std::vector<std::string>{"保存成功! / Save Success!"});
}

}  // namespace
}  // namespace cantovox::test
