// The receive parser: acknowledgements, value and system replies per transport, the serial
// reassembly, and replies that name cells outside the tables.

#include <gtest/gtest.h>

#include <numeric>

#include "link_harness.h"

namespace cantovox::test {
namespace {

Bytes withSum(Bytes frame) {
    frame.push_back(frameChecksum(frame));
    return frame;
}

Bytes padded(Bytes b, std::size_t n = 64) {
    b.resize(n, 0);
    return b;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// F5 B2 | 06 | B7 | 00 07 | 2C 01 = 300 | E0
const Bytes kValue300 = {0xF5, 0xB2, 0x06, 0xB7, 0x00, 0x07, 0x2C, 0x01, 0xE0};

struct ParserTest : ::testing::Test {
    LinkHarness h;
    LinkContext& ctx() { return h.ctx(); }
    const ParamTable& store() { return h.model.ParamStore; }
};

TEST_F(ParserTest, AcknowledgementsOverHidAndTcp) {
    ctx().linkKind = LinkKind::Tcp;
    struct Case {
        LinkKind kind;
        Bytes bytes;
        bool isAck;
    };
    const Case cases[] = {
        {LinkKind::UsbHid, padded({0xEE, 0xBB}), true},
        {LinkKind::UsbHid, padded({0xEE, 0xAA}), true},
        {LinkKind::Tcp, {0xEE, 0xBB}, true},
        {LinkKind::Tcp, {0xEE, 0x00}, false},       // wrong second byte: ignored
        {LinkKind::Tcp, {0xEE}, false},             // half of one: waits for the rest
        {LinkKind::Tcp, {0x13, 0xEE, 0xBB}, true},  // a stream: found behind a stray byte
    };
    for (const auto& c : cases) {
        h.link.parser().tcpRx().reset();
        ctx().Answered = 0;
        ctx().LinkReady = 0;
        ctx().StepFlag = 3;
        h.inject(c.kind, c.bytes);
        const int want = c.isAck ? 1 : 0;
        EXPECT_EQ(ctx().Answered, want) << hex(c.bytes);
        EXPECT_EQ(ctx().LinkReady, want) << hex(c.bytes);
        EXPECT_EQ(ctx().StepFlag, c.isAck ? 1 : 3) << hex(c.bytes);
    }
}

TEST_F(ParserTest, ValueRepliesPerTransport) {
    ctx().linkKind = LinkKind::Tcp;
    // HID: the zeros after the checksum are padding.
    h.inject(LinkKind::UsbHid, padded(kValue300));
    EXPECT_EQ(store().at(0, 7), 300);
    EXPECT_EQ(ctx().StepFlag, 2);
    EXPECT_EQ(ctx().RetryFlag, 0);

    h.model.ParamStore.set(0, 7, 0);
    h.inject(LinkKind::Tcp, kValue300);
    EXPECT_EQ(store().at(0, 7), 300);

    // TCP is a byte stream: a reply and an acknowledgement in one read are both taken.
    h.model.ParamStore.set(0, 7, 0);
    ctx().LinkReady = 0;
    h.inject(LinkKind::Tcp, concat(kValue300, {0xEE, 0xBB}));
    EXPECT_EQ(store().at(0, 7), 300);
    EXPECT_EQ(ctx().LinkReady, 1);
    EXPECT_EQ(ctx().RetryFlag, 0);

    // A frame split over two reads waits for its second part.
    h.model.ParamStore.set(0, 7, 0);
    h.inject(LinkKind::Tcp, Bytes(kValue300.begin(), kValue300.begin() + 5));
    EXPECT_EQ(store().at(0, 7), 0);
    EXPECT_EQ(h.link.parser().tcpRx().buffered(), 5u);
    h.inject(LinkKind::Tcp, Bytes(kValue300.begin() + 5, kValue300.end()));
    EXPECT_EQ(store().at(0, 7), 300);
    EXPECT_EQ(ctx().RetryFlag, 0);

    // L = 8, group 2, first slot 15: two values, to slots 15 and 16.
    h.inject(LinkKind::Tcp, withSum({0xF5, 0xB2, 0x08, 0xB0, 0x02, 0x0F, 0x34, 0x12, 0xFF, 0xFF}));
    EXPECT_EQ(store().at(2, 15), 0x1234);
    EXPECT_EQ(store().at(2, 16), 0xFFFF);
    EXPECT_EQ(store().at(2, 17), 0);
}

TEST_F(ParserTest, TcpBytesCountOnlyWhileTcpIsTheLinkHidAlways) {
    ctx().linkKind = LinkKind::Com;
    h.inject(LinkKind::Tcp, kValue300);
    EXPECT_EQ(store().at(0, 7), 0);
    h.inject(LinkKind::UsbHid, padded(kValue300));
    EXPECT_EQ(store().at(0, 7), 300);
}

TEST_F(ParserTest, BadChecksumOverHidIsLogged) {
    Bytes bad = kValue300;
    bad[8] ^= 1;
    h.inject(LinkKind::UsbHid, padded(bad));
    EXPECT_EQ(ctx().RetryFlag, 1);
    EXPECT_EQ(store().at(0, 7), 0);
    EXPECT_EQ(h.observer.log, std::vector<std::string>{"ErrorF5 B2 06"});
}

TEST_F(ParserTest, FrameLongerThanTheReportIsShortNotReadPastTheEnd) {
    // L = 0x3E claims 65 bytes; the report has 64.
    Bytes b = padded({0xF5, 0xB2, 0x3E, 0xB0, 0x00, 0x00});
    h.inject(LinkKind::UsbHid, b);
    EXPECT_EQ(ctx().RetryFlag, 1);
    // A length byte too small to hold kind, address and checksum.
    ctx().RetryFlag = 0;
    h.inject(LinkKind::UsbHid, padded({0xF5, 0xB2, 0x02, 0xB0, 0x00, 0x00}));
    EXPECT_EQ(ctx().RetryFlag, 1);
}

TEST_F(ParserTest, SystemReplies) {
    ctx().linkKind = LinkKind::Tcp;
    auto reply = [&](int sub, Bytes payload) {
        Bytes f = {0xF5, 0xB2, static_cast<std::uint8_t>(payload.size() + 4),
                   0xB0, 0x1E, static_cast<std::uint8_t>(sub)};
        f.insert(f.end(), payload.begin(), payload.end());
        h.inject(LinkKind::Tcp, withSum(f));
    };
    reply(64, {0x12, 0xAB, 0x00, 0xFF});
    EXPECT_EQ(ctx().view.deviceId, "12AB00FF");
    reply(3, {0x05, 0x01});
    EXPECT_EQ(store().at(30, 3), 0x0105);
    reply(50, {0x07, 0x00});
    EXPECT_EQ(store().at(30, 50), 0);
    for (int ignored : {11, 12, 15, 16, 48}) {
        reply(ignored, {0x09, 0x00});
        EXPECT_EQ(store().at(30, ignored), 0) << ignored;
    }
    reply(5, {'4', '3', '2', '1'});
    EXPECT_EQ(ctx().PanelPasswordText, "4321");
    reply(7, {'1', '2', '3', '4', '5', '6'});
    EXPECT_EQ(ctx().SystemPasswordText, "123456");
}

TEST_F(ParserTest, ModeNames) {
    ctx().linkKind = LinkKind::Tcp;
    auto name = [&](Bytes payload) {
        Bytes f = {0xF5, 0xB2, static_cast<std::uint8_t>(payload.size() + 4), 0xB0, 0x1E, 0x00};
        f.insert(f.end(), payload.begin(), payload.end());
        h.inject(LinkKind::Tcp, withSum(f));
    };
    auto text = [](std::string s) { return Bytes(s.begin(), s.end()); };

    ctx().nameCounter = 3;  // the name of mode 2 was asked for last
    name(text("Party               "));
    EXPECT_EQ(ctx().ModeNames[2], "Party               ") << "spaces included";

    name({'A', 0xD6, 'B', 0x1D, 0x7F});
    EXPECT_EQ(ctx().ModeNames[2], "A?B?\x7F");

    ctx().ModeNames[2] = "kept";
    name(text("ABCDEFGHIJKLMNOPQRSTU"));  // exactly 21 bytes: nothing stored
    EXPECT_EQ(ctx().ModeNames[2], "kept");

    name(text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));  // longer: the first 20
    EXPECT_EQ(ctx().ModeNames[2], "ABCDEFGHIJKLMNOPQRST");

    // With the counter at 0 (no name asked for) nothing is stored anywhere.
    const auto before = ctx().ModeNames;
    ctx().nameCounter = 0;
    name(text("stray"));
    EXPECT_EQ(ctx().ModeNames, before);
}

TEST_F(ParserTest, RepliesOutsideTheTablesWriteNothingOutside) {
    ctx().linkKind = LinkKind::Tcp;
    // Group 2, first slot 160, ten values: slots 160 to 164 exist, the rest do not.
    Bytes f = {0xF5, 0xB2, 4 + 20, 0xB0, 0x02, 0xA0};
    for (int i = 0; i < 10; ++i) {
        f.push_back(static_cast<std::uint8_t>(i + 1));
        f.push_back(0);
    }
    const ParamTable before = h.model.ParamStore;
    h.inject(LinkKind::Tcp, withSum(f));
    for (int s = 160; s < kSlotCount; ++s)
        EXPECT_EQ(store().at(2, s), s - 159);
    for (int g = 0; g < kGroupCount; ++g) {
        if (g == 2)
            continue;
        EXPECT_EQ(h.model.ParamStore.row(g), before.row(g)) << g;
    }
    // Slot 255 in group 29, and a system value of group 0xFF: no effect.
    h.inject(LinkKind::Tcp, withSum({0xF5, 0xB2, 0x06, 0xB0, 0x1D, 0xFF, 1, 2}));
    h.inject(LinkKind::Tcp, withSum({0xF5, 0xB2, 0x06, 0xB0, 0xFF, 0x03, 1, 2}));
    EXPECT_EQ(store().row(29), before.row(29));
    EXPECT_EQ(store().row(30), before.row(30));
}

// --- serial reassembly --------------------------------------------------------------------

struct SerialTest : ::testing::Test {
    LinkHarness h{LinkKind::Com};
    void event() { h.link.serialReadyRead(h.serial, h.serial.bytesWaiting()); }
    void arrive(const Bytes& b) {
        h.serial.add(b);
        event();
    }
};

TEST_F(SerialTest, NoiseThenFrameInOneEventOrOneBytePerEvent) {
    // 00 13 noise | F5 B2 06 B7 00 07 2C 01 E0 the frame
    const Bytes stream = concat({0x00, 0x13}, kValue300);
    arrive(stream);
    EXPECT_EQ(h.model.ParamStore.at(0, 7), 300);
    EXPECT_EQ(h.ctx().StepFlag, 2);
    EXPECT_TRUE(h.serial.data.empty());

    LinkHarness h2{LinkKind::Com};
    for (std::size_t i = 0; i < stream.size(); ++i) {
        // Each event reports what waits in the port: the new byte and any left unread.
        h2.serial.add({&stream[i], 1});
        h2.link.serialReadyRead(h2.serial, h2.serial.bytesWaiting());
        EXPECT_EQ(h2.model.ParamStore.at(0, 7), i + 1 == stream.size() ? 300 : 0) << i;
    }
}

TEST_F(SerialTest, AtMostOneFramePerEventTheRestWaitsInThePort) {
    const Bytes two = concat(kValue300, withSum({0xF5, 0xB2, 0x06, 0xB7, 0x00, 0x08, 0x05, 0x00}));
    arrive(two);
    EXPECT_EQ(h.model.ParamStore.at(0, 7), 300);
    EXPECT_EQ(h.model.ParamStore.at(0, 8), 0);
    EXPECT_EQ(h.serial.bytesWaiting(), 9u);
    event();
    EXPECT_EQ(h.model.ParamStore.at(0, 8), 5);

    // An acknowledgement ends its event too.
    arrive({0xEE, 0xBB, 0xEE, 0xAA});
    EXPECT_EQ(h.ctx().LinkReady, 1);
    EXPECT_EQ(h.serial.bytesWaiting(), 2u);
}

TEST_F(SerialTest, BodyIsReadOnlyWhenAllOfItHasArrived) {
    arrive(Bytes(kValue300.begin(), kValue300.begin() + 6));  // header and two body bytes
    EXPECT_EQ(h.link.parser().comRx().phase, 2);
    EXPECT_EQ(h.serial.bytesWaiting(), 2u) << "the partial body stays in the port";
    arrive(Bytes(kValue300.begin() + 6, kValue300.end()));
    EXPECT_EQ(h.model.ParamStore.at(0, 7), 300);
    EXPECT_EQ(h.link.parser().comRx().phase, 0);
}

TEST_F(SerialTest, ReadsNoMoreThanTheEventReports) {
    h.serial.add(concat({0x00, 0x00, 0x00}, kValue300));
    h.link.serialReadyRead(h.serial, 2);  // only two bytes reported
    EXPECT_EQ(h.serial.bytesWaiting(), 10u);
    EXPECT_EQ(h.link.parser().comRx().phase, 0);
}

TEST_F(SerialTest, BadHeadersAreDroppedWithoutAFlag) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"wrong second sync byte", {0xF5, 0xB3, 0x06, 0xB7}},
        {"unknown kind", {0xF5, 0xB2, 0x06, 0xB5}},
        {"length too small", {0xF5, 0xB2, 0x00, 0xB7}},
        {"acknowledgement with a wrong second byte", {0xEE, 0x12}},
    };
    for (const auto& c : cases) {
        LinkHarness hh{LinkKind::Com};
        hh.serial.add(c.bytes);
        hh.link.serialReadyRead(hh.serial, hh.serial.bytesWaiting());
        EXPECT_EQ(hh.ctx().RetryFlag, 0) << c.what;
        EXPECT_EQ(hh.ctx().LinkReady, 0) << c.what;
        EXPECT_EQ(hh.link.parser().comRx().phase, 0) << c.what;
        // The stream recovers at the next frame.
        hh.serial.add(kValue300);
        hh.link.serialReadyRead(hh.serial, hh.serial.bytesWaiting());
        EXPECT_EQ(hh.model.ParamStore.at(0, 7), 300) << c.what;
    }
}

