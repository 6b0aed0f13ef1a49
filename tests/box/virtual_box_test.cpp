// The virtual box's side of the protocol: what it answers, what it stores, its fault
// switches, and how it takes a byte stream apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box/virtual_box.h"
#include "link/device_frame.h"
#include "model/addressing.h"
#include "model/group_tables.h"

namespace cantovox::box {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const DeviceFrame& f) {
    return Bytes(f.view().begin(), f.view().end());
}

// A box with its writes recorded.
struct Rig {
    explicit Rig(BoxMemory mem = BoxMemory(), Carriage carriage = Carriage::Stream)
        : box(std::move(mem)) {
        box.setCarriage(carriage);
        box.setOutput([this](const BoxWrite& w) {
            writes.emplace_back(w.bytes.begin(), w.bytes.end());
            delayed.push_back(w.delayed);
        });
    }
    // Sends one frame as the carriage would and returns everything the box wrote back.
    Bytes send(const DeviceFrame& f) {
        writes.clear();
        delayed.clear();
        if (box.carriage() == Carriage::Usb) {
            Bytes report = bytesOf(f);
            report.resize(64, 0);
            box.receiveReport(report);
        } else {
            box.receive(f.view());
        }
        Bytes all;
        for (const Bytes& w : writes)
            all.insert(all.end(), w.begin(), w.end());
        return all;
    }
    VirtualBox box;
    std::vector<Bytes> writes;
    std::vector<bool> delayed;
};

const Bytes kAck = {0xEE, 0xBB};

DeviceFrame systemRead(int code) {
    return encodeFrame(wire::KindRead, static_cast<std::uint16_t>(0x1E00 + code), {});
}

// A reply that must be exactly one good frame; it keeps its bytes, which the view points into.
struct Reply {
    Bytes bytes;
    FrameView frame;
};

Reply decodeOk(Bytes b) {
    Reply out;
    out.bytes = std::move(b);
    const DecodeResult r = decodeFrame(out.bytes);
    EXPECT_EQ(r.status, DecodeStatus::Ok);
    EXPECT_EQ(r.frame.frameSize, out.bytes.size()) << "one frame, nothing after it";
    out.frame = r.frame;
    return out;
}

TEST(VirtualBox, AcknowledgesEveryWriteAndAnswersReadsWithTheirDataOnly) {
    Rig rig;
    // Handshake, keep-alive, disconnect: F5 B2 06 B7 1E 30 xx 00 sum.
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1E30, 0x11)), kAck);
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1E30, 0x66)), kAck);
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1E30, 0xAA)), kAck);
    // A value write: 300 to 0x0007, acknowledged and kept.
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x0007, 300)), kAck);
    EXPECT_EQ(rig.box.memory().value(0, 7), 300);
    // A read of a single parameter cell answers that cell.
    const Reply cell = decodeOk(rig.send(encodeValueFrame(wire::KindRead, 0x0007, 0)));
    EXPECT_EQ(cell.frame.address(), 0x0007);
    EXPECT_EQ(cell.frame.value(), 300);
    EXPECT_EQ(rig.box.counters().handshakes, 1);
    EXPECT_EQ(rig.box.counters().keepAlives, 1);
    EXPECT_EQ(rig.box.counters().disconnects, 1);

    // System values: sub-code = code, the value low byte first.
    rig.box.memory().recallMode(3);
    rig.box.memory().setPanelLock(true);
    for (int code : {1, 2, 3, 4}) {
        const Bytes reply = rig.send(systemRead(code));
        const Reply r = decodeOk(reply);
        EXPECT_EQ(r.frame.group, 0x1E);
        EXPECT_EQ(r.frame.slot, code);
        EXPECT_EQ(r.frame.value(), rig.box.memory().systemValue(code)) << "code " << code;
    }
    EXPECT_EQ(decodeOk(rig.send(systemRead(2))).frame.value(), 3);
    EXPECT_EQ(decodeOk(rig.send(systemRead(4))).frame.value(), 1);

    // The panel password arrives as sub-code 5, its digits as text.
    const Reply pw = decodeOk(rig.send(systemRead(5)));
    EXPECT_EQ(pw.frame.slot, 5);
    EXPECT_EQ(std::string(pw.frame.payload.begin(), pw.frame.payload.end()), "0000");

    // A mode name: sub-code 0, twenty bytes padded with spaces.
    const std::uint8_t which[2] = {3, 0};
    const Reply name = decodeOk(rig.send(encodeFrame(wire::KindRead, 0x1E00, which)));
    EXPECT_EQ(name.frame.slot, 0);
    EXPECT_EQ(std::string(name.frame.payload.begin(), name.frame.payload.end()),
              "Mode4               ");
}

