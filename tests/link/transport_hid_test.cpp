// The USB HID transport on the fake hidapi: enumeration and selection, report layout, the
// read thread's hand-over, the traffic-log lines, and hot-plug under the link.
#include <gtest/gtest.h>
#include <QSignalSpy>

#include "transport_rig.h"

namespace cantovox::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a fake hidapi device; the serial defaults to empty, and an empty serial adds no suffix to
// the device's line.
fakehid::DeviceProfile device(const char* path, std::uint16_t vid, std::uint16_t pid,
                              const wchar_t* product, const wchar_t* serial = L"") {
    fakehid::DeviceProfile s;
    s.path = path;
    s.vendorId = vid;
    s.productId = pid;
    s.product = product;
    s.serial = serial;
    return s;
}

// kBox and kRemote share vendor 0x1984 but differ in product ID; kKeyboard has another vendor.
// kBoxLine is how the box appears in the device list and in the removal log line.
const fakehid::DeviceProfile kBox = box::boxDeviceProfile("/dev/hidraw1");
const fakehid::DeviceProfile kRemote = device("/dev/hidraw2", 0x1984, 0x0420, L"Remote", L"X1");
const fakehid::DeviceProfile kKeyboard = device("/dev/hidraw0", 0x046D, 0xC31C, L"Keyboard");
const QString kBoxLine = "Cantovox DSPDevice VID=1984 PID=0419";

// Keeps the link kind and a copy of the bytes of each report the transport hands on; serial input
// is ignored.
struct ReportRecorder : LinkReceiver {
    void bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) override {
        kinds.push_back(kind);
        reports.emplace_back(bytes.begin(), bytes.end());
    }
    void serialReadyRead(SerialInput&, std::size_t) override {}
    std::vector<LinkKind> kinds;
    std::vector<Bytes> reports;
};

// The fake hidapi is global state, so it is reset before and after each test; otherwise devices
// and queued reports would carry over between tests.
class HidTransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureCoreApp();
        fakehid::reset();
    }
    void TearDown() override { fakehid::reset(); }
};

// Only devices with vendor 0x1984 are listed, so the keyboard is left out. A listed device that is
// not the box is never selected. With several boxes, the last one in enumeration order wins, e.g.
// index 2 in the final case. A non-empty serial is appended in parentheses after a fixed label.
TEST_F(HidTransportTest, ListsTheVendorsDevicesAndSelectsTheLastBox) {
    struct Case {
        const char* what;
        std::vector<fakehid::DeviceProfile> devices;
        QStringList lines;
        int selected;
    };
    fakehid::DeviceProfile box2 = box::boxDeviceProfile("/dev/hidraw3");
    box2.serial = L"B2";
    const QString remoteLine = "RemoteDevice VID=1984 PID=0420 (自定义HID描述符=X1)";
    const Case cases[] = {
        {"nothing", {}, {}, -1},
        {"the box alone", {kBox}, {kBoxLine}, 0},
        {"a keyboard is not listed", {kKeyboard, kBox}, {kBoxLine}, 0},
        {"another product is listed, never selected", {kRemote}, {remoteLine}, -1},
        {"box among others", {kRemote, kBox, kKeyboard}, {remoteLine, kBoxLine}, 1},
        {"the last box wins",
         {kBox, kRemote, box2},
         {kBoxLine, remoteLine, kBoxLine + " (自定义HID描述符=B2)"},
         2},
    };
    // Each case resets the fake and builds a fresh transport, so no selection or open handle
    // survives from the previous case.
    for (const Case& c : cases) {
        fakehid::reset();
        for (const auto& d : c.devices)
            fakehid::addDevice(d);
        HidTransport hid;
        QSignalSpy changed(&hid, &HidTransport::deviceChanged);
        // deviceChange returns whether a box was selected, opens the transport only in that case,
        // and emits deviceChanged exactly once with the same flag.
        const bool found = hid.deviceChange();
        EXPECT_EQ(found, c.selected >= 0) << c.what;
        EXPECT_EQ(hid.deviceLines(), c.lines) << c.what;
        EXPECT_EQ(hid.selectedIndex(), c.selected) << c.what;
        EXPECT_EQ(hid.isOpen(), c.selected >= 0) << c.what;
        ASSERT_EQ(changed.count(), 1) << c.what;
        EXPECT_EQ(changed.at(0).at(0).toBool(), found) << c.what;
    }
}