TEST_F(SerialTest, ChecksumFailureSetsRetry) {
    Bytes bad = kValue300;
    bad[7] = 0x02;
    arrive(bad);
    EXPECT_EQ(h.ctx().RetryFlag, 1);
    EXPECT_EQ(h.ctx().StepFlag, 2);
    EXPECT_EQ(h.model.ParamStore.at(0, 7), 0);
    EXPECT_TRUE(h.observer.log.empty()) << "only HID failures are logged";
}

TEST_F(SerialTest, LongestFrameReassembles) {
    // Group 2 whole: 115 values, length byte 234.
    Bytes f = {0xF5, 0xB2, 234, 0xB0, 0x02, 0x00};
    for (int i = 0; i < 115; ++i) {
        f.push_back(static_cast<std::uint8_t>(i));
        f.push_back(1);
    }
    f = withSum(f);
    ASSERT_EQ(f.size(), 237u);
    // In three uneven pieces.
    arrive(Bytes(f.begin(), f.begin() + 2));
    arrive(Bytes(f.begin() + 2, f.begin() + 100));
    arrive(Bytes(f.begin() + 100, f.end()));
    EXPECT_EQ(h.model.ParamStore.at(2, 0), 0x100);
    EXPECT_EQ(h.model.ParamStore.at(2, 114), 0x100 + 114);
}

}  // namespace
}  // namespace cantovox::test
