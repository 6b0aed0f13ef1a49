// The connection search and the transfer: byte for byte against a scripted box, with the
// link's timers run on a virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "link_harness.h"

namespace cantovox::test {
namespace {

using Reads = std::vector<std::pair<int, int>>;

// The exact frames expected for the disconnect and the handshake, compared byte for byte with what
// a transport wrote.
const Bytes kDisconnect = {0xF5, 0xB2, 0x06, 0xB7, 0x1E, 0x30, 0xAA, 0x00, 0xA4};
const Bytes kHandshake = {0xF5, 0xB2, 0x06, 0xB7, 0x1E, 0x30, 0x11, 0x00, 0x0B};

// Starts the link on the given kind and runs the virtual clock for up to 60 s until online; false
// means it timed out.
bool connect(LinkHarness& h, LinkKind kind) {
    startOn(h, kind);
    return h.runUntil([&] { return h.online(); }, 60'000);
}

// Every block read of a whole download over USB: chunk 0 of group 0 twice, then every
// chunk of groups 0 to 18.
Reads usbDownloadReads() {
    // Over USB chunk 0 of group 0 is read once before the per-chunk reads begin, so {0, 0} appears
    // twice.
    Reads r = {{0, 0}};
    for (int g = 0; g <= 18; ++g) {
        // k runs to size / 25 inclusive, so a group of 60 slots would give offsets 0, 25 and 50.
        for (int k = 0; k <= groupSizeOf(g) / 25; ++k)
            r.emplace_back(g, 25 * k);
    }
    return r;
}

// Over COM and TCP each group is read whole in one request at offset 0.
Reads wholeGroupReads() {
    Reads r;
    for (int g = 0; g <= 18; ++g)
        r.emplace_back(g, 0);
    return r;
}

// ASSERT stops at the first slot that differs, and the streamed group/slot pair says which one.
void expectStoreMatchesBox(LinkHarness& h, int lastGroup = 18) {
    for (int g = 0; g <= lastGroup; ++g) {
        for (int s = 0; s < groupSizeOf(g); ++s) {
            ASSERT_EQ(h.model.ParamStore.at(g, s), h.box.cells.at(g, s)) << g << "/" << s;
        }
    }
}

TEST(Search, BoxOnUsbAtStartUpIsReadWholeAndGoesOnline) {
    LinkHarness h{LinkKind::UsbHid};
    // Group 30 lies outside the groups 0 to 18 that the block reads cover, yet its slot 2 is
    // expected in the store once online.
    h.box.cells.set(30, 2, 4);  // current memory mode
    h.box.cells.set(30, 4, 1);  // panel lock
    startOn(h, LinkKind::UsbHid);
    EXPECT_TRUE(h.link.timer(LinkTimer::Search).enabled);
    EXPECT_TRUE(h.ctx().view.linkedLook);
    EXPECT_EQ(h.observer.statuses.back(), "Search...");

    // Search ticks come once a second on the virtual clock.
    h.advance(1000);  // first search tick: the handshake, answered
    ASSERT_EQ(h.usb.written.size(), 1u);
    EXPECT_EQ(hex(h.usb.written[0]), hex(kHandshake));
    EXPECT_EQ(h.ctx().view.comLabel, "  USB");
    EXPECT_EQ(h.ctx().Answered, 1);

    h.advance(1000);  // second tick: Linking, group 0 chunk 0
    EXPECT_TRUE(h.link.timer(LinkTimer::Transfer).enabled);
    EXPECT_EQ(h.link.timer(LinkTimer::Transfer).intervalMs, 50);
    EXPECT_FALSE(h.link.timer(LinkTimer::Search).enabled);
    EXPECT_EQ(h.observer.statuses.back(), "Linking...");

    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 10'000));
    EXPECT_EQ(h.box.blockReads, usbDownloadReads());
    // 54 reads: the repeated chunk 0 of group 0 plus every chunk of groups 0 to 18.
    EXPECT_EQ(h.box.blockReads.size(), 54u);
    EXPECT_EQ(h.box.nameRequests, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(h.box.systemRequests, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(h.ctx().PanelPasswordText, "1234");
    expectStoreMatchesBox(h);
    EXPECT_EQ(h.model.ParamStore.at(30, 2), 4);
    for (int i = 0; i < 6; ++i) {
        // Stored names are the box's text followed by 15 spaces.
        EXPECT_EQ(h.ctx().ModeNames[i], "name" + std::to_string(i) + std::string(15, ' '));
    }

    // The reply to the last position ends the transfer: online, nothing more asked.
    const std::size_t frames = h.usb.written.size();
    // 66 frames: the handshake, 54 block reads, six name requests and five more; any extra frame
    // would mean something was asked after the last position.
    EXPECT_EQ(frames, 1u + 54 + 6 + 5);
    EXPECT_EQ(h.observer.statuses.back(), "Online");
    EXPECT_EQ(h.ctx().view.statusColour, link_colour::OnlineBlue);
    EXPECT_EQ(h.ctx().view.progress, 100);
    EXPECT_FALSE(h.ctx().view.dialogVisible);
    EXPECT_FALSE(h.link.timer(LinkTimer::Transfer).enabled);
    EXPECT_TRUE(h.link.timer(LinkTimer::Hold).enabled);
    EXPECT_EQ(h.observer.refreshAllCount, 1);
    EXPECT_EQ(h.ctx().firstConnectionMarker, 1);
    EXPECT_EQ(h.model.Selection.Scene, 0);
    EXPECT_TRUE(h.observer.messages.empty());

    // And it stays online on keep-alives.
    h.advance(30'000);
    EXPECT_TRUE(h.online());
    EXPECT_EQ(hex(h.usb.written.back()), "F5 B2 06 B7 1E 30 66 00 60");
}

TEST(Search, TwoSilentPortsThenTcpThenFailure) {
    LinkHarness h{LinkKind::Tcp};
    // With no box attached nothing answers on any transport, so each search tick moves on to the
    // next way to try.
    h.boxAttached = false;
    h.link.setSerialPorts({"/dev/ttyS0", "/dev/ttyS1"});
    h.com.existingPorts = {"/dev/ttyS0", "/dev/ttyS1"};
    h.link.hidDeviceChanged(false);  // no box on USB: the search starts over COM

    struct Expect {
        std::vector<std::string> opened;
        std::size_t comHandshakes;
        int tcpConnects;
        std::size_t tcpHandshakes;
        const char* label;
    };
    // One row per search tick: ports opened so far, handshakes on COM, TCP connects, handshakes on
    // TCP and the label shown. Tick 3 tries the empty name past the list, which opens nothing and
    // sends no handshake; ticks 4 and 5 connect over TCP, and tick 6 only repeats the handshake.
    const Expect ticks[] = {
        {{"/dev/ttyS0"}, 1, 0, 0, "/dev/ttyS0"},
        {{"/dev/ttyS0", "/dev/ttyS1"}, 2, 0, 0, "/dev/ttyS1"},
        {{"/dev/ttyS0", "/dev/ttyS1", ""}, 2, 0, 0, ""},  // past the list: cannot open
        {{"/dev/ttyS0", "/dev/ttyS1", ""}, 2, 1, 1, "Network"},
        {{"/dev/ttyS0", "/dev/ttyS1", ""}, 2, 2, 2, "Network"},  // connects again
        {{"/dev/ttyS0", "/dev/ttyS1", ""}, 2, 2, 3, "Network"},
    };
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
        h.advance(1000);
        const Expect& e = ticks[i];
        EXPECT_EQ(h.com.openedNames, e.opened) << "tick " << i + 1;
        EXPECT_EQ(h.com.written.size(), e.comHandshakes) << "tick " << i + 1;
        EXPECT_EQ(h.tcp.openCalls, e.tcpConnects) << "tick " << i + 1;
        EXPECT_EQ(h.tcp.written.size(), e.tcpHandshakes) << "tick " << i + 1;
        EXPECT_EQ(h.ctx().view.comLabel, e.label) << "tick " << i + 1;
        EXPECT_TRUE(h.observer.messages.empty()) << "tick " << i + 1;
    }
    // The seventh tick gives up with one failure message in each language, the Search timer
    // stopped and TCP closed.
    h.advance(1000);  // seventh tick
    EXPECT_EQ(h.observer.messagesZh, std::vector<std::string>{"连接失败!"});
    EXPECT_EQ(h.observer.messages, std::vector<std::string>{"Off Line!"});
    EXPECT_FALSE(h.link.timer(LinkTimer::Search).enabled);
    EXPECT_FALSE(h.tcp.isOpen());
    EXPECT_EQ(h.ctx().view.statusColour, link_colour::LostRed);
    EXPECT_FALSE(h.ctx().view.linkedLook);
}

TEST(Search, TwoPortsThenTheBoxOnTcp) {
    LinkHarness h{LinkKind::Tcp};
    h.link.setSerialPorts({"/dev/ttyS0", "/dev/ttyS1"});
    h.com.existingPorts = {"/dev/ttyS0", "/dev/ttyS1"};
    h.link.hidDeviceChanged(false);
    // Four ticks: the two serial ports, the step past the list, then TCP.
    h.advance(4000);  // the fourth tick connects and sends the handshake; the box answers
    EXPECT_EQ(h.ctx().Answered, 1);
    h.advance(1000);
    EXPECT_EQ(h.observer.statuses.back(), "Linking...");
    // The Transfer interval over TCP is 160 ms, against 50 ms over USB.
    EXPECT_EQ(h.link.timer(LinkTimer::Transfer).intervalMs, 160);
    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 20'000));
    EXPECT_EQ(h.box.blockReads, wholeGroupReads());
    expectStoreMatchesBox(h);
}

TEST(Search, UnlinkDuringASearchStopsItOverTheKindBeingTried) {
    LinkHarness h{LinkKind::Com};
    h.boxAttached = false;
    h.link.setSerialPorts({"/dev/ttyS0"});
    h.com.existingPorts = {"/dev/ttyS0"};
    h.link.hidDeviceChanged(false);
    h.advance(1000);
    ASSERT_EQ(h.com.written.size(), 1u);
    // UnLink mid-search writes the disconnect frame on the port being tried and stops the search;
    // the following ten seconds write nothing more.
    h.link.LinkBtnClick(LinkButton::UnLink);
    ASSERT_EQ(h.com.written.size(), 2u);
    EXPECT_EQ(hex(h.com.written[1]), hex(kDisconnect));
    EXPECT_FALSE(h.link.timer(LinkTimer::Search).enabled);
    EXPECT_EQ(h.observer.statuses.back(), "Off Line");
    EXPECT_FALSE(h.ctx().view.dialogVisible);
    EXPECT_FALSE(h.ctx().view.linkedLook);
    EXPECT_TRUE(h.com.isOpen()) << "the port stays open";
    h.advance(10'000);
    EXPECT_EQ(h.com.written.size(), 2u);
    EXPECT_TRUE(h.observer.messages.empty());
}

// Each TransferTest runs once per link kind, as instantiated below.
struct TransferTest : ::testing::TestWithParam<LinkKind> {};

TEST_P(TransferTest, LinkButtonWhileOnlineDisconnectsLikeUnlink) {
    LinkHarness h{GetParam()};
    ASSERT_TRUE(connect(h, GetParam()));
    // While online, the Link button disconnects the same way UnLink does.
    h.link.LinkBtnClick(LinkButton::Link);
    EXPECT_FALSE(h.online());
    EXPECT_EQ(hex(h.transportOf(GetParam()).written.back()), hex(kDisconnect));
    EXPECT_FALSE(h.link.timer(LinkTimer::Hold).enabled);
    EXPECT_EQ(h.observer.statuses.back(), "Off Line");
}

TEST_P(TransferTest, UploadStepsOnAcknowledgementsAndWritesGroupsZeroToSeventeen) {
    LinkHarness h{GetParam()};
    ASSERT_TRUE(connect(h, GetParam()));
    // Distinct values per group and slot make any misplaced write visible.
    for (int g = 0; g <= 18; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            h.model.ParamStore.set(g, s, 40000 + g * 200 + s);
    }
    // The box's group 18 starts with 1 in slot 0, so an upload that wrote group 18 would overwrite
    // it.
    h.box.cells.set(18, 0, 1);
    h.link.upload();
    EXPECT_EQ(h.observer.statuses.back(), "Download...");
    EXPECT_FALSE(h.online());
    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000));

    Reads expected;
    // The expected writes follow the download's pattern but stop at group 17.
    const bool usb = GetParam() == LinkKind::UsbHid;
    if (usb)
        expected.emplace_back(0, 0);
    for (int g = 0; g <= 17; ++g) {
        for (int k = 0; k <= (usb ? groupSizeOf(g) / 25 : 0); ++k)
            expected.emplace_back(g, 25 * k);
    }
    EXPECT_EQ(h.box.blockWrites, expected);
    expectStoreMatchesBox(h, 17);
    EXPECT_EQ(h.box.cells.at(18, 0), 1) << "group 18 is not written";
    // One full refresh after connecting and one after the upload.
    EXPECT_EQ(h.observer.refreshAllCount, 2);
    EXPECT_EQ(h.observer.statuses.back(), "Online");
    EXPECT_TRUE(h.observer.messages.empty());
}

TEST_P(TransferTest, ModeRecallReloadsEverything) {
    LinkHarness h{GetParam()};
    ASSERT_TRUE(connect(h, GetParam()));
    // Group 0 and name 1 change on the box after connecting, so only a full reload brings them
    // into the store.
    for (int s = 0; s < 89; ++s)
        h.box.cells.set(0, s, 7000 + s);
    h.box.names[1] = "Recalled";
    ASSERT_EQ(h.link.SendParam(0x1E02, 1), SendOutcome::SentNow);
    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000));
    expectStoreMatchesBox(h);
    EXPECT_EQ(h.ctx().ModeNames[1].substr(0, 8), "Recalled");
    EXPECT_EQ(h.observer.refreshAllCount, 2);
    EXPECT_TRUE(h.observer.messages.empty());
}

TEST_P(TransferTest, BadReplyIsAskedAgain) {
    // Over COM and TCP the whole group 7, over USB the same chunk of it (chunk 1), whether
    // the reply failed its checksum or was short.
    struct Spoil {
        const char* what;
        void (*apply)(Bytes&);
    };
    // Two ways to spoil the first reply to the target read: flipping bits of its last byte, or
    // raising its length byte.
    const Spoil spoils[] = {
        {"checksum", [](Bytes& r) { r.back() ^= 0x5A; }},
        // The length byte claims more than arrived: three bytes more than the reply, and over
        // USB more than a report can hold.
        {"short", [](Bytes& r) { r[2] = static_cast<std::uint8_t>(std::max<int>(r[2] + 3, 62)); }},
    };
    for (const Spoil& spoil : spoils) {
        // The serial reassembly waits for a body that long instead of calling it short.
        if (GetParam() == LinkKind::Com && std::string(spoil.what) == "short")
            continue;
        LinkHarness h{GetParam()};
        const bool usb = GetParam() == LinkKind::UsbHid;
        // Over USB the block-read value carries the group in its low byte and the chunk offset in
        // the high byte: group 7, offset 25 is 7 | 25 << 8 = 6407.
        const int target = usb ? (7 | 25 << 8) : 7;
        // Counting spoils makes the spoil one-shot, so the repeated request gets a good reply.
        int spoiled = 0;
        h.box.mangle = [&](const FrameView& req, Bytes& reply) {
            if (req.address() == wire::AddrBlockRead && req.value() == target && !spoiled) {
                ++spoiled;
                spoil.apply(reply);
            }
        };
        ASSERT_TRUE(connect(h, GetParam())) << spoil.what;
        EXPECT_EQ(spoiled, 1);
        Reads expected = usb ? usbDownloadReads() : wholeGroupReads();
        const std::pair<int, int> again = usb ? std::pair{7, 25} : std::pair{7, 0};
        // The repeat is expected right before the first occurrence, so the pair appears twice in a
        // row.
        expected.insert(std::find(expected.begin(), expected.end(), again), again);
        EXPECT_EQ(h.box.blockReads, expected) << spoil.what;
        expectStoreMatchesBox(h);
    }
}

TEST_P(TransferTest, UploadWaitsForTheFirstAcknowledgement) {
    LinkHarness h{GetParam()};
    ASSERT_TRUE(connect(h, GetParam()));
    // Three seconds of answered keep-alives leave StepFlag at Acked before the upload starts.
    h.advance(3000);  // keep-alives: an acknowledgement is in hand
    ASSERT_EQ(h.ctx().StepFlag, step_flag::Acked);
    FakeTransport& t = h.transportOf(GetParam());
    const std::size_t before = t.written.size();
    h.boxAttached = false;  // nothing answers the first block write
    h.link.upload();
    h.advance(500);
    EXPECT_EQ(t.written.size(), before + 1) << "one block write, then wait for its acknowledgement";
}

TEST_P(TransferTest, BadNameReplyAsksForTheSameName) {
    LinkHarness h{GetParam()};
    bool spoiled = false;
    h.box.mangle = [&](const FrameView& req, Bytes& reply) {
        // payload[0] is the requested name's index; only the first reply for name 2 is spoiled, by
        // flipping the lowest bit of its last byte.
        if (req.address() == wire::AddrModeName && req.payload[0] == 2 && !spoiled) {
            spoiled = true;
            reply.back() ^= 0x01;
        }
    };
    ASSERT_TRUE(connect(h, GetParam()));
    // Name 2 is asked again before the sequence goes on to 3.
    EXPECT_EQ(h.box.nameRequests, (std::vector<int>{0, 1, 2, 2, 3, 4, 5}));
    // Stored names carry trailing padding, so only the first five characters, the length of the
    // box's names here, are compared.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(h.ctx().ModeNames[i].substr(0, 5), h.box.names[i]);
}

TEST_P(TransferTest, ProgressPerPosition) {
    LinkHarness h{GetParam()};
    startOn(h, GetParam());
    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000));
    // 4 % per position of a read, then 100 when online.
    std::vector<int> read;
    // 26 values 0, 4, ..., 100: 25 positions at 4 % each.
    for (int p = 0; p <= 25; ++p)
        read.push_back(4 * p);
    EXPECT_EQ(h.observer.progress, read);

