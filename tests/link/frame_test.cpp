// The frames of the wire protocol, byte for byte.

#include <gtest/gtest.h>

#include "link/device_frame.h"
#include "link/frame_sender.h"
#include "link_harness.h"

namespace cantovox::test {
namespace {

struct FrameCase {
    const char* what;
    DeviceFrame frame;
    Bytes expected;
};

TEST(DeviceFrame, EncodesTheProtocolExamples) {
    const FrameCase cases[] = {
        // F5 B2 | 06 | B7 write | 1E 30 system command | 11 00 handshake | 0B sum
        {"handshake",
         encodeValueFrame(wire::KindWrite, wire::AddrSystemCommand, 0x11),
         {0xF5, 0xB2, 0x06, 0xB7, 0x1E, 0x30, 0x11, 0x00, 0x0B}},
        {"keep-alive",
         encodeValueFrame(wire::KindWrite, wire::AddrSystemCommand, 0x66),
         {0xF5, 0xB2, 0x06, 0xB7, 0x1E, 0x30, 0x66, 0x00, 0x60}},
        {"disconnect",
         encodeValueFrame(wire::KindWrite, wire::AddrSystemCommand, 0xAA),
         {0xF5, 0xB2, 0x06, 0xB7, 0x1E, 0x30, 0xAA, 0x00, 0xA4}},
        // B0 read | 1E 10 block read | 02 group, 19 first slot 25 | EE sum
        {"USB read group 2 chunk 1",
         encodeBlockRead(2, 25),
         {0xF5, 0xB2, 0x06, 0xB0, 0x1E, 0x10, 0x02, 0x19, 0xEE}},
        {"COM read group 2",
         encodeBlockRead(2, 0),
         {0xF5, 0xB2, 0x06, 0xB0, 0x1E, 0x10, 0x02, 0x00, 0xD5}},
        // B0 read | 1E 00 mode name | 03 00 mode 3 | C6 sum
        {"name of mode 3",
         encodeFrame(wire::KindRead, wire::AddrModeName, std::array<std::uint8_t, 2>{3, 0}),
         {0xF5, 0xB2, 0x06, 0xB0, 0x1E, 0x00, 0x03, 0x00, 0xC6}},
        // 04: no payload | B0 | 1E 03 system value 3 | C6 sum
        {"position 22",
         encodeFrame(wire::KindRead, 0x1E03, {}),
         {0xF5, 0xB2, 0x04, 0xB0, 0x1E, 0x03, 0xC6}},
        // B7 | 00 07 address high first | 2C 01 = 300 low first | E0 sum
        {"300 to 0x0007",
         encodeValueFrame(wire::KindWrite, 0x0007, 300),
         {0xF5, 0xB2, 0x06, 0xB7, 0x00, 0x07, 0x2C, 0x01, 0xE0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(c.frame.view()), hex(c.expected)) << c.what;
        const DecodeResult r = decodeFrame(c.frame.view());
        EXPECT_EQ(r.status, DecodeStatus::Ok) << c.what;
        EXPECT_EQ(r.frame.frameSize, c.expected.size()) << c.what;
    }
}

TEST(DeviceFrame, ModeSavePayloadIsTwentyTwoBytes) {
    // 02 mode | 00 | 41 42 43 "ABC" | 17 x 20 padding
    auto p = encodeModeSavePayload(2, "ABC");
    Bytes expected = {0x02, 0x00, 0x41, 0x42, 0x43};
    expected.resize(22, 0x20);
    EXPECT_EQ(hex(p), hex(expected));
    const DeviceFrame f = encodeFrame(wire::KindWrite, wire::AddrModeSave, p);
    EXPECT_EQ(f[2], 26);  // length byte: 22 + 4
    EXPECT_EQ(f.size, 29u);

    // A 25-byte name keeps its first 20 bytes.
    p = encodeModeSavePayload(5, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(std::string(p.begin() + 2, p.end()), "ABCDEFGHIJKLMNOPQRST");
    // Characters outside ASCII travel as one '?' each; a stray byte too.
    p = encodeModeSavePayload(0,
                              "K\xE6\xAD\x8C"
                              "1\xFF");  // K, 歌, 1, invalid byte
    EXPECT_EQ(std::string(p.begin() + 2, p.begin() + 6), "K?1?");
    EXPECT_EQ(p[6], 0x20);
}

TEST(DeviceFrame, BlockWriteCountsPerTransport) {
    struct Case {
        LinkKind kind;
        int group;
        std::vector<int> firsts;
        std::vector<int> counts;
    };
    const Case cases[] = {
        // Group 0 (89 slots): USB chunks of 25, the last one carries slot 89 too.
        {LinkKind::UsbHid, 0, {0, 25, 50, 75}, {25, 25, 25, 15}},
        {LinkKind::Com, 0, {0}, {89}},
        // Group 18 (7 slots): USB one chunk of 8 values (slots 0 to 7), COM 7.
        {LinkKind::UsbHid, 18, {0}, {8}},
        {LinkKind::Tcp, 18, {0}, {7}},
        // Group 2 (115 slots): the largest COM block.
        {LinkKind::Com, 2, {0}, {115}},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < c.firsts.size(); ++i) {
            EXPECT_EQ(blockWriteCount(c.kind, groupSizeOf(c.group), c.firsts[i]), c.counts[i])
                << linkKindName(c.kind) << " group " << c.group << " first " << c.firsts[i];
        }
    }
}

// Frames SendGroupStep writes, through a recording transport.
struct SenderFixture : ::testing::Test {
    ModelContext model;
    FakeTransport usb{LinkKind::UsbHid}, com{LinkKind::Com}, tcp{LinkKind::Tcp};
    LinkContext ctx{model, TransportSet{&usb, &com, &tcp}, nullptr};
    FrameSender sender{ctx};

    void SetUp() override {
        for (auto* t : {&usb, &com, &tcp})
            t->setOpen(true);
        for (int s = 0; s < kSlotCount; ++s)
            model.ParamStore.set(0, s, 0x100 + s);
    }
};

TEST_F(SenderFixture, UploadOfGroupZeroOverUsbIsFourChunks) {
    ctx.linkKind = LinkKind::UsbHid;
    for (int chunk = 0; chunk <= 3; ++chunk)
        sender.SendGroupStep(0, chunk, 1);
    ASSERT_EQ(usb.written.size(), 4u);
    const int firsts[] = {0, 25, 50, 75};
    const int counts[] = {25, 25, 25, 15};
    for (int k = 0; k < 4; ++k) {
        const Bytes& f = usb.written[k];
        // F5 B2 | L | B7 | 1E 0F block write | group, first | values ... | sum
        ASSERT_EQ(f.size(), 7u + 2 + 2 * counts[k]) << k;
        EXPECT_LE(f.size(), 59u);
        EXPECT_EQ(f[2], 4 + 2 + 2 * counts[k]);
        EXPECT_EQ(f[3], 0xB7);
        EXPECT_EQ(f[4], 0x1E);
        EXPECT_EQ(f[5], 0x0F);
        EXPECT_EQ(f[6], 0);
        EXPECT_EQ(f[7], firsts[k]);
        // First value: cell 0x100 + first, low byte first.
        EXPECT_EQ(f[8], firsts[k]);
        EXPECT_EQ(f[9], 0x01);
        EXPECT_EQ(decodeFrame(f).status, DecodeStatus::Ok);
    }
    // The last chunk carries slot 89, one past the group's size.
    const Bytes& last = usb.written[3];
    EXPECT_EQ(last[8 + 2 * 14], 89);
}

TEST_F(SenderFixture, UploadOfGroupZeroOverComIsOneFrame) {
    ctx.linkKind = LinkKind::Com;
    sender.SendGroupStep(0, 3, 1);  // the chunk does not matter over COM
    ASSERT_EQ(com.written.size(), 1u);
    const Bytes& f = com.written[0];
    EXPECT_EQ(f[2], 184);  // payload 180 + 4
    EXPECT_EQ(f.size(), 187u);
    EXPECT_EQ(f[7], 0);            // first slot 0
    EXPECT_EQ(f[8 + 2 * 88], 88);  // slot 88 is the last value
}

TEST_F(SenderFixture, ReadStepsAndPositionsThatSendNothing) {
    ctx.linkKind = LinkKind::Tcp;
    sender.SendGroupStep(2, 1, 0);  // group 2, the chunk is ignored over TCP
    sender.setNamePayload(3);
    sender.SendGroupStep(19, 0, 0);
    sender.SendGroupStep(22, 0, 0);
    sender.SendGroupStep(25, 0, 0);  // nothing
    sender.SendGroupStep(30, 0, 1);  // nothing: group 30 is never written
    sender.SendGroupStep(18, 0, 1);  // group 18, 7 values over TCP
    ASSERT_EQ(tcp.written.size(), 4u);
    EXPECT_EQ(hex(tcp.written[0]), "F5 B2 06 B0 1E 10 02 00 D5");
    EXPECT_EQ(hex(tcp.written[1]), "F5 B2 06 B0 1E 00 03 00 C6");
    EXPECT_EQ(hex(tcp.written[2]), "F5 B2 04 B0 1E 03 C6");
    EXPECT_EQ(tcp.written[3][2], 4 + 2 + 14);
}

TEST_F(SenderFixture, TextCommandsAndSystemCommands) {
    ctx.linkKind = LinkKind::Com;
    sender.SendTextCommand(wire::AddrPanelPassword, "1234");
    sender.SendTextCommand(wire::AddrModeSave, std::string("\x02\x00"
                                                           "ABC",
                                                           5));
    sender.SendSystemCommand(0x12);  // not a system command: nothing
    sender.SendSystemCommand(0x66);
    ASSERT_EQ(com.written.size(), 3u);
    // F5 B2 | 08 | B7 | 1E 05 panel password | 31 32 33 34 | sum
    EXPECT_EQ(hex(com.written[0]), "F5 B2 08 B7 1E 05 31 32 33 34 99");
    EXPECT_EQ(com.written[1].size(), 29u);
    EXPECT_EQ(hex(std::span(com.written[1]).subspan(6, 5)), "02 00 41 42 43");
    EXPECT_EQ(hex(com.written[2]), "F5 B2 06 B7 1E 30 66 00 60");
}

TEST_F(SenderFixture, ClosedTransportDropsTheFrame) {
    ctx.linkKind = LinkKind::Com;
    com.setOpen(false);
    sender.SendSystemCommand(0x11);
    EXPECT_TRUE(com.written.empty());
    EXPECT_EQ(com.dropped.size(), 1u);
}

TEST(DeviceFrame, DecodeStatuses) {
    struct Case {
        Bytes bytes;
        DecodeStatus status;
    };
    const Case cases[] = {
        {{0xEE, 0xBB}, DecodeStatus::Ack},
        {{0xEE, 0xAA, 0, 0}, DecodeStatus::Ack},
        {{0xEE, 0xBC}, DecodeStatus::BadAck},
        {{0x13}, DecodeStatus::NotAFrame},
        {{}, DecodeStatus::NotAFrame},
        {{0xF5, 0xB2, 0x06, 0xB7, 0x00}, DecodeStatus::Short},
        {{0xF5, 0xB2, 0x06, 0xB7, 0x00, 0x07, 0x2C, 0x01}, DecodeStatus::Short},
        {{0xF5, 0xB2, 0x06, 0xB7, 0x00, 0x07, 0x2C, 0x01, 0xE1}, DecodeStatus::BadChecksum},
        {{0xF5, 0xB3, 0x06, 0xB7, 0x00, 0x07, 0x2C, 0x01, 0xE0}, DecodeStatus::NotAFrame},
        {{0xF5, 0xB2, 0x06, 0xB1, 0x00, 0x07, 0x2C, 0x01, 0xE0}, DecodeStatus::NotAFrame},
        {{0xF5, 0xB2, 0x03, 0xB7, 0x00, 0x07, 0x2C}, DecodeStatus::NotAFrame},
        // Trailing bytes (USB padding, the next frame) are not part of the frame.
        {{0xF5, 0xB2, 0x06, 0xB7, 0x00, 0x07, 0x2C, 0x01, 0xE0, 0xEE, 0xBB}, DecodeStatus::Ok},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeFrame(c.bytes).status, c.status) << hex(c.bytes);
    }
    EXPECT_EQ(frameSizeAt(Bytes{0xF5, 0xB2, 0x06}), 9);
    EXPECT_EQ(frameSizeAt(Bytes{0xF5, 0xB2}), 0);
    EXPECT_EQ(frameSizeAt(Bytes{0xEE}), 2);
    EXPECT_EQ(frameSizeAt(Bytes{0x00}), -1);
}

}  // namespace
}  // namespace cantovox::test
