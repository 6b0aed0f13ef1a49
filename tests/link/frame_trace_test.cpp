// The traffic view's record: off until switched on, lines of time, direction, kind and hex,
// panel passwords masked in both directions (also split across chunks), bounded.
#include "link/frame_trace.h"

#include <gtest/gtest.h>

#include "link/device_frame.h"
#include "link_harness.h"

namespace cantovox::test {
namespace {

// Builds a real encoded frame to the panel-password address with the digit characters as its
// payload, so masking is tested on what the link actually sends.
Bytes passwordFrame(std::uint8_t kind, std::string_view digits) {
    return bytesOf(
        encodeFrame(kind, wire::AddrPanelPassword,
                    {reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()}));
}

struct TraceFixture {
    TraceFixture() {
        // A fixed clock makes every line's time column predictable, so whole lines can be compared
        // exactly.
        trace.setClock([] { return QStringLiteral("12:00:00.000"); });
    }
    FrameTrace trace;
};

TEST(FrameTraceTest, RecordsNothingUntilSwitchedOnThenOneLinePerFrameOrChunk) {
    TraceFixture f;
    const Bytes handshake = {0xF5, 0xB2, 0x06, 0xB7, 0x1E, 0x30, 0x11, 0x00, 0x0B};
    f.trace.record(TraceDirection::Sent, LinkKind::Tcp, handshake);
    EXPECT_EQ(f.trace.count(), 0);

    f.trace.setEnabled(true);
    f.trace.record(TraceDirection::Sent, LinkKind::Tcp, handshake);
    f.trace.record(TraceDirection::Received, LinkKind::Com, Bytes{0xEE, 0xBB});
    ASSERT_EQ(f.trace.count(), 2);
    // The kind column is padded to eight characters, the width of "USB HID ", so "TCP" is followed
    // by five spaces before the hex.
    EXPECT_EQ(f.trace.lines()[0].toStdString(),
              "12:00:00.000  >> TCP     F5 B2 06 B7 1E 30 11 00 0B");
    EXPECT_EQ(f.trace.lines()[1].toStdString(), "12:00:00.000  << COM     EE BB");

    f.trace.setEnabled(false);
    f.trace.record(TraceDirection::Sent, LinkKind::Tcp, handshake);
    EXPECT_EQ(f.trace.count(), 2);
}

TEST(FrameTraceTest, PanelPasswordsNeverShowInEitherDirection) {
    TraceFixture f;
    f.trace.setEnabled(true);
    const Bytes sent = passwordFrame(wire::KindWrite, "4711");
    f.trace.record(TraceDirection::Sent, LinkKind::UsbHid, sent);
    // The header stays visible; the four digit bytes show as one "****" group and the final byte
    // as "**".
    EXPECT_EQ(f.trace.lines().back().toStdString(),
              "12:00:00.000  >> USB HID F5 B2 08 B7 1E 05 **** **");

    // A reply with the password behind an acknowledgement, split inside the header and
    // inside the payload over three reads; then an ordinary value reply.
    Bytes stream = {0xEE, 0xBB};
    const Bytes reply = passwordFrame(wire::KindRead, "4711");
    stream.insert(stream.end(), reply.begin(), reply.end());
    const Bytes value = bytesOf(encodeValueFrame(wire::KindRead, 0x0011, 0x0134));
    stream.insert(stream.end(), value.begin(), value.end());
    // The stream is EE BB then the password reply, then the value frame. Cuts at 5 and 10 put F5
    // B2 08 in the first read, B7 1E 05 '4' '7' in the second and '1' '1' plus the rest in the
    // third.
    for (const auto& [from, to] : {std::pair{0, 5}, std::pair{5, 10}, std::pair{10, 0}}) {
        // A `to` of 0 means the chunk runs to the end of the stream.
        const std::size_t end = to == 0 ? stream.size() : static_cast<std::size_t>(to);
        f.trace.record(TraceDirection::Received, LinkKind::Tcp,
                       std::span<const std::uint8_t>(stream).subspan(from, end - from));
    }
    QString all;
    for (const QString& line : f.trace.lines())
        all += line + '\n';
    // If either digit pair showed up anywhere, masking was lost at a chunk boundary.
    EXPECT_FALSE(all.contains(QStringLiteral("34 37"))) << all.toStdString();  // "47"
    EXPECT_FALSE(all.contains(QStringLiteral("31 31"))) << all.toStdString();  // "11"
    // The value frame after the password reply must show in full, so masking stops where the
    // password frame ends.
    EXPECT_TRUE(all.contains(QStringLiteral("F5 B2 06 B0 00 11 34 01"))) << all.toStdString();

    // The same digits in an ordinary frame still show.
    f.trace.record(TraceDirection::Sent, LinkKind::Tcp,
                   bytesOf(encodeValueFrame(wire::KindWrite, 0x0011, 0x3734)));
    // 0x3734 is sent low byte first as 34 37, the same bytes as "47". They still show, so masking
    // depends on the address, not on the byte values.
    EXPECT_TRUE(f.trace.lines().back().contains(QStringLiteral("34 37")));
}

TEST(FrameTraceTest, KeepsTheNewestLinesOnly) {
    TraceFixture f;
    f.trace.setEnabled(true);
    int dropped = 0;
    QObject::connect(&f.trace, &FrameTrace::linesDropped, [&](int n) { dropped += n; });
    // Ten records past the limit; each line ends with the low and then the high byte of `i`, so
    // the newest line can be identified.
    for (int i = 0; i < FrameTrace::kMaxLines + 10; ++i) {
        const Bytes b = {static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i >> 8)};
        f.trace.record(TraceDirection::Received, LinkKind::Tcp, b);
    }
    EXPECT_EQ(f.trace.count(), FrameTrace::kMaxLines);
    // linesDropped may fire once or several times, but the counts must add up to the ten oldest
    // lines.
    EXPECT_EQ(dropped, 10);
    // The last record has i = kMaxLines + 9. Its bytes are printed as zero-padded hex and
    // upper-cased to match the trace.
    const int last = FrameTrace::kMaxLines + 9;
    EXPECT_TRUE(f.trace.lines().back().endsWith(QStringLiteral("%1 %2")
                                                    .arg(last & 0xFF, 2, 16, QLatin1Char('0'))
                                                    .arg(last >> 8, 2, 16, QLatin1Char('0'))
                                                    .toUpper()));
}

// A receiver that keeps what reaches it.
class KeepingReceiver : public LinkReceiver {
  public:
    void bytesReceived(LinkKind, std::span<const std::uint8_t> bytes) override {
        chunks.emplace_back(bytes.begin(), bytes.end());
    }
    void serialReadyRead(SerialInput& port, std::size_t count) override {
        Bytes b(count);
        // port.read may return fewer than `count` bytes, so the chunk is trimmed to what was
        // actually read.
        b.resize(port.read(b));
        chunks.push_back(b);
    }
    std::vector<Bytes> chunks;
};

TEST(FrameTraceTest, TheTracedTransportPassesEverythingOnAndRecordsIt) {
    TraceFixture f;
    f.trace.setEnabled(true);
    FakeTransport tcp(LinkKind::Tcp);
    FakeTransport com(LinkKind::Com);
    TracedTransport tracedTcp(tcp, f.trace);
    TracedTransport tracedCom(com, f.trace);
    KeepingReceiver link;
    tracedTcp.setReceiver(&link);
    tracedCom.setReceiver(&link);
    // Only TCP is opened: FakeTransport drops writes on a closed transport and returns false.
    tcp.setOpen(true);

    const Bytes frame = bytesOf(encodeValueFrame(wire::KindWrite, 0x0011, 200));
    EXPECT_TRUE(tracedTcp.writeFrame(frame));
    EXPECT_EQ(tcp.written, std::vector<Bytes>{frame});
    // The inner transport's receiver is now the tracing wrapper, so these bytes are recorded
    // before they reach `link`.
    tcp.receiver()->bytesReceived(LinkKind::Tcp, Bytes{0xEE, 0xBB});
    FakeSerialInput port;
    port.add(Bytes{0xEE, 0xAA});
    com.receiver()->serialReadyRead(port, 2);
    // Both reads arrive unchanged and in order, whichever receiver callback delivered them.
    EXPECT_EQ(link.chunks, (std::vector<Bytes>{{0xEE, 0xBB}, {0xEE, 0xAA}}));
    // Three lines: one sent frame and two received reads, in call order.
    ASSERT_EQ(f.trace.count(), 3);
    EXPECT_TRUE(f.trace.lines()[0].contains(QStringLiteral(">> TCP")));
    EXPECT_TRUE(f.trace.lines()[1].endsWith(QStringLiteral("<< TCP     EE BB")));
    EXPECT_TRUE(f.trace.lines()[2].endsWith(QStringLiteral("<< COM     EE AA")));
}

}  // namespace
}  // namespace cantovox::test