TEST(VirtualBox, BlockReadsAnswerWholeGroupsOnAStreamAndChunksOverUsb) {
    struct Case {
        Carriage carriage;
        int group;
        int first;
        int count;
    };
    const Case cases[] = {
        {Carriage::Stream, 2, 0, 115},  // the longest block: length byte 234
        {Carriage::Stream, 0, 0, 89},  {Carriage::Stream, 18, 0, 7},
        {Carriage::Stream, 19, 0, 0},  {Carriage::Usb, 2, 0, 25},
        {Carriage::Usb, 2, 100, 16},  // the last chunk: slots 100 to 115, one past the group
        {Carriage::Usb, 0, 75, 15},    {Carriage::Usb, 18, 0, 8},
        {Carriage::Usb, 2, 150, 0},  // past the group
    };
    for (const Case& c : cases) {
        Rig rig(BoxMemory::seeded(5), c.carriage);
        const Bytes reply = rig.send(encodeBlockRead(c.group, c.first));
        if (c.carriage == Carriage::Usb) {
            EXPECT_LE(reply.size(), 64u);
        }
        const Reply r = decodeOk(reply);
        EXPECT_EQ(r.frame.group, c.group);
        EXPECT_EQ(r.frame.slot, c.first);
        ASSERT_EQ(static_cast<int>(r.frame.payload.size()), 2 * c.count)
            << "group " << c.group << " first " << c.first;
        for (int i = 0; i < c.count; ++i) {
            const int v = r.frame.payload[2 * i] | r.frame.payload[2 * i + 1] << 8;
            EXPECT_EQ(v, rig.box.memory().value(c.group, c.first + i));
        }
    }
    // Groups above 29 carry no block: the request is only acknowledged.
    Rig rig;
    EXPECT_EQ(rig.send(encodeBlockRead(30, 0)), kAck);
    EXPECT_EQ(rig.box.blockReadLog().back(), std::make_pair(30, 0));
}

TEST(VirtualBox, StoresBlockWritesWithinTheTable) {
    Rig rig;
    std::vector<std::int32_t> values(15);
    for (int i = 0; i < 15; ++i)
        values[i] = 1000 + i;
    EXPECT_EQ(rig.send(encodeBlockWrite(0, 75, values)), kAck);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(rig.box.memory().value(0, 75 + i), 1000 + i);

    // A block that runs past slot 164 stops there; one for a group above 29 is dropped.
    std::vector<std::int32_t> ten(10, 7);
    const ParamTable before = rig.box.memory().params();
    EXPECT_EQ(rig.send(encodeBlockWrite(5, 160, ten)), kAck);
    EXPECT_EQ(rig.box.memory().value(5, 164), 7);
    EXPECT_EQ(rig.box.memory().value(6, 0), before.at(6, 0));
    EXPECT_EQ(rig.send(encodeBlockWrite(31, 0, ten)), kAck);
    EXPECT_EQ(rig.box.counters().blockWrites, 2);
}

TEST(VirtualBox, RecallsSavesAndNamesModes) {
    Rig rig(BoxMemory::seeded(9));
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1E02, 2)), kAck);
    EXPECT_EQ(rig.box.memory().currentMode(), 2);
    EXPECT_EQ(rig.box.memory().params(), rig.box.memory().storedMode(2));

    rig.send(encodeValueFrame(wire::KindWrite, 0x0010, 77));
    const auto save = encodeModeSavePayload(4, "Party");
    EXPECT_EQ(rig.send(encodeFrame(wire::KindWrite, 0x1E01, save)), kAck);
    EXPECT_EQ(rig.box.memory().currentMode(), 4);
    EXPECT_EQ(rig.box.memory().storedMode(4).at(0, 0x10), 77);
    const std::uint8_t which[2] = {4, 0};
    const Reply name = decodeOk(rig.send(encodeFrame(wire::KindRead, 0x1E00, which)));
    EXPECT_EQ(std::string(name.frame.payload.begin(), name.frame.payload.end()),
              "Party               ");

    // A recall of a mode that does not exist, or a save of the wrong size, changes nothing
    // but is still acknowledged.
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1E02, 9)), kAck);
    const std::uint8_t shortSave[3] = {1, 0, 'x'};
    EXPECT_EQ(rig.send(encodeFrame(wire::KindWrite, 0x1E01, shortSave)), kAck);
    EXPECT_EQ(rig.box.memory().currentMode(), 4);
    EXPECT_EQ(rig.box.counters().modeSaves, 1);
}

TEST(VirtualBox, KeepsPanelPasswordAndLock) {
    Rig rig;
    const std::string pw = "4321";
    EXPECT_EQ(rig.send(encodeFrame(wire::KindWrite, 0x1E05,
                                   {reinterpret_cast<const std::uint8_t*>(pw.data()), 4})),
              kAck);
    const std::string bad = "12";
    EXPECT_EQ(rig.send(encodeFrame(wire::KindWrite, 0x1E05,
                                   {reinterpret_cast<const std::uint8_t*>(bad.data()), 2})),
              kAck);
    const Reply r = decodeOk(rig.send(systemRead(5)));
    EXPECT_EQ(std::string(r.frame.payload.begin(), r.frame.payload.end()), "4321");

    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1E04, 1)), kAck);
    EXPECT_TRUE(rig.box.memory().panelLocked());
    EXPECT_EQ(decodeOk(rig.send(systemRead(4))).frame.value(), 1);
}

