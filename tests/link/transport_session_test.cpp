// A whole session over each real transport against the virtual box: search, handshake,
// download, an edit, an upload, and a box that stops acknowledging.
#include <gtest/gtest.h>

#include "model/addressing.h"
#include "transport_rig.h"

namespace cantovox::test {
namespace {

class TransportSession : public ::testing::TestWithParam<Over> {};

TEST_P(TransportSession, DownloadsEditsAndUploads) {
    const Over over = GetParam();
    TransportRig rig(over);
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000)) << overName(over);
    rig.expectStoreEqualsBox();
    EXPECT_GE(rig.box.counters().handshakes, 1);
    // Over USB every group comes in 25-slot chunks (and chunk 0 of group 0 twice).
    EXPECT_EQ(rig.box.counters().blockReads, over == Over::Usb ? 54 : 19);
    EXPECT_EQ(rig.observer.statuses.front(), "Search...");
    EXPECT_EQ(rig.observer.statuses.back(), "Online");
    EXPECT_TRUE(rig.observer.messages.empty());

    // An edit goes to the box at once and is acknowledged.
    const int address = makeAddress(0, BandSlot(0, 0, 1));  // music band 1 frequency
    const int value = (rig.box.memory().value(0, BandSlot(0, 0, 1)) + 37) % 362;
    rig.link().SendParam(address, value);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.box.memory().value(0, BandSlot(0, 0, 1)), value);
    EXPECT_EQ(rig.ctx().LinkReady, 1);

    // A preset-sized upload: groups 0 to 17 from a different parameter set.
    const box::BoxMemory preset = box::BoxMemory::seeded(77);
    for (int g = 0; g <= 17; ++g)
        rig.model.ParamStore.row(g) = preset.params().row(g);
    const int writesBefore = rig.box.counters().blockWrites;
    rig.link().upload();
    EXPECT_FALSE(rig.online());
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000)) << overName(over);
    for (int g = 0; g <= 17; ++g) {
        for (int s = 0; s < GroupSize[g]; ++s) {
            ASSERT_EQ(rig.box.memory().value(g, s), preset.params().at(g, s))
                << overName(over) << ": group " << g << " slot " << s;
        }
    }
    EXPECT_GE(rig.box.counters().blockWrites - writesBefore, over == Over::Usb ? 52 : 18);
    EXPECT_TRUE(rig.observer.messages.empty());
}

TEST_P(TransportSession, BoxThatStopsAcknowledgingIsLostAfterFiveSeconds) {
    TransportRig rig(GetParam());
    rig.start();
    ASSERT_TRUE(rig.runUntil([&] { return rig.online(); }, 60'000));
    rig.box.faults().stopAckAfter = rig.box.counters().framesReceived;
    const long since = rig.now;
    ASSERT_TRUE(rig.runUntil([&] { return !rig.online(); }, 20'000));
    // Link time, counted in ticks of the virtual clock.
    EXPECT_GE(rig.now - since, 5'000);
    EXPECT_LE(rig.now - since, 6'100);
    ASSERT_EQ(rig.observer.messages.size(), 1u);
    EXPECT_EQ(rig.observer.messages[0], kDeviceLostMessage);
}

INSTANTIATE_TEST_SUITE_P(Transports, TransportSession,
                         ::testing::Values(Over::Tcp, Over::Com, Over::Usb),
                         [](const auto& info) { return std::string(overName(info.param)); });

}  // namespace
}  // namespace cantovox::test
