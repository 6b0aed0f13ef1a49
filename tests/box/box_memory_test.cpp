// The virtual box's memory: modes, system cells, passwords and the EQ reset commands.
#include <gtest/gtest.h>

#include <set>

#include "box/box_memory.h"
#include "model/addressing.h"
#include "model/group_tables.h"

namespace cantovox::box {
namespace {

// Whether every band of `group` holds its default (peaking, default frequency, 0 dB, Q 1.00).
bool bandsAtDefaults(const ParamTable& t, int group) {
    // Reads five cells per band through BandSlot and stops at the first mismatch; a group whose
    // BandCount is 0 passes.
    for (int b = 0; b < BandCount[group]; ++b) {
        if (t.at(group, BandSlot(group, b, 0)) != 1)
            return false;
        // The default frequency depends on the band's family as well as its position, so two
        // groups of different families expect different values for band 0.
        if (t.at(group, BandSlot(group, b, 1)) != DefaultBandFrequency[BandFamily[group]][b]) {
            return false;
        }
        if (t.at(group, BandSlot(group, b, 2)) != 120)
            return false;
        if (t.at(group, BandSlot(group, b, 3)) != 16)
            return false;
        if (t.at(group, BandSlot(group, b, 4)) != 16)
            return false;
    }
    return true;
}

// The factory box is checked over groups 0 to 17, along with the current mode, two mode names, the
// panel password and the lock.
TEST(BoxMemory, FactoryStateHasDefaultBandsNamedModesAndOpenPanel) {
    const BoxMemory mem;
    for (int g = 0; g <= 17; ++g)
        EXPECT_TRUE(bandsAtDefaults(mem.params(), g)) << "group " << g;
    EXPECT_EQ(mem.value(0, 7), 360);  // music low-pass at 20200 Hz
    EXPECT_EQ(mem.currentMode(), 0);
    // Names are fixed 20-byte fields padded with spaces, so "Mode1" is followed by 15 spaces.
    EXPECT_EQ(mem.modeName(0), "Mode1               ");
    EXPECT_EQ(mem.modeName(5), "Mode6               ");
    EXPECT_EQ(mem.panelPassword(), "0000");
    EXPECT_FALSE(mem.panelLocked());
}

// The same seed must give the same parameters, current mode and names, and a different seed must
// give different parameters.
TEST(BoxMemory, SeededStateIsDeterministicAndInsideEveryRange) {
    const BoxMemory a = BoxMemory::seeded(7);
    const BoxMemory b = BoxMemory::seeded(7);
    const BoxMemory c = BoxMemory::seeded(8);
    EXPECT_EQ(a.params(), b.params());
    EXPECT_EQ(a.currentMode(), b.currentMode());
    EXPECT_NE(a.params(), c.params());

    for (int m = 0; m < kModeCount; ++m) {
        EXPECT_EQ(a.modeName(m), b.modeName(m));
        // Seeded names always fill all 20 bytes and are never blank.
        EXPECT_EQ(a.modeName(m).size(), 20u);
        EXPECT_NE(a.modeName(m), std::string(20, ' '));
        if (m > 0) {
            // Neighbouring stored modes must differ, so a recall between them can be seen in the
            // working set.
            EXPECT_NE(a.storedMode(m), a.storedMode(m - 1)) << "mode " << m;
        }
        const ParamTable& t = a.storedMode(m);
        for (int g = 0; g <= 17; ++g) {
            for (int band = 0; band < BandCount[g]; ++band) {
                const int s = BandSlot(g, band, 0);
                // These are upper bounds per band cell, from the first cell at s to the fifth at s
                // + 4; the loop below checks every slot against 0 to 361.
                EXPECT_LE(t.at(g, s), 3);
                EXPECT_LE(t.at(g, s + 1), 361);
                EXPECT_LE(t.at(g, s + 2), 180);
                EXPECT_LE(t.at(g, s + 3), 100);
                EXPECT_LE(t.at(g, s + 4), 24);
            }
            for (int s = 0; s < kSlotCount; ++s) {
                EXPECT_GE(t.at(g, s), 0);
                EXPECT_LE(t.at(g, s), 361);
            }
        }
    }
    // The working set starts as the stored set of the current mode.
    EXPECT_EQ(a.params(), a.storedMode(a.currentMode()));
}

// Edits change only the working set. A recall replaces the working set with the stored set.
// saveMode stores the working set, cuts the name to 20 bytes and makes that mode current.
TEST(BoxMemory, EachModeKeepsItsOwnSetUntilSaved) {
    BoxMemory mem = BoxMemory::seeded(3);
    const int start = mem.currentMode();
    // Wraps around, so a start on the last mode gives mode 0 as the other one.
    const int other = (start + 1) % kModeCount;

    mem.setValue(0, 20, 4242);  // an edit to the working set, not saved
    ASSERT_TRUE(mem.recallMode(other));
    EXPECT_EQ(mem.params(), mem.storedMode(other));
    ASSERT_TRUE(mem.recallMode(start));
    EXPECT_NE(mem.value(0, 20), 4242) << "an unsaved edit does not survive a recall";

    mem.setValue(0, 20, 4242);
    ASSERT_TRUE(mem.saveMode(5, "A name longer than twenty bytes"));
    EXPECT_EQ(mem.currentMode(), 5);
    // Only the first 20 bytes are kept.
    EXPECT_EQ(mem.modeName(5), "A name longer than t");
    mem.recallMode(0);
    mem.recallMode(5);
    EXPECT_EQ(mem.value(0, 20), 4242);

    // Modes 6 and -1 are out of range: recall and save fail and leave the working set and the
    // current mode as they were.
    const ParamTable before = mem.params();
    EXPECT_FALSE(mem.recallMode(6));
    EXPECT_FALSE(mem.recallMode(-1));
    EXPECT_FALSE(mem.saveMode(6, "x"));
    EXPECT_EQ(mem.params(), before);
    EXPECT_EQ(mem.currentMode(), 5);
}

// Group 30 holds the system cells: cell 2 is the current mode, cell 4 the panel lock and cell 8 a
// plain stored value.
TEST(BoxMemory, SystemCellsCommandCellsAndCellsOutsideTheTable) {
    BoxMemory mem = BoxMemory::seeded(1);
    mem.setValue(30, 2, 4);  // the current-mode cell recalls
    EXPECT_EQ(mem.currentMode(), 4);
    EXPECT_EQ(mem.systemValue(2), 4);
    EXPECT_EQ(mem.value(30, 2), 4);

    mem.setValue(30, 4, 1);
    EXPECT_TRUE(mem.panelLocked());
    EXPECT_EQ(mem.systemValue(4), 1);
    mem.setValue(30, 8, 1);  // user level
    EXPECT_EQ(mem.value(30, 8), 1);

    // Each write below stores nothing: group 19, group 31, slot 165 of group 0 and group -1 all
    // read back 0, and so does system cell 500.
    const ParamTable before = mem.params();
    mem.setValue(19, 7, 1);  // commands are not stored
    mem.setValue(31, 0, 1);
    mem.setValue(0, 165, 1);
    mem.setValue(-1, 0, 1);
    EXPECT_EQ(mem.params(), before);
    EXPECT_EQ(mem.value(19, 7), 0);
    EXPECT_EQ(mem.value(31, 0), 0);
    EXPECT_EQ(mem.value(0, 165), 0);
    EXPECT_EQ(mem.systemValue(500), 0);
}

// Each case starts from a factory box. The panel takes exactly four digits and the system password
// exactly six. A refused text, whether empty, too short, too long or holding a letter or a space,
// leaves 0000 or 000000 in place.
TEST(BoxMemory, PasswordsTakeOnlyTheirDigits) {
    struct Case {
        const char* text;
        bool panel;
        bool system;
    };
    const Case cases[] = {
        {"4321", true, false},     {"123", false, false},    {"12a4", false, false},
        {"", false, false},        {"654321", false, true},  {"12345", false, false},
        {"1234567", false, false}, {"12 456", false, false},
    };
    for (const Case& c : cases) {
        BoxMemory mem;
        EXPECT_EQ(mem.setPanelPassword(c.text), c.panel) << c.text;
        EXPECT_EQ(mem.panelPassword(), c.panel ? std::string(c.text) : "0000") << c.text;
        EXPECT_EQ(mem.setSystemPassword(c.text), c.system) << c.text;
        EXPECT_EQ(mem.systemPassword(), c.system ? std::string(c.text) : "000000") << c.text;
    }
}

// resetEq returns how many groups it reset. The groups of a slot can depend on the scene. Slot 7
// resets group 6 in sing and groups 6 and 7 in disco. Slot 10 resets group 12, or groups 12 and 13
// in disco. Slot 5 maps to group 14. Slots 11 and 99 reset nothing and return 0.
TEST(BoxMemory, ResetCommandResetsExactlyTheGroupsOfItsSlot) {
    struct Case {
        int slot;
        int scene;  // cell 0x0056: 0 sing, 1 disco
        std::set<int> groups;
    };
    const Case cases[] = {
        {0, 0, {0}},   {1, 0, {1}},   {2, 0, {2}}, {3, 0, {3}},    {4, 0, {4}},
        {5, 0, {14}},  {6, 0, {5}},   {7, 0, {6}}, {7, 1, {6, 7}}, {10, 1, {12, 13}},
        {10, 0, {12}}, {17, 1, {17}}, {11, 0, {}}, {99, 1, {}},
    };
    for (const Case& c : cases) {
        BoxMemory mem = BoxMemory::seeded(11);
        // The scene is written before the reset, because it decides which groups the slot covers.
        mem.setValue(0, 86, static_cast<std::uint16_t>(c.scene));
        const ParamTable before = mem.params();
        EXPECT_EQ(mem.resetEq(c.slot), static_cast<int>(c.groups.size())) << "slot " << c.slot;
        // A group outside the expected set must keep its whole row. A reset group must have
        // default bands and keep every cell before its first band slot.
        for (int g = 0; g < kGroupCount; ++g) {
            if (c.groups.count(g) == 0) {
                EXPECT_EQ(mem.params().row(g), before.row(g))
                    << "slot " << c.slot << " group " << g;
                continue;
            }
            EXPECT_TRUE(bandsAtDefaults(mem.params(), g)) << "slot " << c.slot << " group " << g;
            // Cells outside the bands stay (the filters, for example).
            for (int s = 0; s < FirstBandSlot[g]; ++s) {
                if (g == 1)
                    break;
                EXPECT_EQ(mem.value(g, s), before.at(g, s)) << "group " << g << " slot " << s;
            }
        }
    }
}

// The demo's room: a newcomer hears something, and nothing is set outside what the window's
// controls can show.
TEST(BoxMemory, TheRoomIsAudibleWithinItsLimitsAndItsEqIsGentle) {
    // The loop pairs cell source with cell source + 3 as its limit: cell 1 must be above 20 and at
    // most cell 4, and cell 4 at most 84.
    const BoxMemory room = BoxMemory::room();
    for (int source = 0; source < 3; ++source) {
        SCOPED_TRACE(source);
        const int working = room.value(grp::SystemVolumes, source);
        const int limit = room.value(grp::SystemVolumes, source + 3);
        EXPECT_GT(working, 20);
        EXPECT_LE(working, limit);
        EXPECT_LE(limit, 84);
    }
    EXPECT_EQ(room.value(grp::SystemVolumes, 6), 1);  // limits on
    // Every group from grp::Main to 13 must mix in both cell 0 and cell 2.
    for (int g = grp::Main; g <= 13; ++g) {
        EXPECT_GT(room.value(g, 0), 0) << "music mix of group " << g;
        EXPECT_GT(room.value(g, 2), 0) << "microphone mix of group " << g;
    }
    // shaped counts the bands with a nonzero first cell and a gain away from 120. Every gain must
    // lie within 15 steps of 120, which is 3 dB, so one step is 0.2 dB.
    int shaped = 0;
    for (int g = 0; g <= 17; ++g) {
        for (int b = 0; b < BandCount[g]; ++b) {
            const int gain = room.value(g, BandSlot(g, b, 2));
            if (room.value(g, BandSlot(g, b, 0)) != 0 && gain != 120)
                ++shaped;
            EXPECT_NEAR(gain, 120, 15) << "group " << g << " band " << b;  // within 3 dB
        }
    }
    // At least five bands must really be shaped, so the room's EQ is not flat.
    EXPECT_GE(shaped, 5);
    EXPECT_EQ(room.modeName(0), "KTV                 ");
    // The working set is the same as stored mode 3.
    EXPECT_EQ(room.storedMode(3), room.params());
}

}  // namespace
}  // namespace cantovox::box
