// The send path: immediate and queued writes, merging, the full ring, the HoldTimer's
// pending actions, keep-alive and loss detection.

#include <gtest/gtest.h>

#include "link_harness.h"
#include "model/store_ops.h"

namespace cantovox::test {
namespace {

// The box's acknowledgement as the tests deliver it; ack() injects exactly these two bytes over
// COM.
const Bytes kAck = {0xEE, 0xBB};

// Online over COM with the box's port open and an acknowledgement in hand.
struct SendPathTest : ::testing::Test {
    LinkHarness h{LinkKind::Com};

    // SetUp goes Online and then forces LinkReady to 1 and clears the start-up messages, so each
    // test starts with nothing in flight and an empty message log.
    void SetUp() override {
        h.ctx().linkKind = LinkKind::Com;
        h.com.portName = h.boxPort;
        h.com.setOpen(true);
        h.link.RunLinkAction(LinkAction::Online);
        // Setting LinkReady by hand stands for an acknowledgement already received; without it the
        // first SendParam would queue instead of going out at once.
        h.ctx().LinkReady = 1;
        h.observer.messages.clear();
    }
    // Every frame written to the COM transport, in order; tests count and index it to see what
    // left and when.
    const std::vector<Bytes>& sent() const { return h.com.written; }
    void ack() { h.inject(LinkKind::Com, kAck); }
};

TEST_F(SendPathTest, FirstWriteGoesAtOnceNextWaitsForTheAcknowledgement) {
    EXPECT_EQ(h.link.SendParam(0x0007, 300), SendOutcome::SentNow);
    ASSERT_EQ(sent().size(), 1u);
    // F5 B2 | 06 | B7 | 00 07 | 2C 01 = 300 | E0
    EXPECT_EQ(hex(sent()[0]), "F5 B2 06 B7 00 07 2C 01 E0");
    // A write that leaves clears LinkReady, which is why the following write queues until an
    // acknowledgement sets it again.
    EXPECT_EQ(h.ctx().LinkReady, 0);
    // Store and page image both take the value before the box confirms it; address 0x0007 lands at
    // group 0, slot 7, the high byte choosing the group and the low byte the slot.
    EXPECT_EQ(h.model.ParamStore.at(0, 7), 300);
    EXPECT_EQ(h.model.PageImage.at(0, 7), 300);

    EXPECT_EQ(h.link.SendParam(0x0008, 5), SendOutcome::Queued);
    // Queued writes leave only from the Hold tick, and only while LinkReady is 1.
    h.link.holdTick();
    EXPECT_EQ(sent().size(), 1u) << "nothing leaves before the acknowledgement";

    ack();
    EXPECT_EQ(h.ctx().LinkReady, 1);
    EXPECT_EQ(sent().size(), 1u) << "the acknowledgement alone sends nothing";
    h.link.holdTick();
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(hex(sent()[1]), "F5 B2 06 B7 00 08 05 00 B9");
    EXPECT_EQ(h.ctx().LinkReady, 0);
}

TEST_F(SendPathTest, OnlyTheNewestEntryIsMerged) {
    // With a write in flight the five writes to 0x0007 all queue, each merging into the newest
    // entry because it has the same address, which leaves one entry holding the last value, 5.
    h.link.SendParam(0x0100, 9);  // in flight
    for (int v = 1; v <= 5; ++v)
        h.link.SendParam(0x0007, v);
    const WriteQueue& q = h.link.sendPath().queue();
    ASSERT_EQ(q.waiting(), 1);
    EXPECT_EQ(q.valueAt(q.writeIndex()), 5);

    // A=1, A=2, B=5, A=3 behind an empty queue: A=2, B=5, A=3.
    LinkHarness h2{LinkKind::Com};
    // A fresh harness's queue, pushed to directly: A=2 replaces A=1, but A=3 cannot merge past B
    // and becomes a third entry.
    WriteQueue& q2 = h2.link.sendPath().queue();
    const int A = 0x0007, B = 0x0008;
    q2.push(A, 1);
    q2.push(A, 2);
    q2.push(B, 5);
    q2.push(A, 3);
    std::vector<std::pair<int, int>> drained;
    // pop hands back a slot index; addressAt and valueAt read that slot before it is reused.
    while (!q2.empty()) {
        const int i = q2.pop();
        drained.emplace_back(q2.addressAt(i), q2.valueAt(i));
    }
    EXPECT_EQ(drained, (std::vector<std::pair<int, int>>{{A, 2}, {B, 5}, {A, 3}}));
}

TEST_F(SendPathTest, FullRingOverwritesOnlyTheNewestEntry) {
    h.link.SendParam(0x0000, 0);  // in flight
    // Alternating between addresses 0x0001 and 0x0002 means no write shares the newest entry's
    // address, so none merge and 499 entries wait behind the frame in flight.
    for (int i = 0; i < 499; ++i)
        h.link.SendParam(0x0001 + (i % 2), i);  // alternate: no merge
    const WriteQueue& q = h.link.sendPath().queue();
    ASSERT_EQ(q.waiting(), 499);
    const int newest = q.writeIndex();
    // At 499 waiting the ring is full: a write to a new address takes over the newest slot instead
    // of adding one or pushing out the oldest.
    h.link.SendParam(0x0105, 7777);  // a new address: replaces the newest entry
    EXPECT_EQ(q.waiting(), 499);
    EXPECT_EQ(q.writeIndex(), newest);
    EXPECT_EQ(q.addressAt(newest), 0x0105);
    EXPECT_EQ(q.valueAt(newest), 7777);

    // The oldest entries are intact and drain in order, one per acknowledged tick.
    ack();
    h.link.holdTick();
    // The first frame to drain is the oldest queued write, i=0 to address 0x0001; encodeValueFrame
    // builds the expected bytes instead of spelling them out.
    EXPECT_EQ(hex(sent().back()), hex(bytesOf(encodeValueFrame(wire::KindWrite, 0x0001, 0))));
    ack();
    h.link.holdTick();
    EXPECT_EQ(hex(sent().back()), hex(bytesOf(encodeValueFrame(wire::KindWrite, 0x0002, 1))));
}

TEST_F(SendPathTest, OfflineOrSuppressedWritesOnlyStore) {
    struct Case {
        const char* what;
        bool online;
        bool suppressed;
    };
    // The two ways of being unable to send, never online or online with SendSuppressed set, must
    // both only store the value.
    for (const Case c : {Case{"offline", false, false}, Case{"suppressed", true, true}}) {
        LinkHarness h2{LinkKind::Com};
        h2.ctx().linkKind = LinkKind::Com;
        h2.com.setOpen(true);
        if (c.online)
            h2.link.RunLinkAction(LinkAction::Online);
        h2.ctx().LinkReady = 1;
        h2.model.SendSuppressed = c.suppressed;
        EXPECT_EQ(h2.link.SendParam(0x0203, 44), SendOutcome::StoredOnly) << c.what;
        // Address 0x0203 splits into group 2, slot 3 in both the page image and the store.
        EXPECT_EQ(h2.model.PageImage.at(2, 3), 44) << c.what;
        EXPECT_EQ(h2.model.ParamStore.at(2, 3), 44) << c.what;
        h2.model.SendSuppressed = false;
        // Going online afterwards and running 500 ms proves the stored-only write was not kept for
        // later.
        h2.link.RunLinkAction(LinkAction::Online);
        h2.advance(500);
        EXPECT_TRUE(h2.com.written.empty()) << c.what << ": nothing is sent later either";
    }
}

TEST_F(SendPathTest, ModeRecallSentAtOnceStartsAReloadOnItsAcknowledgement) {
    EXPECT_EQ(h.link.SendParam(0x1E02, 3), SendOutcome::SentNow);
    // A mode recall sent at once takes the link out of its online state (LinkState 0) and
    // schedules a Reload, so any further SendParam only stores.
    EXPECT_EQ(h.observer.statuses.back(), "Loading...");
    EXPECT_EQ(h.ctx().LinkState, 0);
    EXPECT_EQ(h.ctx().PendingAction, LinkAction::Reload);
    EXPECT_EQ(h.link.SendParam(0x0007, 1), SendOutcome::StoredOnly) << "not online meanwhile";

    ack();
    // The Hold tick after the acknowledgement carries out the pending Reload: the Transfer timer
    // takes over and the Hold timer stops.
    h.link.holdTick();
    EXPECT_EQ(h.ctx().PendingAction, LinkAction::None);
    EXPECT_TRUE(h.link.timer(LinkTimer::Transfer).enabled);
    EXPECT_FALSE(h.link.timer(LinkTimer::Hold).enabled);
    EXPECT_EQ(hex(sent().back()), "F5 B2 06 B0 1E 10 00 00 D3") << "group 0 is read again";
}

TEST_F(SendPathTest, ModeRecallThatHadToQueueIsSentLikeAnyValue) {
    h.link.SendParam(0x0007, 1);  // in flight
    // Queued behind a write in flight, the recall leaves as an ordinary value frame and its
    // acknowledgement schedules nothing, so no reload starts.
    EXPECT_EQ(h.link.SendParam(0x1E02, 3), SendOutcome::Queued);
    ack();
    h.link.holdTick();
    EXPECT_EQ(hex(sent().back()), hex(bytesOf(encodeValueFrame(wire::KindWrite, 0x1E02, 3))));
    ack();
    h.link.holdTick();
    EXPECT_EQ(h.ctx().PendingAction, LinkAction::None);
    EXPECT_TRUE(h.online());
    EXPECT_FALSE(h.link.timer(LinkTimer::Transfer).enabled);
}

TEST_F(SendPathTest, ModeSaveAcknowledgedRebuildsTheModeList) {
    // Six distinct names so the rebuilt list can be checked entry by entry; index 2 is the one the
    // save replaces.
    for (int i = 0; i < 6; ++i)
        h.ctx().ModeNames[i] = "name" + std::to_string(i);
    h.link.saveMode(2, "Party");
    EXPECT_EQ(h.ctx().LinkState, 0);
    EXPECT_EQ(h.observer.statuses.back(), "Saving...");
    ASSERT_EQ(sent().size(), 1u);
    // A mode save goes out as one 29-byte frame, not as a value frame.
    EXPECT_EQ(sent()[0].size(), 29u);
    h.link.holdTick();
    EXPECT_TRUE(h.observer.messages.empty()) << "not saved before the box acknowledges";
    ack();
    h.link.holdTick();
    EXPECT_TRUE(h.online());
    EXPECT_EQ(h.observer.messages, std::vector<std::string>{"Save Success!"});
    // The list numbers modes from 1, so mode index 2 shows as "3-Party".
    EXPECT_EQ(h.observer.modeList, (std::vector<std::string>{"1-name0", "2-name1", "3-Party",
                                                             "4-name3", "5-name4", "6-name5"}));

    // 0x1E01 through SendParam on the immediate path also ends in ModeSaved.
    h.ctx().LinkReady = 1;
    h.link.SendParam(0x1E01, 0);
    EXPECT_EQ(h.ctx().PendingAction, LinkAction::ModeSaved);
}

TEST_F(SendPathTest, UnacknowledgedRecallIsGivenUpAfterFiftyOneSeconds) {
    h.box.silent = true;
    h.link.SendParam(0x1E02, 1);
    // Nothing is reported at 50.5 s and Off Line! is reported by 51.5 s, which brackets the
    // give-up point around 51 s.
    h.advance(50'500);
    EXPECT_TRUE(h.observer.messages.empty());
    h.advance(1'000);
    EXPECT_EQ(h.observer.messages, std::vector<std::string>{"Off Line!"});
    EXPECT_FALSE(h.link.timer(LinkTimer::Hold).enabled);
}

TEST_F(SendPathTest, KeepAliveOncePerSecondWhileTheBoxAnswers) {
    // Ten seconds of answered keep-alives give exactly ten frames, one per second, all the same
    // keep-alive frame.
    h.advance(10'000);
    ASSERT_EQ(sent().size(), 10u);
    for (const Bytes& f : sent())
        EXPECT_EQ(hex(f), "F5 B2 06 B7 1E 30 66 00 60");
    EXPECT_TRUE(h.online());
    EXPECT_TRUE(h.observer.messages.empty());
}

TEST_F(SendPathTest, SilentBoxGetsTwoMoreKeepAlivesThenIsLost) {
    h.box.silent = true;
    std::vector<long> times;
    std::size_t seen = 0;
    long lostAt = -1;
    // Advancing in 20 ms steps records each new frame's send time and the first moment a message
    // appears, both to 20 ms.
    for (int ms = 0; ms < 8000; ms += 20) {
        h.advance(20);
        while (seen < sent().size()) {
            ++seen;
            times.push_back(h.now);
        }
        if (lostAt < 0 && !h.observer.messages.empty())
            lostAt = h.now;
    }
    // The first keep-alive at 1 s goes unanswered; repeats 2 s and 4 s after it; lost 5 s
    // after it.
    EXPECT_EQ(times, (std::vector<long>{1000, 3000, 5000}));
    EXPECT_EQ(lostAt, 6000);
    EXPECT_FALSE(h.online());
    // Losing the box also turns the status colour to LostRed.
    EXPECT_EQ(h.ctx().view.statusColour, link_colour::LostRed);
}

TEST_F(SendPathTest, WaitCommandBehindQueuedWritesDoesNotStallTheLink) {
    // Between an acknowledgement and the next tick: LinkReady is set, a write still waits.
    h.link.SendParam(0x0007, 1);
    h.link.SendParam(0x0008, 2);
    h.deliver();  // the box acknowledges the first write
    ASSERT_EQ(h.ctx().LinkReady, 1);
    // The wait command queues behind 0x0008 without clearing LinkReady, since no frame of its own
    // has left; the queue then drains normally on later ticks.
    EXPECT_EQ(h.link.SendParamAndWait(0x1302, 1), SendOutcome::Queued);
    EXPECT_EQ(h.ctx().LinkReady, 1) << "nothing of its own is in flight";

    h.advance(10'000);
    ASSERT_GE(sent().size(), 3u);
    // sent()[0] is 0x0007; 0x0008 and then 0x1302 follow in queue order.
    EXPECT_EQ(hex(sent()[1]), hex(bytesOf(encodeValueFrame(wire::KindWrite, 0x0008, 2))));
    EXPECT_EQ(hex(sent()[2]), hex(bytesOf(encodeValueFrame(wire::KindWrite, 0x1302, 1))));
    EXPECT_TRUE(h.online());
    EXPECT_TRUE(h.observer.messages.empty());
}

TEST_F(SendPathTest, WaitCommandSentAtOnceHoldsTheQueueUntilItsAcknowledgement) {
    // Sent at once, the wait command holds LinkReady at 0, so the next write queues and a tick
    // before the acknowledgement sends nothing.
    EXPECT_EQ(h.link.SendParamAndWait(0x1302, 1), SendOutcome::SentNow);
    EXPECT_EQ(h.ctx().LinkReady, 0);
    h.link.SendParam(0x0007, 5);
    h.link.holdTick();
    EXPECT_EQ(sent().size(), 1u);
    ack();
    h.link.holdTick();
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(SendPathTest, ResetEqGroupSendsItsCommandThroughTheLink) {
    // The refresh goes to the selected MicChannel, 3, not to the group number 2 passed to
    // ResetEqGroup.
    h.model.Selection.MicChannel = 3;
    ResetEqGroup(h.model, h.link, 2);
    ASSERT_EQ(sent().size(), 1u);
    // B7 | 13 03 reset command of microphone 2 | 01 00
    EXPECT_EQ(hex(sent()[0]), "F5 B2 06 B7 13 03 01 00 C3");
    EXPECT_EQ(h.observer.refreshed, std::vector<int>{3});
}

TEST_F(SendPathTest, FastModeSendsTheNextWriteOnTheAcknowledgement) {
    // In fast mode each acknowledgement sends the next queued write itself, so three deliver calls
    // empty the queue with no holdTick.
    h.link.setFastMode(true);
    h.link.SendParam(0x0007, 1);
    h.link.SendParam(0x0008, 2);
    h.link.SendParam(0x0009, 3);
    h.deliver();  // each acknowledgement releases the next write without a tick
    h.deliver();
    h.deliver();
    EXPECT_EQ(sent().size(), 3u);
    EXPECT_TRUE(h.link.sendPath().queue().empty());
}

}  // namespace
}  // namespace cantovox::test

namespace cantovox::test {
namespace {

// Waiting for an idle link: what a recall, a mode save and an upload do before they go out.
TEST_F(SendPathTest, WhenIdleWaitsForTheFrameInFlightAndEveryQueuedWrite) {
    std::vector<bool> runs;
    // The callback records the flag it was given, true when the link became idle.
    auto record = [&runs](bool idle) { runs.push_back(idle); };
    h.link.whenIdle(record);
    EXPECT_EQ(runs, (std::vector<bool>{true})) << "idle: at once";

    h.link.SendParam(0x0007, 1);  // in flight
    h.link.SendParam(0x0008, 2);  // queued
    // One write is in flight and one queued; the callback must wait for both acknowledgements, not
    // only the first.
    h.link.whenIdle(record);
    ack();
    // tick(LinkTimer::Hold) drives the same step as holdTick.
    h.link.tick(LinkTimer::Hold);  // the queued write leaves
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(sent().size(), 2u);
    ack();
    EXPECT_EQ(runs, (std::vector<bool>{true, true})) << "after the last acknowledgement";

    // Two waits run in order, the second once the first one's write is acknowledged.
    std::vector<int> order;
    h.link.SendParam(0x0007, 3);
    // The first callback sends a write of its own; the second callback is held until that write
    // too is acknowledged, so waits run strictly in order.
    h.link.whenIdle([&](bool) {
        order.push_back(1);
        h.link.SendParam(0x0009, 4);
    });
    h.link.whenIdle([&](bool) { order.push_back(2); });
    ack();
    EXPECT_EQ(order, (std::vector<int>{1}));
    ack();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SendPathTest, WhenIdleRunsWithFalseOfflineOrOnceTheBoxIsGivenUp) {
    std::vector<bool> runs;
    auto record = [&runs](bool idle) { runs.push_back(idle); };
    h.link.SendParam(0x0007, 1);  // never acknowledged
    h.link.whenIdle(record);
    // Up to 500 Hold ticks with no acknowledgement; the loop stops as soon as the callback runs,
    // which happens when the box is given up, with false.
    for (int i = 0; i < 50 * 10 && runs.empty(); ++i)
        h.link.tick(LinkTimer::Hold);
    EXPECT_FALSE(h.online());
    EXPECT_EQ(runs, (std::vector<bool>{false}));

    // Once offline, a new wait runs immediately, again with false.
    h.link.whenIdle(record);  // offline: at once
    EXPECT_EQ(runs, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace cantovox::test