TEST(VirtualBox, ResetCommandsOfGroupNineteen) {
    Rig rig(BoxMemory::seeded(4));
    const ParamTable before = rig.box.memory().params();
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1302, 0)), kAck);  // value 0: nothing
    EXPECT_EQ(rig.box.memory().params(), before);
    EXPECT_EQ(rig.send(encodeValueFrame(wire::KindWrite, 0x1302, 1)), kAck);
    EXPECT_EQ(rig.box.counters().eqResets, 1);
    const int typeSlot = BandSlot(2, 0, 0);
    EXPECT_EQ(rig.box.memory().value(2, typeSlot), 1);
    EXPECT_EQ(rig.box.memory().value(2, typeSlot + 2), 120);
    EXPECT_EQ(rig.box.memory().params().row(3), before.row(3));
}

TEST(VirtualBox, TakesAStreamApartInAnyPiecesAndSkipsWhatStartsNoFrame) {
    Bytes stream = {0x00, 0x13, 0xB2, 0xEE, 0x42};  // noise, and an acknowledgement-like pair
    const Bytes hs = bytesOf(encodeValueFrame(wire::KindWrite, 0x1E30, 0x11));
    Bytes bad = bytesOf(encodeValueFrame(wire::KindWrite, 0x0001, 5));
    bad.back() ^= 0xFF;  // checksum wrong: dropped without an answer
    const Bytes value = bytesOf(encodeValueFrame(wire::KindWrite, 0x0002, 6));
    for (const Bytes* part : {&hs, static_cast<const Bytes*>(&bad), &value})
        stream.insert(stream.end(), part->begin(), part->end());
    stream.push_back(0xF5);  // the start of a frame that never completes

    for (std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{4}}) {
        Rig r;
        for (std::size_t i = 0; i < stream.size(); i += piece) {
            const std::size_t n = std::min(piece, stream.size() - i);
            r.box.receive({stream.data() + i, n});
        }
        EXPECT_EQ(r.writes.size(), 2u) << "pieces of " << piece;
        EXPECT_EQ(r.box.counters().badFrames, 1);
        EXPECT_EQ(r.box.memory().value(0, 2), 6);
        EXPECT_NE(r.box.memory().value(0, 1), 5);
    }
}

TEST(VirtualBox, FaultSwitches) {
    const DeviceFrame hs = encodeValueFrame(wire::KindWrite, 0x1E30, 0x11);
    const DeviceFrame read7 = encodeBlockRead(7, 0);

    {  // stops acknowledging after two frames; reads are still answered
        Rig rig;
        rig.box.faults().stopAckAfter = 2;
        EXPECT_EQ(rig.send(hs), kAck);
        EXPECT_EQ(rig.send(hs), kAck);
        EXPECT_TRUE(rig.send(hs).empty());
        EXPECT_EQ(decodeFrame(rig.send(read7)).status, DecodeStatus::Ok);
    }
    {  // corrupts the next reply of group 7 only
        Rig rig;
        rig.box.faults().corruptGroup = 7;
        EXPECT_EQ(decodeFrame(rig.send(encodeBlockRead(6, 0))).status, DecodeStatus::Ok);
        EXPECT_EQ(decodeFrame(rig.send(read7)).status, DecodeStatus::BadChecksum);
        EXPECT_EQ(decodeFrame(rig.send(read7)).status, DecodeStatus::Ok);
    }
    {  // silent: takes everything in, answers nothing
        Rig rig;
        rig.box.faults().silent = true;
        EXPECT_TRUE(rig.send(hs).empty());
        EXPECT_TRUE(rig.send(read7).empty());
        rig.send(encodeValueFrame(wire::KindWrite, 0x0003, 9));
        EXPECT_EQ(rig.box.memory().value(0, 3), 9);
    }
    {  // split: a reply in two writes, the second one marked for later; never over USB
        Rig rig;
        rig.box.faults().splitReplies = true;
        const Bytes whole = rig.send(read7);
        ASSERT_EQ(rig.writes.size(), 2u);
        EXPECT_EQ(rig.delayed, (std::vector<bool>{false, true}));
        EXPECT_EQ(decodeFrame(whole).status, DecodeStatus::Ok);
        EXPECT_EQ(decodeFrame(rig.writes[0]).status, DecodeStatus::Short);

        Rig usb(BoxMemory(), Carriage::Usb);
        usb.box.faults().splitReplies = true;
        usb.send(read7);
        EXPECT_EQ(usb.writes.size(), 1u);
    }
    {  // noise: a few bytes that start no frame before each reply
        Rig rig;
        rig.box.faults().noise = true;
        rig.send(hs);
        ASSERT_EQ(rig.writes.size(), 2u);
        for (std::uint8_t b : rig.writes[0]) {
            EXPECT_NE(b, 0xF5);
            EXPECT_NE(b, 0xEE);
        }
        EXPECT_EQ(rig.writes[1], kAck);
    }
}

}  // namespace
}  // namespace cantovox::box
