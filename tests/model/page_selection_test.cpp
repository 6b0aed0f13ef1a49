// Page selection: every tab's page address and channel selection, the microphone link kept
// across the microphone tabs, and the tab of every device group (cantovox-cli's route).
#include <gtest/gtest.h>

#include "model/page_selection.h"

namespace cantovox {
namespace {

// Each case starts from a default ChannelSelection. Microphone tabs set only MicChannel, output
// tabs set only OutputBase, and the other tabs leave both at their defaults.
TEST(PageSelectionTest, EveryTabSelectsItsPageAndChannels) {
    struct Case {
        TabIndex tab;
        int page;
        int micChannel;
        int outputBase;
    };
    const ChannelSelection start;
    const Case cases[] = {
        {tab::Music, page::Music, start.MicChannel, start.OutputBase},
        {tab::DynamicEq, page::DynamicEq, start.MicChannel, start.OutputBase},
        {tab::Mic1, page::Mic, grp::Mic1, start.OutputBase},
        {tab::Mic2, page::Mic, grp::Mic2, start.OutputBase},
        {tab::Effect, page::Echo, start.MicChannel, start.OutputBase},
        {tab::Main, page::Output, start.MicChannel, grp::Main},
        {tab::Surround, page::Output, start.MicChannel, grp::Surround},
        {tab::Centre, page::Output, start.MicChannel, grp::Centre},
        {tab::Subwoofer, page::Output, start.MicChannel, grp::Subwoofer},
        {tab::Hint, page::Hint, start.MicChannel, start.OutputBase},
    };
    for (const Case& c : cases) {
        ChannelSelection sel;
        const auto p = SelectTabPage(sel, c.tab);
        ASSERT_TRUE(p.has_value()) << c.tab.value;
        EXPECT_EQ(p->value, c.page) << c.tab.value;
        // The stack index is the low byte of the page value.
        EXPECT_EQ(stackIndexOf(*p).value, c.page & 0xFF) << c.tab.value;
        EXPECT_EQ(sel.MicChannel, c.micChannel) << c.tab.value;
        EXPECT_EQ(sel.OutputBase, c.outputBase) << c.tab.value;
    }
}

TEST(PageSelectionTest, NoTabLeavesTheSelectionAlone) {
    // These three values are not tabs. No page is returned, and a non-default OutputBase stays as
    // it was.
    for (int t : {-1, tab::kCount, 0x0108}) {
        ChannelSelection sel;
        sel.OutputBase = grp::Centre;
        EXPECT_FALSE(SelectTabPage(sel, TabIndex{t}).has_value());
        EXPECT_EQ(sel.OutputBase, grp::Centre);
    }
}

// The Effect tab's page depends on EffectEngine: EchoB shows the Echo page and Reverb shows the
// Reverb page.
TEST(PageSelectionTest, EffectTabFollowsTheEngineAndMicrophoneLinkHoldsMicOne) {
    ChannelSelection sel;
    sel.EffectEngine = grp::EchoB;
    EXPECT_EQ(SelectTabPage(sel, tab::Effect)->value, page::Echo);
    sel.EffectEngine = grp::Reverb;
    EXPECT_EQ(SelectTabPage(sel, tab::Effect)->value, page::Reverb);

    // With MicLinkState 1, the Mic2 tab still selects Mic1 and the state stays 1. From state 0,
    // the Mic2 tab selects Mic2 and sets the state to 2, and the Mic1 tab then puts it back to 0.
    sel.MicLinkState = 1;
    SelectTabPage(sel, tab::Mic2);
    EXPECT_EQ(sel.MicChannel, grp::Mic1);
    EXPECT_EQ(sel.MicLinkState, 1);
    sel.MicLinkState = 0;
    SelectTabPage(sel, tab::Mic2);
    EXPECT_EQ(sel.MicChannel, grp::Mic2);
    EXPECT_EQ(sel.MicLinkState, 2);
    SelectTabPage(sel, tab::Mic1);
    EXPECT_EQ(sel.MicChannel, grp::Mic1);
    EXPECT_EQ(sel.MicLinkState, 0);
}

// Several groups share a tab. The three effect engines all go to Effect, each output's second
// group goes with its first, and SystemVolumes and System go to Music.
TEST(PageSelectionTest, EveryDeviceGroupHasTheTabThatShowsIt) {
    struct Case {
        int group;
        TabIndex tab;
    };
    const Case cases[] = {
        {grp::Music, tab::Music},
        {grp::DynamicEq, tab::DynamicEq},
        {grp::Mic1, tab::Mic1},
        {grp::Mic2, tab::Mic2},
        {grp::EchoA, tab::Effect},
        {grp::EchoB, tab::Effect},
        {grp::Reverb, tab::Effect},
        {grp::Main, tab::Main},
        {grp::Main + 1, tab::Main},
        {grp::Surround, tab::Surround},
        {grp::Centre + 1, tab::Centre},
        {grp::Subwoofer, tab::Subwoofer},
        {grp::Subwoofer + 1, tab::Subwoofer},
        {grp::HintMic2, tab::Hint},
        {grp::SystemVolumes, tab::Music},
        {grp::System, tab::Music},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabOfDeviceGroup(c.group), c.tab) << c.group;
}

}  // namespace
}  // namespace cantovox