// A report is 65 bytes: report ID 0 followed by 64 data bytes. The log holds only one line at the
// end, so the refusal before any device change writes nothing to it.
TEST_F(HidTransportTest, WritesReportIdZeroTheFrameAndZeros) {
    const int id = fakehid::addDevice(kBox);
    HidTransport hid;
    QStringList log;
    hid.setLogSink([&](const QString& line) { log.append(line); });
    EXPECT_FALSE(hid.writeFrame(encodeValueFrame(wire::KindWrite, 0x1E30, 0x11).view()))
        << "nothing is selected before the first device change";
    ASSERT_TRUE(hid.deviceChange());

    // F5 B2 06 B7 1E 30 11 00 0B after report ID 0, then zeros to 64 data bytes.
    ASSERT_TRUE(hid.writeFrame(encodeValueFrame(wire::KindWrite, 0x1E30, 0x11).view()));
    const auto written = fakehid::writtenReports(id);
    ASSERT_EQ(written.size(), 1u);
    // Report ID 0, then the nine frame bytes, then zero padding up to 65 bytes.
    Bytes expected = {0x00, 0xF5, 0xB2, 0x06, 0xB7, 0x1E, 0x30, 0x11, 0x00, 0x0B};
    expected.resize(65, 0);
    EXPECT_EQ(written[0], expected);

    // A frame that does not fit one report is refused, and said so.
    std::vector<std::int32_t> values(40, 1);
    // Forty values make a frame longer than 64 data bytes. It is refused before anything reaches
    // the device, so the count of written reports stays at 1.
    EXPECT_FALSE(hid.writeFrame(encodeBlockWrite(0, 0, values).view()));
    EXPECT_EQ(fakehid::writtenReports(id).size(), 1u);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("WRITE ERROR: ")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(" (5a)")) << log[0].toStdString();  // EMSGSIZE
}

// Two devices are open, but only reports from the selected box reach the receiver; the remote
// device's reports are read and dropped.
TEST_F(HidTransportTest, HandsOnlyTheSelectedDevicesReportsToTheLink) {
    const int remote = fakehid::addDevice(kRemote);
    const int boxId = fakehid::addDevice(kBox);
    HidTransport hid;
    ReportRecorder rx;
    hid.setReceiver(&rx);
    ASSERT_TRUE(hid.deviceChange());

    // The other device's thread has handed its first report over (and the link never saw
    // it) once it has taken the second from the queue.
    const Bytes noise = {0xEE, 0xBB};
    fakehid::queueInputReport(remote, noise);
    fakehid::queueInputReport(remote, noise);
    // A pending count of zero means both remote reports have been taken off the queue, so the
    // first one has already been handled and dropped before the box's report is queued.
    ASSERT_TRUE(waitUntil([&] { return fakehid::pendingInputReports(remote) == 0; }));
    const Bytes ack = {0xEE, 0xAA};
    fakehid::queueInputReport(boxId, ack);
    ASSERT_TRUE(waitUntil([&] { return !rx.reports.empty(); }));
    ASSERT_EQ(rx.reports.size(), 1u);
    Bytes expected = ack;
    // The receiver gets the 64 data bytes of the report, zero padding included, and reportsIn
    // counts only reports from the selected device.
    expected.resize(64, 0);
    EXPECT_EQ(rx.reports[0], expected) << "the data of a 64-byte report, padding included";
    EXPECT_EQ(rx.kinds[0], LinkKind::UsbHid);
    EXPECT_EQ(hid.reportsIn(), 1u);
}

// Each error line is the system error text followed by the error number in parentheses. Read
// errors come from the read thread, so the test waits for them; removal is noticed on the next
// deviceChange.
TEST_F(HidTransportTest, LogsRefusedWritesReadErrorsAndRemovals) {
    const int id = fakehid::addDevice(kBox);
    HidTransport hid;
    QStringList log;
    hid.setLogSink([&](const QString& line) { log.append(line); });
    ASSERT_TRUE(hid.deviceChange());

    fakehid::setWriteFailure(id, true);
    EXPECT_FALSE(hid.writeFrame(encodeValueFrame(wire::KindWrite, 0x1E30, 0x66).view()));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], "WRITE ERROR: Input/output error (5)");

    fakehid::setReadFailure(id, true);
    ASSERT_TRUE(waitUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log[1], "READ ERROR: Input/output error (5)");

    fakehid::removeDevice(id);
    // Once the box is gone, deviceChange returns false, logs "Removal of" with the box's line,
    // empties the list and closes every handle to the device.
    EXPECT_FALSE(hid.deviceChange());
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[2], "Removal of " + kBoxLine);
    EXPECT_TRUE(hid.deviceLines().isEmpty());
    EXPECT_EQ(fakehid::openHandles(id), 0) << "every device is released";
}

