// A slow box: replies that take longer than the link waits for them, so requests are sent
// again and the box answers every copy. Each reply must be taken for the request it
// answers: every cell, mode name, system value and the panel password right, or a failure
// reported. Run on the virtual clock of the link harness.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "link_harness.h"

namespace cantovox::test {
namespace {

struct SlowCase {
    LinkKind kind;
    long delayMs;
    bool fast;
};

std::string kindName(LinkKind k) {
    return k == LinkKind::UsbHid ? "Usb" : k == LinkKind::Com ? "Com" : "Tcp";
}

// A box whose names, system values and password differ from place to place, so that a
// reply stored one place off shows.
void giveDistinctTexts(ScriptedBox& box) {
    const char* names[6] = {"Mode1Party", "Mode2Talk",  "Mode3Jazz",
                            "Mode4Rock",  "Mode5Quiet", "Mode6Night"};
    for (int i = 0; i < 6; ++i)
        box.names[i] = names[i];
    for (int s = 1; s <= 4; ++s)
        box.cells.set(30, s, 0x0100 * s + 7 * s);
    box.cells.set(30, 2, 3);  // the current mode
    box.panelPassword = "4821";
}

// Everything the download reads, compared with the box.
void expectAllRight(LinkHarness& h) {
    for (int g = 0; g <= 18; ++g) {
        for (int s = 0; s < groupSizeOf(g); ++s)
            ASSERT_EQ(h.model.ParamStore.at(g, s), h.box.cells.at(g, s)) << g << "/" << s;
    }
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(h.model.ParamStore.at(30, s), h.box.cells.at(30, s)) << "30/" << s;
    for (int i = 0; i < 6; ++i) {
        std::string name = h.box.names[i];
        name.resize(20, ' ');
        EXPECT_EQ(h.ctx().ModeNames[i], name) << "mode " << i + 1;
    }
    EXPECT_EQ(h.ctx().PanelPasswordText, h.box.panelPassword);
}

struct SlowBoxTest : ::testing::TestWithParam<SlowCase> {};

TEST_P(SlowBoxTest, EveryReplyIsTakenForItsOwnRequest) {
    const SlowCase c = GetParam();
    LinkHarness h{c.kind};
    giveDistinctTexts(h.box);
    h.replyDelayMs = c.delayMs;
    h.link.setFastMode(c.fast);
    startOn(h, c.kind);
    ASSERT_TRUE(
        h.runUntil([&] { return h.online() || !h.observer.messages.empty(); }, 10 * 60'000));
    // With these delays every wait of the link is long enough: the download succeeds.
    ASSERT_TRUE(h.online()) << "failed: " << h.observer.messages.front();
    expectAllRight(h);
    const long online = h.now;

    // The late copies still arriving change nothing, and an upload afterwards moves on the
    // acknowledgements of its own block writes.
    h.advance(10'000);
    EXPECT_TRUE(h.online());
    expectAllRight(h);
    for (int g = 0; g <= 17; ++g)
        h.model.ParamStore.set(g, 3, 900 + g);
    h.link.upload();
    ASSERT_TRUE(
        h.runUntil([&] { return h.online() || !h.observer.messages.empty(); }, 10 * 60'000));
    ASSERT_TRUE(h.online());
    h.advance(10'000);  // copies of block writes still arriving
    for (int g = 0; g <= 17; ++g)
        EXPECT_EQ(h.box.cells.at(g, 3), 900 + g) << "group " << g;
    EXPECT_TRUE(h.observer.messages.empty());
    std::printf("[ figure ] %s delay %ld ms%s: download %.2f s (virtual), %zu block reads\n",
                kindName(c.kind).c_str(), c.delayMs, c.fast ? " fast" : "", online / 1000.0,
                h.box.blockReads.size());
}

std::vector<SlowCase> slowCases() {
    std::vector<SlowCase> cases;
    for (const LinkKind k : {LinkKind::UsbHid, LinkKind::Com, LinkKind::Tcp}) {
        for (const long d : {300L, 600L, 1000L, 2000L}) {
            for (const bool fast : {false, true})
                cases.push_back({k, d, fast});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Link, SlowBoxTest, ::testing::ValuesIn(slowCases()), [](const auto& info) {
    return kindName(info.param.kind) + std::to_string(info.param.delayMs) + "ms" +
           (info.param.fast ? "Fast" : "");
});

// A slow box answers the request for the panel password twice (it was sent again), and the
// second copy arrives after the link is online and the user has set a new password. The late
// copy must not put the old password back.
TEST(SlowBox, ALateCopyAfterTheDownloadDoesNotUndoAnEdit) {
    LinkHarness h{LinkKind::Com};
    giveDistinctTexts(h.box);
    h.replyDelayMs = 2000;  // past the 32 ticks after which a request is sent again
    startOn(h, LinkKind::Com);
    ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 10 * 60'000));
    ASSERT_FALSE(h.late.empty()) << "the second copy's reply is still on its way";
    // What the system page does when the user sets a new panel password.
    h.ctx().PanelPasswordText = "5555";
    h.link.SendTextCommand(wire::AddrPanelPassword, "5555");
    h.advance(5000);
    EXPECT_EQ(h.ctx().PanelPasswordText, "5555");
    EXPECT_TRUE(h.online());
}

// An upload started while a write is still unacknowledged: that write's acknowledgement
// comes first and is not taken for the first block's, so the upload ends only on the
// acknowledgement of its last block.
TEST(SlowBox, AnUploadEndsOnTheAcknowledgementOfItsLastBlock) {
    for (const LinkKind kind : {LinkKind::UsbHid, LinkKind::Com, LinkKind::Tcp}) {
        LinkHarness h{kind};
        startOn(h, kind);
        ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000)) << kindName(kind);
        h.replyDelayMs = 300;
        ASSERT_EQ(h.link.SendParam(0x0007, 11), SendOutcome::SentNow);
        h.advance(100);  // the write's acknowledgement is still on its way
        h.link.upload();
        bool lateAtOnline = true;
        ASSERT_TRUE(h.runUntil(
            [&] {
                if (h.online())
                    lateAtOnline = !h.late.empty();
                return h.online() || !h.observer.messages.empty();
            },
            60'000))
            << kindName(kind);
        EXPECT_TRUE(h.online()) << kindName(kind);
        EXPECT_FALSE(lateAtOnline) << kindName(kind) << ": online before the last acknowledgement";
        EXPECT_EQ(h.box.cells.at(0, 7), h.model.ParamStore.at(0, 7));
    }
}

// A device ID the box sends on its own during a read answers no request.
TEST(SlowBox, ADeviceIdInTheMiddleOfAReadMovesNothing) {
    for (const LinkKind kind : {LinkKind::UsbHid, LinkKind::Com, LinkKind::Tcp}) {
        LinkHarness h{kind};
        giveDistinctTexts(h.box);
        bool sent = false;
        h.box.mangle = [&](const FrameView& req, Bytes&) {
            if (req.address() == wire::AddrModeName && req.payload[0] == 2 && !sent) {
                sent = true;
                const std::uint8_t id[4] = {0x12, 0xAB, 0x00, 0xFF};
                Bytes frame = bytesOf(encodeFrame(wire::KindRead, 0x1E40, id));
                h.inject(kind, frame);  // before the reply
            }
        };
        startOn(h, kind);
        ASSERT_TRUE(h.runUntil([&] { return h.online(); }, 60'000)) << kindName(kind);
        expectAllRight(h);
        EXPECT_EQ(h.ctx().view.deviceId, "12AB00FF");
    }
}

}  // namespace
}  // namespace cantovox::test
