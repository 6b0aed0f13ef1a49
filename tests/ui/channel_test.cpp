// Page and channel switching shows the right device groups: microphone 2, echo B, the reverb,
// the hint sources, the four outputs in both scenes, with the subwoofer's doubled mix levels.
#include <gtest/gtest.h>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "model/value_codec.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/section_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"
#include "ui_fixture.h"

namespace cantovox::test {
namespace {

// Each device group gets its own value in slot 0 (a level on every page that has one) and in
// the first band's gain.
void markGroups(ModelContext& m) {
    // Group g gets 10 + g, so a control reading 13 is showing group 3; the checks below subtract
    // 10 to name the group a page is bound to.
    for (int g = 0; g < 18; ++g) {
        m.ParamStore.set(g, 0, 10 + g);
    }
    m.ParamStore.set(grp::HintMusic, 3, 100);  // hint band 1 gain
    // The three hint sources get 100, 101 and 102 in that gain slot, so hint source s reads 100 +
    // s in the hint test.
    m.ParamStore.set(grp::HintMic1, 3, 101);
    m.ParamStore.set(grp::HintMic2, 3, 102);
}

TEST(ChannelTest, MicrophoneTwoShowsDeviceGroupThree) {
    UiFixture f;
    markGroups(f.model);
    // Page 2 is microphone 1: the gain bar reads 12, group 2, under microphone 1's limiter
    // caption.
    f.showPage(2);
    EXPECT_EQ(f.w<TrackBar>("MicInputGainBar")->position(), 12);
    EXPECT_EQ(f.w<SectionBox>("AdvGroupBox1")->caption(), QStringLiteral("麦克风1压限"));
    // Page 3 reuses the same widgets; it sets MicChannel to 3 and the link state to 2, and the bar
    // reads 13, group 3.
    f.showPage(3);
    EXPECT_EQ(f.model.Selection.MicChannel, 3);
    EXPECT_EQ(f.model.Selection.MicLinkState, 2);
    EXPECT_EQ(f.w<TrackBar>("MicInputGainBar")->position(), 13);
    EXPECT_EQ(f.w<SectionBox>("AdvGroupBox1")->caption(), QStringLiteral("麦克风2压限"));
    EXPECT_EQ(f.w<SectionBox>("AdvGroupBox16")->otherCaption(), QStringLiteral("MIC2 Noise"));
    // Microphone pages show the copy group and hide the sing/disco group, which the output pages
    // show instead.
    EXPECT_FALSE(f.w<QWidget>("CopyGrop")->isHidden());
    EXPECT_TRUE(f.w<QWidget>("SingleDiscoGrop")->isHidden());
}

TEST(ChannelTest, LinkedMicrophonesStayOnGroupTwo) {
    UiFixture f;
    // With link state 1, choosing the second microphone's tab still returns the microphone page
    // but leaves channel 2 and the link state as they were.
    f.model.Selection.MicLinkState = 1;
    EXPECT_EQ(SelectPage(f.ui(), tab::Mic2), PageAddress{page::Mic});
    EXPECT_EQ(f.model.Selection.MicChannel, 2);
    EXPECT_EQ(f.model.Selection.MicLinkState, 1);
}

TEST(ChannelTest, EffectEngineSelectsEchoAEchoBOrReverb) {
    UiFixture f;
    markGroups(f.model);
    f.showPage(4);
    // Echo A is shown first: 14 is group 4.
    EXPECT_EQ(f.w<TrackBar>("EchoEffLevelBar")->position(), 14);
    EchoAToolButtonClick(f.ui(), 1);
    // Engine 1 stores 14 as the selected engine; the level bar now reads 24, group 14, on another
    // page address.
    EXPECT_EQ(f.model.Selection.EffectEngine, 14);
    EXPECT_EQ(f.model.CurrentPage, 0x0402);
    EXPECT_EQ(f.w<TrackBar>("EchoEffLevelBar")->position(), 24);
    EchoAToolButtonClick(f.ui(), 2);
    // Engine 2 moves to the reverb: the stacked widget switches to its second page and the
    // reverb's bar reads 15, group 5.
    EXPECT_EQ(f.model.CurrentPage, 0x0502);
    EXPECT_EQ(f.w<QStackedWidget>("EffPageControl")->currentIndex(), 1);
    EXPECT_EQ(f.w<TrackBar>("RvbEffLevelBar")->position(), 15);
    // The effects tab comes back to the reverb; SelectPage counts echo B as echo.
    f.showPage(0);
    f.showPage(4);
    EXPECT_EQ(f.model.CurrentPage, 0x0502);
    // Only Selection.EffectEngine changes here, so the page comes from that value; 14 and 5 are
    // the groups echo B and the reverb showed above.
    f.model.Selection.EffectEngine = 14;
    EXPECT_EQ(SelectPage(f.ui(), tab::Effect), PageAddress{page::Echo});
    f.model.Selection.EffectEngine = 5;
    EXPECT_EQ(SelectPage(f.ui(), tab::Effect), PageAddress{page::Reverb});
}

TEST(ChannelTest, HintSourcesShowTheirGroups) {
    UiFixture f;
    markGroups(f.model);
    f.showPage(9);
    for (int source : {0, 1, 2}) {
        // Each source click sets HintChannel to 15 + source, groups 15 to 17, and the band 1 gain
        // bar shows that group's 100 + source.
        HintMusBtnClick(f.ui(), source);
        EXPECT_EQ(f.model.Selection.HintChannel, 15 + source);
        EXPECT_EQ(f.w<TrackBar>("HintEQGainBar1")->position(), 100 + source);
    }
}

TEST(ChannelTest, OutputsAndScenesShowTheirGroups) {
    UiFixture f;
    markGroups(f.model);
    struct Case {
        int tab;
        int scene;
        int group;
        bool stereo;
    };
    // Tab and scene map to group 6 + 2 × (tab − 5) + scene; tab 7 with scene 1 is group 11, whose
    // level bar reads 21. Only tabs 5 and 6 are stereo.
    const Case cases[] = {{5, 0, 6, true},   {5, 1, 7, true},   {6, 0, 8, true},
                          {6, 1, 9, true},   {7, 0, 10, false}, {7, 1, 11, false},
                          {8, 0, 12, false}, {8, 1, 13, false}};
    for (const auto& c : cases) {
        // Failures carry the group number so the failing case can be told apart.
        SCOPED_TRACE(c.group);
        f.showPage(c.tab);
        // Scene 1 presses the disco button and scene 0 the sing button; either sets
        // Selection.Scene.
        SingModeBtnClick(f.ui(), c.scene ? f.ui().w.DiscoModeBtn : f.ui().w.SingModeBtn);
        EXPECT_EQ(f.model.Selection.Scene, c.scene);
        EXPECT_EQ(f.w<TrackBar>("MainMusLevelBar")->position(), 10 + c.group);
        // Mono outputs hide the right channel's mute and delay controls.
        EXPECT_EQ(f.w<QWidget>("MainRmuteBtn")->isHidden(), !c.stereo);
        EXPECT_EQ(f.w<QWidget>("MainRdelayBar")->isHidden(), !c.stereo);
        EXPECT_FALSE(f.w<QWidget>("SingleDiscoGrop")->isHidden());
    }
    // The loop ends on tab 8, so these are that output's captions for the left delay label and
    // mute button.
    EXPECT_EQ(f.w<CaptionLabel>("OutLDelayLabel")->caption(), QStringLiteral("超低延时"));
    EXPECT_EQ(f.w<BitmapButton>("MainLmuteBtn")->caption(), QStringLiteral("超低静音"));
}

TEST(ChannelTest, SubwooferRewritesTheMixPaneWithTheDoubledLevelEvenWhenTheBarStays) {
    UiFixture f;
    // Every output group holds the same level, 50, so only the page switch can change the pane's
    // text.
    for (int g = 6; g <= 13; ++g)
        f.model.ParamStore.set(g, 0, 50);
    f.model.ParamStore.set(grp::Music, 86, 1);
    f.showPage(5);
    const QString mainText = f.w<ValuePane>("MainMusLevelPane")->caption();
    f.showPage(8);
    const QString subText = f.w<ValuePane>("MainMusLevelPane")->caption();
    // The bar stays at 50 across the switch, yet the pane text differs.
    EXPECT_EQ(f.w<TrackBar>("MainMusLevelBar")->position(), 50);
    EXPECT_NE(mainText, subText);
    // Setting OutputBase to 12 and then 6 makes FormatValue rebuild the text each page should show
    // for 50.
    f.model.Selection.OutputBase = 12;
    EXPECT_EQ(subText.toStdString(), FormatValue(f.model, 9, 50, 0x0600));
    f.model.Selection.OutputBase = 6;
    EXPECT_EQ(mainText.toStdString(), FormatValue(f.model, 9, 50, 0x0600));
}

TEST(ChannelTest, EnglishCaptionsForTheSharedPages) {
    UiFixture f;
    // Language 0 gives English captions; the other caption keeps the Chinese text.
    f.ui().UiLanguage = 0;
    SelectPage(f.ui(), tab::Surround);
    EXPECT_EQ(f.w<SectionBox>("OutLimiteGroup")->caption(), QStringLiteral("Surround Limit"));
    EXPECT_EQ(f.w<SectionBox>("OutLimiteGroup")->otherCaption(), QStringLiteral("环绕压限"));
    EXPECT_EQ(f.w<BitmapButton>("LeftBtn")->caption(), QStringLiteral("SUR L"));
    // The mute button's state stays what it is, whatever its caption and language.
    f.w<BitmapButton>("MainLmuteBtn")->setOn(true);
    SelectPage(f.ui(), tab::Centre);
    EXPECT_EQ(f.w<BitmapButton>("MainLmuteBtn")->caption(), QStringLiteral("Cen Mute"));
    EXPECT_TRUE(f.w<BitmapButton>("MainLmuteBtn")->isOn());
    SelectPage(f.ui(), tab::Music);
    // The music tab has no limiter caption, so the surround caption is not left behind.
    EXPECT_EQ(f.w<SectionBox>("OutLimiteGroup")->caption(), QString());
}

TEST(ChannelTest, BandSelectionScrollsTheStripAndHighlightsTheBand) {
    UiFixture f;
    f.showPage(2);
    auto* bar = f.w<QScrollBar>("MicPanScrollBar");
    auto* edit = f.w<EditBox>("MicFreEdit12");
    // A store-origin value on band 12's frequency edit still selects that band and scrolls it into
    // view.
    SetControlValue(f.ui(), edit, kStepSet, ValueOrigin::Store,
                    f.model.PageImage.at(0x0201 + 0x0F - 1 + 5 * 11 + 1));
    // SelectedBand[1] is zero-based: band 12 is index 11.
    EXPECT_EQ(f.ui().state.SelectedBand[1], 11);
    EXPECT_EQ(bar->value(), 4);  // band 12 is the last of eight visible columns
    // Only the selected band's point label gets the opaque face.
    EXPECT_TRUE(f.w<CaptionLabel>("MicEQPointLabel12")->opaqueFace());
    EXPECT_FALSE(f.w<CaptionLabel>("MicEQPointLabel1")->opaqueFace());
    SetControlValue(f.ui(), f.w<EditBox>("MicFreEdit2"), kStepSet, ValueOrigin::Store, 10);
    // Band 2 lies left of the eight columns shown from 4, so the strip moves back until it is
    // visible: value 1.
    EXPECT_EQ(bar->value(), 1);
    bar->setValue(12);
    // Each scroll-bar step moves the strip 65 pixels: 12 × 65 = 780.
    EXPECT_EQ(f.w<QScrollArea>("MicScrollBox")->horizontalScrollBar()->value(), 780);
}

}  // namespace
}  // namespace cantovox::test