    h.observer.progress.clear();
    h.link.upload();
    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000));
    // About 5.6 % per group of an upload, rounded.
    std::vector<int> upload;
    // p * 100 / 18 rounded: p = 1 gives 5.56 → 6, p = 17 gives 94.44 → 94, p = 18 gives 100.
    for (int p = 0; p <= 18; ++p)
        upload.push_back(static_cast<int>(std::lround(p * 100.0 / 18)));
    EXPECT_EQ(h.observer.progress, upload);
    EXPECT_EQ(upload[1], 6);
    EXPECT_EQ(upload[17], 94);
}

TEST_P(TransferTest, SilentBoxFailsTheTransferAfterOneRepeat) {
    // Positions above 1: no reply for 11 ticks, then 21 more and the request is repeated
    // (not over USB), then 100 more and the link has failed.
    LinkHarness h{GetParam()};
    // askedAt keeps the first time group 5 was requested, asked counts every request for it, and
    // each reply is thrown away.
    long askedAt = -1;
    int asked = 0;
    h.box.mangle = [&](const FrameView& req, Bytes& reply) {
        if (req.address() == wire::AddrBlockRead && (req.value() & 0xFF) == 5) {
            if (askedAt < 0)
                askedAt = h.now;
            ++asked;
            reply.clear();
        }
    };
    startOn(h, GetParam());
    ASSERT_TRUE(h.runUntil([&] { return !h.observer.messages.empty(); }, 60'000));
    const bool usb = GetParam() == LinkKind::UsbHid;
    // Ticks are 160 ms over TCP and 50 ms otherwise; 11 + 21 + 100 = 132 ticks from the first
    // request to the failure, 6600 ms at 50 ms and 21120 ms at 160 ms.
    const long tick = GetParam() == LinkKind::Tcp ? 160 : 50;
    EXPECT_EQ(asked, usb ? 1 : 2);
    // Found at the 10 ms granularity of runUntil.
    EXPECT_NEAR(h.now - askedAt, 132 * tick, 10);
    EXPECT_EQ(h.observer.messagesZh, std::vector<std::string>{"连接失败!"});
    EXPECT_FALSE(h.link.timer(LinkTimer::Transfer).enabled);
    EXPECT_FALSE(h.online());
}

TEST_P(TransferTest, LostFirstRequestIsBounded) {
    // The request Linking sends gets no reply.
    LinkHarness h{GetParam()};
    h.box.mangle = [&](const FrameView& req, Bytes& reply) {
        if (req.address() == wire::AddrBlockRead)
            reply.clear();
    };
    startOn(h, GetParam());
    if (GetParam() == LinkKind::UsbHid) {
        // Over USB nothing is repeated: the wait ends in LinkFailed like any other.
        ASSERT_TRUE(h.runUntil([&] { return !h.observer.messages.empty(); }, 60'000));
        EXPECT_EQ(h.box.blockReads.size(), 1u);
    } else {
        // Over COM and TCP positions 0 and 1 are asked again every 11 ticks.
        h.advance(120'000);
        EXPECT_TRUE(h.observer.messages.empty());
        const long tick = GetParam() == LinkKind::Tcp ? 160 : 50;
        // The first read leaves after two 1 s search ticks, leaving 118 s of repeats every 11
        // ticks: about 215 reads at 50 ms (118000 / 550 + 1) and about 68 at 160 ms.
        EXPECT_NEAR(static_cast<double>(h.box.blockReads.size()), 1 + 118'000.0 / (11 * tick), 2);
        h.box.mangle = nullptr;  // the box wakes up
        ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000));
    }
}

TEST_P(TransferTest, AcknowledgementInsteadOfAReplyIsBounded) {
    LinkHarness h{GetParam()};
    h.box.mangle = [&](const FrameView& req, Bytes& reply) {
        if (req.address() == wire::AddrBlockRead && (req.value() & 0xFF) == 5) {
            // The group 5 read is answered with the acknowledgement bytes instead of a reply; that
            // is not taken as a reply, so the transfer still ends in Off Line!.
            reply = {0xEE, 0xBB};
        }
    };
    startOn(h, GetParam());
    ASSERT_TRUE(h.runUntil([&] { return !h.observer.messages.empty(); }, 60'000));
    EXPECT_EQ(h.observer.messages, std::vector<std::string>{"Off Line!"});
}

TEST_P(TransferTest, FastModeStepsOnRepliesAlone) {
    LinkHarness h{GetParam()};
    h.link.setFastMode(true);
    startOn(h, GetParam());
    h.advance(2000);  // handshake, then Linking: the rest follows reply by reply
    EXPECT_TRUE(h.online());
    expectStoreMatchesBox(h);
    h.link.upload();
    h.deliver();
    EXPECT_TRUE(h.online());
    // Over USB chunk 0 of group 0 twice, then the 52 chunks of groups 0 to 17.
    EXPECT_EQ(h.box.blockWrites.size(), GetParam() == LinkKind::UsbHid ? 53u : 18u);
}

INSTANTIATE_TEST_SUITE_P(Link, TransferTest,
                         ::testing::Values(LinkKind::UsbHid, LinkKind::Com, LinkKind::Tcp),
                         [](const auto& info) {
                             return std::string(info.param == LinkKind::UsbHid ? "Usb"
                                                : info.param == LinkKind::Com  ? "Com"
                                                                               : "Tcp");
                         });

TEST(Transfer, AcknowledgementDoesNotMoveARead) {
    LinkHarness h{LinkKind::Tcp};
    h.box.mangle = [&](const FrameView& req, Bytes& reply) {
        if (req.address() == wire::AddrBlockRead && (req.value() & 0xFF) == 3)
            reply.clear();
    };
    startOn(h, LinkKind::Tcp);
    // Groups 0 to 3 have been asked, and group 3 gets no reply.
    ASSERT_TRUE(h.runUntil([&] { return h.box.blockReads.size() == 4; }, 20'000));
    h.inject(LinkKind::Tcp, {0xEE, 0xBB});
    // Five ticks are fewer than the 11 before a repeat, so no new read goes out, and the
    // acknowledgement leaves the position at 3.
    h.advance(160 * 5);
    EXPECT_EQ(h.box.blockReads.size(), 4u);
    EXPECT_EQ(h.link.sequence().position(), 3);
}

TEST(Transfer, AcknowledgementAfterTheReplyOnlyDelaysTheRead) {
    LinkHarness h{LinkKind::Tcp};
    Bytes held;
    h.box.mangle = [&](const FrameView& req, Bytes& reply) {
        // held keeps the first reply to group 3, and the box withholds it.
        if (req.address() == wire::AddrBlockRead && (req.value() & 0xFF) == 3 && held.empty()) {
            held = reply;
            reply.clear();
        }
    };
    startOn(h, LinkKind::Tcp);
    ASSERT_TRUE(h.runUntil([&] { return !held.empty(); }, 20'000));
    h.inject(LinkKind::Tcp, held);          // the reply ...
    h.inject(LinkKind::Tcp, {0xEE, 0xBB});  // ... and an acknowledgement before the next tick
    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 30'000));
    // Group 3 is read twice and the store still matches the box, so the late reply followed by an
    // acknowledgement costs one repeated read and nothing else.
    EXPECT_EQ(std::count(h.box.blockReads.begin(), h.box.blockReads.end(), std::pair{3, 0}), 2);
    expectStoreMatchesBox(h);
}

TEST(Transfer, UploadWhileOfflineDoesNothing) {
    LinkHarness h{LinkKind::Com};
    h.link.upload();
    EXPECT_FALSE(h.link.timer(LinkTimer::Transfer).enabled);
    // dropped records frames the transport discarded; neither list gains anything.
    EXPECT_TRUE(h.com.written.empty() && h.com.dropped.empty());
}

TEST(DeviceChange, BoxPluggedInWhileOnlineTakesTheLinkOffline) {
    LinkHarness h{LinkKind::Tcp};
    ASSERT_TRUE(connect(h, LinkKind::Tcp));
    // The box appearing on USB while online over TCP switches linkKind to UsbHid and goes offline
    // without a message.
    h.link.hidDeviceChanged(true);
    EXPECT_FALSE(h.online());
    EXPECT_EQ(h.ctx().linkKind, LinkKind::UsbHid);
    EXPECT_TRUE(h.observer.messages.empty());
}

TEST(DeviceChange, OnlyTheFirstChangeWithoutTheBoxActs) {
    LinkHarness h{LinkKind::UsbHid};
    ASSERT_TRUE(connect(h, LinkKind::UsbHid));
    // Unplugged while online over USB gives one disconnect message and no new search.
    h.link.hidDeviceChanged(false);  // unplugged while online over USB
    EXPECT_EQ(h.observer.messagesZh, std::vector<std::string>{"已断开连接!"});
    EXPECT_FALSE(h.online());
    // A second change without the box adds no message.
    h.link.hidDeviceChanged(false);
    EXPECT_EQ(h.observer.messages.size(), 1u);
    EXPECT_FALSE(h.link.timer(LinkTimer::Search).enabled);
}

}  // namespace
}  // namespace cantovox::test

namespace cantovox::test {
namespace {

// A transport whose box answers from inside the write, as an in-process virtual box may.
class EagerTcp : public FakeTransport {
  public:
    // writeFrame records the frame through the base class, then hands the box's reply to the
    // receiver before returning, so the link gets its answer while its own write call is still
    // running.
    EagerTcp() : FakeTransport(LinkKind::Tcp) {}
    bool writeFrame(std::span<const std::uint8_t> frame) override {
        if (!FakeTransport::writeFrame(frame))
            return false;
        const Bytes reply = box.replyTo(frame, LinkKind::Tcp);
        if (!reply.empty() && receiver())
            receiver()->bytesReceived(LinkKind::Tcp, reply);
        return true;
    }
    ScriptedBox box;
};

TEST(Transfer, RepliesFromInsideTheWriteAreNotLost) {
    for (const bool fast : {false, true}) {
        ModelContext model;
        EagerTcp tcp;
        RecordingObserver observer;
        // No USB or COM transport, only the eager TCP one.
        DeviceLink link(model, TransportSet{nullptr, nullptr, &tcp}, &observer);
        link.setFastMode(fast);
        link.hidDeviceChanged(false);  // no serial ports: straight to TCP
        // Search and Transfer timers are ticked by hand, with no clock, for up to 2000 rounds.
        for (int i = 0; i < 2000 && !link.context().online(); ++i) {
            for (LinkTimer t : {LinkTimer::Search, LinkTimer::Transfer}) {
                if (link.timer(t).enabled)
                    link.tick(t);
            }
        }
        ASSERT_TRUE(link.context().online()) << "fast " << fast;
        // Group 13, slot 72 is checked as a sample from late in the download.
        EXPECT_EQ(model.ParamStore.at(13, 72), tcp.box.cells.at(13, 72));
        // Writes and keep-alives keep flowing.
        link.SendParam(0x0007, 11);
        link.SendParam(0x0008, 12);
        // 500 Hold ticks with no clock; the later of the two writes must reach the box as group 0,
        // slot 8 = 12.
        for (int i = 0; i < 500; ++i)
            link.holdTick();
        EXPECT_EQ(tcp.box.cells.at(0, 8), 12) << "fast " << fast;
        EXPECT_TRUE(link.context().online());
        EXPECT_TRUE(observer.messages.empty());
    }
}

}  // namespace
}  // namespace cantovox::test