// --- the link over USB, with hot-plug ----------------------------------------------------

bool logHas(const HistoryListBox& log, const QString& line) {
    // Matches whole lines only, not substrings.
    return log.lines().contains(line);
}

TEST(UsbLink, StartingTheDeviceWatchFindsThePluggedBoxAndSearchesOnUsb) {
    TransportRig rig(Over::Usb);
    // Hot-plug monitoring may or may not be available, so the test only checks that the return
    // value matches the watcher's state.
    const bool monitoring = rig.window->startDeviceWatch();
    EXPECT_EQ(monitoring, rig.window->hotplug().isRunning());
    // The first device change comes from the event loop, as shortly after start-up.
    ASSERT_TRUE(waitUntil([&] { return rig.ctx().hidFound; }));
    EXPECT_EQ(rig.ctx().linkKind, LinkKind::UsbHid);
    EXPECT_TRUE(rig.link().timer(LinkTimer::Search).enabled);
    EXPECT_EQ(rig.window->hid().deviceLines(), QStringList{kBoxLine});
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    rig.window->hotplug().stop();
}

// The first unplug while online takes the link offline at once, from deviceChange, with the
// lost-link message. After a replug, a second unplug leaves deviceChange without effect; the
// keep-alive drops the link within 10 s and shows the same message a second time.
TEST(UsbLink, UnplugWhileOnlineShowsTheLostLinkMessageOnlyTheFirstTime) {
    TransportRig rig(Over::Usb);
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));

    rig.usb->unplug();
    rig.window->deviceChange();
    EXPECT_FALSE(rig.online());
    EXPECT_EQ(rig.observer.messages, std::vector<std::string>{kDeviceLostMessage});
    EXPECT_TRUE(logHas(rig.window->history(), "Removal of " + kBoxLine));

    // Plugged in again, the box is found and the link connects by itself.
    rig.usb->plug();
    rig.window->deviceChange();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    rig.expectStoreEqualsBox();

    // A second unplug in the same run is left to the keep-alive.
    rig.usb->unplug();
    rig.window->deviceChange();
    EXPECT_TRUE(rig.online());
    EXPECT_EQ(rig.observer.messages.size(), 1u);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.online(); }, 10'000));
    EXPECT_EQ(rig.observer.messages.size(), 2u);
    EXPECT_EQ(rig.observer.messages.back(), kDeviceLostMessage);
}

// A device from another vendor appearing while online takes the link offline silently: no message,
// the linked look is cleared, and the box records exactly one disconnect.
TEST(UsbLink, AnotherHidDevicePluggedInWhileOnlineTakesTheLinkOffline) {
    TransportRig rig(Over::Usb);
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));

    fakehid::addDevice(kKeyboard);
    rig.window->deviceChange();
    ASSERT_TRUE(rig.settle());
    EXPECT_FALSE(rig.online());
    EXPECT_FALSE(rig.ctx().view.linkedLook);
    EXPECT_EQ(rig.box.counters().disconnects, 1) << "the box was told the program left";
    EXPECT_TRUE(rig.observer.messages.empty());
}

// Group 7's chunk is corrupted once. Chunk (7, 0) is read twice, so the 55 block reads are 54
// chunks plus that one repeat, and exactly one parser error line starting "ErrorF5 B2 " reaches
// the traffic log.
TEST(UsbLink, CorruptedChunkIsAskedAgain) {
    TransportRig rig(Over::Usb);
    rig.box.faults().corruptGroup = 7;
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    const auto& reads = rig.box.blockReadLog();
    // The link asks for the failed chunk again (as it asks for a whole group again over
    // COM and TCP), so nothing stale stays in the store.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), std::pair(7, 0)), 2);
    EXPECT_EQ(rig.box.counters().blockReads, 55);
    rig.expectStoreEqualsBox();
    const auto errors =
        std::count_if(rig.window->history().lines().begin(), rig.window->history().lines().end(),
                      [](const QString& l) { return l.startsWith("ErrorF5 B2 "); });
    EXPECT_EQ(errors, 1) << "the parser's line for the bad chunk reaches the traffic log";
}

}  // namespace
}  // namespace cantovox::test
