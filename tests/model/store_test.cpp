// Addressing and store operations of the parameter model.
#include <gtest/gtest.h>

#include <vector>

#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/store_ops.h"

namespace cantovox {
namespace {

// Keeps every call in order: each sendParamAndWait as an (address, value) pair and each
// refreshControls page group. Tests can then compare the exact device commands and refreshes that
// ResetEqGroup issues.
struct RecordingHooks : ModelHooks {
    std::vector<std::pair<int, int>> sent;
    std::vector<int> refreshed;
    void sendParamAndWait(int address, std::int32_t value) override {
        sent.emplace_back(address, value);
    }
    void refreshControls(int pageGroup) override { refreshed.push_back(pageGroup); }
};

// Page addresses put the group in the high byte and the slot in the low byte. Each case changes
// one selection field, so the remap it causes is isolated. For example, with OutputBase 10 and
// Scene 1, page 0x0605 becomes device group 10 + 1 = 11, which is 0x0B05.
TEST(ToDeviceAddress, MapsSharedPagesByChannelSelection) {
    ChannelSelection sel;
    struct Case {
        const char* what;
        ChannelSelection sel;
        int page;
        int device;
    };
    ChannelSelection mic2 = sel;
    mic2.MicChannel = 3;
    ChannelSelection reverb = sel;
    reverb.EffectEngine = 5;
    ChannelSelection echoB = sel;
    echoB.EffectEngine = 14;
    ChannelSelection centreDisco = sel;
    centreDisco.OutputBase = 10;
    centreDisco.Scene = 1;
    ChannelSelection hint17 = sel;
    hint17.HintChannel = 17;
    // Slot 13 of page group 2 keeps its group even when microphone 2 is selected. Engine 5 leaves
    // both effect pages alone, and engine 14 sends page 4 to group 14. Groups 0 and 30 are never
    // remapped.
    const Case cases[] = {
        {"link cell stays in group 2", mic2, 0x020D, 0x020D},
        {"microphone 2", mic2, 0x020C, 0x030C},
        {"page group 3 follows too", mic2, 0x0301, 0x0301},
        {"reverb keeps echo A", reverb, 0x040C, 0x040C},
        {"reverb keeps echo B", reverb, 0x0E0C, 0x0E0C},
        {"echo B from page 4", echoB, 0x040C, 0x0E0C},
        {"echo B from page 14", echoB, 0x0E0C, 0x0E0C},
        {"centre disco from 6", centreDisco, 0x0605, 0x0B05},
        {"centre disco from 13", centreDisco, 0x0D30, 0x0B30},
        {"hint", hint17, 0x0F03, 0x1103},
        {"music untouched", mic2, 0x0054, 0x0054},
        {"system untouched", hint17, 0x1E02, 0x1E02},
    };
    // Streaming the case text makes a failure name the case that broke.
    for (const auto& c : cases) {
        EXPECT_EQ(ToDeviceAddress(c.sel, c.page), c.device) << c.what;
    }
}

// LocateBand returns band * 256 + cell within the band, or kNoBand. For example, 0x0054 is group 0
// slot 84, which is band 14 cell 4, giving 14 * 256 + 4 = 3588. Group 1 bands start every ten
// slots from slot 2 and use five cells each: 0x0106 is cell 4, 0x0107 is no band, and 0x010C
// starts band 1.
TEST(LocateBand, FindsBandsFiltersAndNothingElse) {
    struct Case {
        int address;
        int expected;
    };
    const Case cases[] = {
        {0x0054, 14 * 256 + 4},  // music slot 84: last cell of band 15
        {0x0055, kNoBand},
        {0x0005, 15 * 256},
        {0x0004, 15 * 256},
        {0x0007, 16 * 256},
        {0x0009, kNoBand},
        {0x000A, 0},
        {0x0102, 0},
        {0x0106, 4},
        {0x0107, kNoBand},
        {0x010C, 1 * 256 + 0},
        {0x011A, 2 * 256 + 4},
        {0x0101, kNoBand},
        {0x020A, 20 * 256},
        {0x020C, 21 * 256},
        {0x020D, kNoBand},
        {0x020F, 0},
        {0x0272, 19 * 256 + 4},
        {0x0409, 7 * 256},
        {0x040C, 8 * 256},
        {0x040E, 0},
        {0x0507, 7 * 256},
        {0x0509, 8 * 256},
        {0x050B, 0},
        {0x0613, 10 * 256},
        {0x0615, 11 * 256},
        {0x0616, kNoBand},
        {0x0617, 0},
        {0x0F00, kNoBand},
        {0x0F01, 0},
        {0x0F19, 4 * 256 + 4},
        {0x0300, kNoBand},
        {0x1200, kNoBand},
    };
    // The address is printed in hex so it matches the literals in the table.
    for (const auto& c : cases) {
        EXPECT_EQ(LocateBand(c.address), c.expected) << std::hex << c.address;
    }
}

// BandSlot(group, band, cell) gives the store slot of one band cell, or -1 for a group without
// bands. Group 0 starts at slot 10 with five cells per band, so band 14 cell 4 is 10 + 14 * 5 + 4
// = 84. Group 1 uses the ten-slot stride, so band 2 cell 4 is 2 + 2 * 10 + 4 = 26.
TEST(BandSlot, FiveSlotBandsAndTheDynamicEqLayout) {
    EXPECT_EQ(BandSlot(0, 0, 0), 10);
    EXPECT_EQ(BandSlot(0, 14, 4), 84);
    EXPECT_EQ(BandSlot(2, 19, 4), 114);
    EXPECT_EQ(BandSlot(6, 9, 4), 72);
    EXPECT_EQ(BandSlot(1, 0, 0), 2);
    EXPECT_EQ(BandSlot(1, 2, 4), 26);
    EXPECT_EQ(BandSlot(18, 0, 0), -1);
    // Every band of every group lies inside the group.
    for (int g = 0; g < kGroupCount; ++g) {
        // For a group whose BandCount is 0 this loop does not run, so a -1 from BandSlot never
        // reaches the checks below.
        for (int b = 0; b < BandCount[g]; ++b) {
            EXPECT_LT(BandSlot(g, b, 4), GroupSize[g]) << g;
            // Each band's first cell has at least one slot before it in the group.
            EXPECT_EQ(BandSlot(g, b, 0) - 1 >= 0, true);
        }
    }
}

// ResolveQSlot reads the band's type from PageImage, not ParamStore. Types 0 and 1 send both Q
// cells (cells 3 and 4) to cell 3, and types 2 and above send both to cell 4. Other cells, and
// addresses outside any band, come back unchanged.
TEST(ResolveQSlot, FollowsTheBandType) {
    ModelContext ctx;
    for (int type : {0, 1, 2, 3}) {
        // One context is reused, so each iteration overwrites the type cell before the two
        // lookups.
        ctx.PageImage.set(0x000A, type);
        const int expected = type >= 2 ? 0x000E : 0x000D;
        EXPECT_EQ(ResolveQSlot(ctx, 0x000D), expected);
        EXPECT_EQ(ResolveQSlot(ctx, 0x000E), expected);
    }
    EXPECT_EQ(ResolveQSlot(ctx, 0x000B), 0x000B);  // frequency
    EXPECT_EQ(ResolveQSlot(ctx, 0x0055), 0x0055);  // no band
    // In group 1, band 2 starts at slot 2 + 20 = 22. Slot 0x19 (25) is its cell 3, and with type 3
    // it resolves to cell 4, slot 0x1A.
    ctx.PageImage.set(0x0116, 3);                  // dynamic EQ band 3 type (slot 22)
    EXPECT_EQ(ResolveQSlot(ctx, 0x0119), 0x011A);
}

// Group 31, slot 0xA5 and 0xFFFF all lie outside the table. set ignores them and at returns 0 for
// them. WriteParam to group 30 slot 255 likewise changes no cell.
TEST(ParamTable, OutOfRangeReadsZeroAndWritesNothing) {
    ModelContext ctx;
    const ParamTable before = ctx.ParamStore;
    ctx.ParamStore.set(0x1F00, 7);  // group 31
    ctx.ParamStore.set(0x00A5, 7);  // slot 165
    ctx.ParamStore.set(0xFFFF, 7);
    EXPECT_EQ(ctx.ParamStore, before);
    EXPECT_EQ(ctx.ParamStore.at(0xFFFF), 0);
    WriteParam(ctx, 0x1EFF, 9);
    EXPECT_EQ(ctx.ParamStore, before);
}

// WriteParam stores the value at the page address in PageImage and at the device address in
// ParamStore. With OutputBase 12 and Scene 0, page 0x0600 maps to 0x0C00, so ParamStore's own
// 0x0600 stays 0.
TEST(WriteParam, WritesBothImagesThroughTheSelection) {
    ModelContext ctx;
    ctx.Selection.OutputBase = 12;
    ctx.Selection.Scene = 0;
    WriteParam(ctx, 0x0600, 55);
    EXPECT_EQ(ctx.PageImage.at(0x0600), 55);
    EXPECT_EQ(ctx.ParamStore.at(0x0C00), 55);
    EXPECT_EQ(ctx.ParamStore.at(0x0600), 0);
}

// SyncPageImage fills each page row from the device group that the selection picks. Microphone
// channel 3 feeds row 2, and OutputBase 8 with Scene 0 feeds row 6. Group 30 is copied straight
// across, but only for slots inside its size.
TEST(SyncPageImage, FillsPageRowsFromTheSelectedChannels) {
    ModelContext ctx;
    ctx.Selection.MicChannel = 3;
    ctx.Selection.OutputBase = 8;
    ctx.Selection.Scene = 0;
    ctx.ParamStore.set(3, 20, 11);
    ctx.ParamStore.set(2, 13, 1);
    ctx.ParamStore.set(3, 13, 0);
    ctx.ParamStore.set(8, 72, 33);
    ctx.ParamStore.set(30, 20, 44);
    ctx.ParamStore.set(30, 21, 45);  // beyond the group's size
    SyncPageImage(ctx);
    EXPECT_EQ(ctx.PageImage.at(2, 20), 11);
    // Slot 13 of row 2 follows the same fixed-group rule as ToDeviceAddress, so group 3's 0 does
    // not replace group 2's 1.
    EXPECT_EQ(ctx.PageImage.at(2, 13), 1);  // always device group 2
    EXPECT_EQ(ctx.PageImage.at(6, 72), 33);
    EXPECT_EQ(ctx.PageImage.at(30, 20), 44);
    EXPECT_EQ(ctx.PageImage.at(30, 21), 0);
}

// The store is first filled with 7, so any 0 afterwards shows a cell that InitParamDefaults
// cleared.
TEST(InitParamDefaults, ZerosEverythingButTheKnownDefaults) {
    ModelContext ctx;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            ctx.ParamStore.set(g, s, 7);
    }
    InitParamDefaults(ctx);
    EXPECT_EQ(ctx.ParamStore.at(0, 7), 360);
    EXPECT_EQ(ctx.ParamStore.at(5, 9), 360);
    for (int g : {2, 3, 4, 14})
        EXPECT_EQ(ctx.ParamStore.at(g, 12), 360);
    // In groups 6 to 13 the default sits at slot 21, two slots before the slot-23 first band seen
    // in the output reset test.
    for (int g = 6; g <= 13; ++g)
        EXPECT_EQ(ctx.ParamStore.at(g, 21), 360);
    EXPECT_EQ(ctx.ParamStore.at(0, 85), 1);
    // Slots 4, 14 and 24 are cell 2 of group 1's first three bands (2 + 2, 12 + 2, 22 + 2). They
    // keep the 7 written above.
    for (int s : {4, 14, 24})
        EXPECT_EQ(ctx.ParamStore.at(1, s), 7);  // dynamic EQ gains kept
    EXPECT_EQ(ctx.ParamStore.at(0, 0), 0);
    EXPECT_EQ(ctx.ParamStore.at(30, 20), 0);
    EXPECT_EQ(ctx.ParamStore.at(30, 21), 7);  // outside the group: untouched
}

// With kAllGroups, every band of every group gets its defaults in both ParamStore and PageImage.
// No command is sent, and one refresh carries kAllGroups.
TEST(ResetEqGroup, AllGroupsSetsDefaultsAndSendsNothing) {
    ModelContext ctx;
    RecordingHooks hooks;
    ResetEqGroup(ctx, hooks, kAllGroups);
    EXPECT_TRUE(hooks.sent.empty());
    EXPECT_EQ(hooks.refreshed, std::vector<int>{kAllGroups});
    // Music band 1: peaking, 20.5 Hz (index 2), 0 dB, Q 1.00 twice.
    for (int k = 0; k < 5; ++k) {
        // The five cells of music band 0 are: type 1, frequency index 2, gain 120 and Q 16 twice.
        const int expected[] = {1, 2, 120, 16, 16};
        EXPECT_EQ(ctx.ParamStore.at(0, 10 + k), expected[k]);
        EXPECT_EQ(ctx.PageImage.at(0, 10 + k), expected[k]);
    }
    EXPECT_EQ(ctx.ParamStore.at(0, 81), 333);  // music band 15 frequency
    EXPECT_EQ(ctx.ParamStore.at(3, BandSlot(3, 19, 1)), 360);
    EXPECT_EQ(ctx.ParamStore.at(1, BandSlot(1, 1, 1)), 129);  // dynamic EQ band 2
    EXPECT_EQ(ctx.ParamStore.at(17, BandSlot(17, 4, 1)), 280);
    EXPECT_EQ(ctx.ParamStore.at(13, BandSlot(13, 9, 1)), 272);
    EXPECT_EQ(ctx.ParamStore.at(0, 9), 0);  // EQ pass is not a band cell
}

// Page group 2 with microphone channel 3 selected resets device group 3. It sends command 0x1303
// with value 1 and refreshes page group 3. Group 2 itself stays all zero, while every band cell of
// group 3 (slots 15 to 114) ends up nonzero.
TEST(ResetEqGroup, OneChannelResetsTheSelectedGroupAndSendsItsCommand) {
    ModelContext ctx;
    RecordingHooks hooks;
    ctx.Selection.MicChannel = 3;
    ResetEqGroup(ctx, hooks, 2);
    EXPECT_EQ(hooks.sent, (std::vector<std::pair<int, int>>{{0x1303, 1}}));
    EXPECT_EQ(hooks.refreshed, std::vector<int>{3});
    for (int s = 15; s <= 114; ++s)
        EXPECT_NE(ctx.ParamStore.at(3, s), 0) << s;
    for (int s = 0; s < kSlotCount; ++s)
        EXPECT_EQ(ctx.ParamStore.at(2, s), 0) << s;
}

// OutputBase 10 with Scene 1 resets group 11 and sends 0x1309. Slot 23 of both the base group 10
// and the scene group 11 is set to 1. Page group 6 is left at 0.
TEST(ResetEqGroup, OutputResetSetsSingAndCurrentScene) {
    ModelContext ctx;
    RecordingHooks hooks;
    ctx.Selection.OutputBase = 10;
    ctx.Selection.Scene = 1;
    ResetEqGroup(ctx, hooks, 6);
    EXPECT_EQ(hooks.sent, (std::vector<std::pair<int, int>>{{0x1309, 1}}));
    EXPECT_EQ(ctx.ParamStore.at(10, 23), 1);
    EXPECT_EQ(ctx.ParamStore.at(11, 23), 1);
    EXPECT_EQ(ctx.ParamStore.at(11, 24), 2);
    EXPECT_EQ(ctx.ParamStore.at(6, 23), 0);
}

// The effect engine picks both the group that is reset and the command that is sent. A fresh
// context and hooks per case keep one engine's writes from leaking into the next.
TEST(ResetEqGroup, EffectsFollowTheEngine) {
    struct Case {
        int engine;
        int group;
        int command;
    };
    for (const Case c : {Case{4, 4, 0x1304}, Case{14, 14, 0x1305}, Case{5, 5, 0x1306}}) {
        ModelContext ctx;
        RecordingHooks hooks;
        ctx.Selection.EffectEngine = c.engine;
        ResetEqGroup(ctx, hooks, 4);
        EXPECT_EQ(hooks.sent, (std::vector<std::pair<int, int>>{{c.command, 1}}));
        // Cell 0 of the first band is the band type, which resets to 1.
        EXPECT_EQ(ctx.ParamStore.at(c.group, FirstBandSlot[c.group]), 1);
    }
}

// CopyMicChannel copies slots 0 to 115 of group 2 onto group 3. Slot 116 and the page image are
// not touched.
TEST(CopyMicChannel, CopiesMicrophoneOneOntoTwo) {
    ModelContext ctx;
    for (int s = 0; s < kSlotCount; ++s)
        ctx.ParamStore.set(2, s, s + 1);
    ctx.PageImage.set(3, 5, 99);
    CopyMicChannel(ctx);
    for (int s = 0; s <= 115; ++s)
        EXPECT_EQ(ctx.ParamStore.at(3, s), s + 1);
    EXPECT_EQ(ctx.ParamStore.at(3, 116), 0);
    EXPECT_EQ(ctx.PageImage.at(3, 5), 99);
}

}  // namespace
}  // namespace cantovox
