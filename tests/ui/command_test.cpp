// The stateful button operations, the page handlers' switches and the system panel's rules.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/dynamic_type_button.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"
#include "ui_fixture.h"

namespace cantovox::test {
namespace {

TEST(ControlCommandTest, OperationsReturnTheirResultsAndSetTheLooks) {
    UiFixture f;
    auto& ui = f.ui();
    auto* same = f.w<BitmapButton>("SameBtn");
    auto* left = f.w<BitmapButton>("LeftBtn");
    auto* right = f.w<BitmapButton>("RightBtn");
    // The copy button returns true; the left and right buttons return false. The checks further
    // down test the looks these calls left, so their order matters.
    EXPECT_TRUE(PressCopyButton(ui, same));
    EXPECT_FALSE(PressCopyButton(ui, left));
    EXPECT_FALSE(PressCopyButton(ui, right));
    EXPECT_EQ(PressAutoManual(ui, ui.w.ManulModeBtn), OperatingMode::Manual);
    EXPECT_EQ(PressAutoManual(ui, ui.w.AutoModeBtn), OperatingMode::Automatic);
    EXPECT_EQ(PressSingDisco(ui, ui.w.DiscoModeBtn), SceneMode::Disco);
    EXPECT_EQ(PressSingDisco(ui, ui.w.SingModeBtn), SceneMode::Sing);
    // Engines 1 and 2 return the echo B and reverb groups; the last call leaves EffectEngine at 5.
    EXPECT_EQ(SelectEffectEngine(ui, 1), grp::EchoB);
    EXPECT_EQ(SelectEffectEngine(ui, 2), grp::Reverb);
    // Hint channel 2 is microphone 2's hint group, stored as 17.
    EXPECT_EQ(SelectHintChannel(ui, 2), grp::HintMic2);
    // The surround tab opens the shared output page and sets page index 6 and output base 8.
    EXPECT_EQ(SelectTab(ui, tab::Surround), PageAddress{page::Output});
    // Showing the above type for band 3 returns 2 and presses only that band-3 button.
    EXPECT_EQ(ShowDynamicType(ui, f.w<DynamicTypeButton>("DEQTYpeAboveBtn3")), 2);
    // A null switch returns false.
    EXPECT_FALSE(ToggleSwitch(nullptr));
    // The state each left behind.
    EXPECT_TRUE(right->pressedLook());
    EXPECT_FALSE(same->pressedLook());
    // Auto was pressed after Manual, so only Auto looks pressed.
    EXPECT_TRUE(ui.w.AutoModeBtn->pressedLook());
    EXPECT_FALSE(ui.w.ManulModeBtn->pressedLook());
    EXPECT_EQ(f.model.Selection.EffectEngine, 5);
    EXPECT_EQ(f.model.Selection.HintChannel, 17);
    EXPECT_EQ(f.model.CurrentPageIndex, 6);
    EXPECT_EQ(f.model.Selection.OutputBase, 8);
    EXPECT_TRUE(f.w<TabButton>("FormSURTabBtn")->selectedLook());
    EXPECT_FALSE(f.w<TabButton>("FormMusTabBtn")->selectedLook());
    EXPECT_TRUE(f.w<DynamicTypeButton>("DEQTYpeAboveBtn3")->pressedLook());
    EXPECT_FALSE(f.w<DynamicTypeButton>("DEQTYpeOffBtn3")->pressedLook());
}

TEST(ControlCommandTest, TogglesPhaseAndPairs) {
    UiFixture f;
    auto& ui = f.ui();
    auto* mute = f.w<BitmapButton>("MainLmuteBtn");
    // ToggleSwitch returns the new on state and keeps the pressed look equal to it.
    EXPECT_TRUE(ToggleSwitch(mute));
    EXPECT_TRUE(mute->pressedLook());
    EXPECT_FALSE(ToggleSwitch(mute));
    EXPECT_FALSE(mute->isOn());
    EXPECT_FALSE(mute->pressedLook());

    auto* phase = f.w<BitmapButton>("EchoEffPhaseBtn");
    // TogglePhase works from the caption: + gives true and clears the caption, and a second call
    // gives false.
    phase->setCaption(QStringLiteral("+"));
    EXPECT_TRUE(TogglePhase(phase));
    EXPECT_EQ(phase->caption(), QString());
    EXPECT_FALSE(TogglePhase(phase));

    auto* on = ui.w.SysPanelBtn2;
    auto* off = ui.w.SysPanelBtn1;
    // The first argument is the clicked button, then the off and on pair; clicking on returns 1,
    // clicking off returns 0, and only the clicked one looks pressed.
    EXPECT_EQ(PressSystemPair(on, off, on), 1);
    EXPECT_TRUE(on->pressedLook());
    EXPECT_FALSE(off->pressedLook());
    EXPECT_EQ(PressSystemPair(off, off, on), 0);
    EXPECT_TRUE(off->pressedLook());

    auto* hs = f.w<BandTypeLabel>("EchoHSQBtn4");
    // Showing EchoHSQBtn4 makes it active and leaves EchoPEQBtn4 inactive.
    ShowBandTypeLabel(ui, hs);
    EXPECT_TRUE(hs->active());
    EXPECT_FALSE(f.w<BandTypeLabel>("EchoPEQBtn4")->active());
}

TEST(ControlCommandTest, BandSelectionWaitsWhileRefreshing) {
    UiFixture f;
    f.showPage(2);
    // While the model refreshes, SelectBand changes nothing: SelectedBand[1] stays 0.
    f.model.Refreshing = true;
    SelectBand(f.ui(), Control::of(f.w<QWidget>("MicFreEdit15")), 1);
    EXPECT_EQ(f.ui().state.SelectedBand[1], 0);
    f.model.Refreshing = false;
    // Once refreshing ends, the same call returns index 14 for the fifteenth band edit.
    EXPECT_EQ(SelectBand(f.ui(), Control::of(f.w<QWidget>("MicFreEdit15")), 1), 14);
}

TEST(PageHandlerTest, EqPassOnTheDynamicEqPageIsReleasedAndHidden) {
    UiFixture f;
    f.showPage(0);
    // The first click bypasses the music EQ: it sends 1 to cell 0x0009 and shows the pass label.
    MusEQAllpassBtnClick(f.ui());
    EXPECT_EQ(f.host.sent.back(), (SentValue{0x0009, 1}));
    EXPECT_FALSE(f.w<CaptionLabel>("EQPassLabel")->isHidden());
    EXPECT_FALSE(f.w<BitmapButton>("EQResetBtn")->isEnabled());  // bypassed: no EQ reset
    // The second click lifts the bypass and enables the reset again.
    MusEQAllpassBtnClick(f.ui());
    EXPECT_TRUE(f.w<BitmapButton>("EQResetBtn")->isEnabled());
    // A third click bypasses again, so the state can be checked after the page switches.
    MusEQAllpassBtnClick(f.ui());

    f.showPage(1);
    // Page 1 has no bypass cell: the button is hidden and drawn off, whatever the music EQ's
    // state.
    auto* pass = f.w<BitmapButton>("MusEQAllpassBtn");
    EXPECT_FALSE(pass->isOn());
    EXPECT_TRUE(f.w<CaptionLabel>("EQPassLabel")->isHidden());
    EXPECT_TRUE(pass->isHidden());
    f.host.sent.clear();
    MusEQAllpassBtnClick(f.ui());  // no cell on this page: nothing is written
    EXPECT_TRUE(f.host.sent.empty());
    f.showPage(0);
    EXPECT_FALSE(pass->isHidden());
    EXPECT_TRUE(pass->isOn());  // the music EQ is still bypassed
}

TEST(PageHandlerTest, AutomaticModeLocksTheOutputPageButNotManual) {
    UiFixture f;
    f.showPage(5);
    // Pressing auto sends 0 to cell 0x0055 and disables the level and EQ bars and the auto button
    // itself; manual stays enabled so the mode can be left.
    AutoModeBtnClick(f.ui(), f.ui().w.AutoModeBtn);
    EXPECT_EQ(f.host.sent.back(), (SentValue{0x0055, 0}));
    EXPECT_FALSE(f.w<TrackBar>("MainMusLevelBar")->isEnabled());
    EXPECT_FALSE(f.w<TrackBar>("MainEQGainBar3")->isEnabled());
    EXPECT_FALSE(f.w<BitmapButton>("AutoModeBtn")->isEnabled());
    EXPECT_TRUE(f.w<BitmapButton>("ManulModeBtn")->isEnabled());
    // The graph curve is grey, 172,172,172, in automatic mode and orange, 255,102,0, in manual
    // mode.
    EXPECT_EQ(f.graph.curve, QColor(172, 172, 172));
    // A refresh keeps the stored mode.
    RefreshControls(f.ui(), 6);
    EXPECT_FALSE(f.w<TrackBar>("MainMusLevelBar")->isEnabled());
    AutoModeBtnClick(f.ui(), f.ui().w.ManulModeBtn);
    EXPECT_TRUE(f.w<TrackBar>("MainMusLevelBar")->isEnabled());
    EXPECT_EQ(f.graph.curve, QColor(255, 102, 0));
}

// In automatic mode the box sets the output page by itself: every control on it that takes
// input is disabled (and so drawn greyed), whatever it is; manual mode gives them all back.
TEST(PageHandlerTest, AutomaticModeDisablesEveryInputOfTheOutputPage) {
    UiFixture f;
    f.showPage(5);
    QWidget* page = f.w<QWidget>("MainTabSheet");
    // The controls a user can act on: buttons, bars, edits, lists, labels that take clicks.
    auto inputs = [&] {
        std::vector<QWidget*> out;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            Control* c = Control::of(w);
            // Hidden widgets are left out, so a control hidden at that moment is not required to
            // change state.
            if (c == nullptr || w->isHidden())
                continue;
            switch (c->kind()) {
                case ControlClass::TrackBar:
                case ControlClass::EditBox:
                case ControlClass::ListBox:
                case ControlClass::Switch:
                case ControlClass::PhaseButton:
                case ControlClass::MuteButton:
                case ControlClass::SpinButtons:
                case ControlClass::BandTypeLabel:
                case ControlClass::ValuePane:
                    out.push_back(w);
                    break;
                default:
                    break;
            }
        }
        return out;
    };
    // More than 50 inputs must be found, or the loops below could pass on an empty list.
    ASSERT_GT(inputs().size(), 50u);
    AutoModeBtnClick(f.ui(), f.ui().w.AutoModeBtn);
    for (QWidget* w : inputs())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // These four are also checked by name and must be disabled in automatic mode.
    for (const char* name : {"MainPanScrollBar", "SingModeBtn", "DiscoModeBtn", "EQResetBtn"})
        EXPECT_FALSE(f.w<QWidget>(name)->isEnabled()) << name;
    AutoModeBtnClick(f.ui(), f.ui().w.ManulModeBtn);
    for (QWidget* w : inputs())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(PageHandlerTest, SyncLinksTheMicrophonesAndCopiesMicrophoneOne) {
    UiFixture f;
    // Microphone 1 holds 33 and microphone 2 holds 3 in slot 0, so a copy is visible.
    f.model.ParamStore.set(grp::Mic1, 0, 33);
    f.model.ParamStore.set(grp::Mic2, 0, 3);
    f.showPage(2);
    // Clicked with 1 on the microphone page, SYNC sets Mic1 slot 13 to 1, copies microphone 1 into
    // microphone 2, sets the link state and presses the button.
    SameBtnClick(f.ui(), 1);
    EXPECT_EQ(f.model.ParamStore.at(grp::Mic1, 13), 1);
    EXPECT_EQ(f.model.ParamStore.at(grp::Mic2, 0), 33);
    EXPECT_EQ(f.model.Selection.MicLinkState, 1);
    EXPECT_TRUE(f.w<BitmapButton>("SameBtn")->pressedLook());
    // Right after a link copies once more and shows microphone 2.
    f.model.ParamStore.set(grp::Mic1, 0, 21);
    // Clicked with 2 right after, it copies again (21), switches to channel 3 and clears slot 13;
    // the gain bar then shows microphone 2's 21.
    SameBtnClick(f.ui(), 2);
    EXPECT_EQ(f.model.ParamStore.at(grp::Mic2, 0), 21);
    EXPECT_EQ(f.model.Selection.MicChannel, 3);
    EXPECT_EQ(f.model.ParamStore.at(grp::Mic1, 13), 0);
    EXPECT_EQ(f.w<TrackBar>("MicInputGainBar")->position(), 21);
    // Not on the microphone page: nothing happens.
    f.showPage(0);
    f.host.sent.clear();
    // On page 0 the same click sends nothing.
    SameBtnClick(f.ui(), 1);
    EXPECT_TRUE(f.host.sent.empty());
}

TEST(SystemPanelTest, WorkingVolumesRiseOneStepAndStayUnderTheirLimits) {
    UiFixture f;
    auto* vol = f.w<TrackBar>("SysMusNormalVolBar");
    auto* max = f.w<TrackBar>("SysMusMaxVolBar");
    // Slot 1 feeds the working volume bar and slot 4 the limit bar, as the refresh below shows.
    f.model.ParamStore.set(grp::SystemVolumes, 1, 10);
    f.model.ParamStore.set(grp::SystemVolumes, 4, 50);
    RefreshControls(f.ui(), kAllGroups);  // a refresh places the bars without the step rule
    EXPECT_EQ(vol->position(), 10);
    EXPECT_EQ(max->position(), 50);
    f.host.sent.clear();
    vol->setPosition(40);  // one drag
    // A raise moves one step per change whatever the target: 40 from 10 gives 11, and only 11 is
    // sent to cell 0x1201.
    EXPECT_EQ(vol->position(), 11);
    EXPECT_EQ(f.host.sent, (std::vector<SentValue>{{0x1201, 11}}));
    vol->setPosition(5);  // lowering is never limited
    EXPECT_EQ(vol->position(), 5);
    for (int i = 0; i < 30; ++i)
        vol->setPosition(vol->position() + 1);
    // Thirty single steps from 5 reach 35, still under the limit of 50.
    EXPECT_EQ(vol->position(), 35);
    f.host.sent.clear();
    max->setPosition(20);  // the limit below the volume pulls it down
    // Setting the limit to 20 sends it to 0x1204 and pulls the volume down to 20, which is sent as
    // well.
    EXPECT_EQ(vol->position(), 20);
    EXPECT_EQ(f.w<ValuePane>("SysMusMaxVolPane")->caption(), QStringLiteral("20"));
    EXPECT_NE(std::find(f.host.sent.begin(), f.host.sent.end(), SentValue{0x1204, 20}),
              f.host.sent.end());
    EXPECT_NE(std::find(f.host.sent.begin(), f.host.sent.end(), SentValue{0x1201, 20}),
              f.host.sent.end());
    vol->setPosition(21);  // above the limit: back to it
    EXPECT_EQ(vol->position(), 20);
    // 20 × 1.89 + 53 is 90.8, which gives 91 as the marker's left edge.
    EXPECT_EQ(f.w<QWidget>("MusMaxImage")->property("designLeft").toInt(), 91);  // 20*1.89+53
}

TEST(SystemPanelTest, UnlockPanelAfterTheFirstConnectionWithThePanelLockOn) {
    UiFixture f;
    f.showPage(5);
    // The host marker starts at 1 with password 1234, and System slot 4 is 1, the panel lock on.
    f.host.marker = 1;
    f.host.password = "1234";
    f.model.ParamStore.set(grp::System, 4, 1);
    RefreshControls(f.ui(), kAllGroups);
    // The first full refresh opens the unlock panel, moves the marker to 2, goes to page index 0,
    // disables the page stack and presses SysPanelBtn2.
    EXPECT_TRUE(unlockPanelVisible(f.ui()));
    EXPECT_EQ(f.host.marker, 2);
    EXPECT_EQ(f.model.CurrentPageIndex, 0);
    EXPECT_FALSE(f.w<QStackedWidget>("FormPageItem")->isEnabled());
    EXPECT_TRUE(f.w<BitmapButton>("SysPanelBtn2")->pressedLook());
    auto* edit = f.w<QLineEdit>("PanelPassWordEdit");
    // Empty, too short, too long and reversed entries each keep the panel open and clear the
    // field.
    for (const char* wrong : {"", "123", "12345", "4321"}) {
        edit->setText(QLatin1String(wrong));
        RzBmpButton4Click(f.ui());
        EXPECT_TRUE(unlockPanelVisible(f.ui()));
        EXPECT_TRUE(edit->text().isEmpty());
    }
    edit->setText(QStringLiteral("1234"));
    // The exact password closes the panel, enables the pages and shows a single success message.
    RzBmpButton4Click(f.ui());
    EXPECT_FALSE(unlockPanelVisible(f.ui()));
    EXPECT_TRUE(f.w<QStackedWidget>("FormPageItem")->isEnabled());
    EXPECT_EQ(f.messages.texts, (std::vector<QString>{QStringLiteral("unlocked Success!")}));
    // Later refreshes leave the window alone.
    RefreshControls(f.ui(), kAllGroups);
    EXPECT_FALSE(unlockPanelVisible(f.ui()));
}

TEST(SystemPanelTest, AnEmptyPanelPasswordNeverUnlocks) {
    UiFixture f;
    // The panel is opened directly and no host password is set in this test; an empty entry leaves
    // it shown.
    ShowUnlockPanel(f.ui());
    f.w<QLineEdit>("PanelPassWordEdit")->setText(QString());
    RzBmpButton4Click(f.ui());
    EXPECT_TRUE(unlockPanelVisible(f.ui()));
}

}  // namespace
}  // namespace cantovox::test
