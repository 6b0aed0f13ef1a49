// The program around the pages: its command line, the demo mode's virtual box, start-up,
// the tab bar, the keyboard shortcuts, the link's status display and closing.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include "app/app_options.h"
#include "app/program.h"
#include "app_fixture.h"
#include "box/loopback_box.h"
#include "model/value_codec.h"
#include "ui/link_window_ui.h"
#include "ui/page_handlers.h"
#include "ui/status_dialog.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"

namespace cantovox::test {
namespace {

// --- command line ----------------------------------------------------------------------

TEST(AppOptionsTest, TheCommandLineIsReadOrRefusedWithAReason) {
    // Each row gives the arguments, whether parsing must succeed, and the fields it must yield;
    // the defaulted members let a row stop early, so a refused row only needs its arguments and
    // false.
    struct Case {
        QStringList args;
        bool ok;
        bool demo = false;
        QString host = {}, port = {};
        QStringList serial = {};
        QString presetDir = {};
        QString audioInput = {};
    } cases[] = {
        {{}, true, false, {}, {}, {}, {}},
        {{"--demo"}, true, true, {}, {}, {}, {}},
        {{"--host", "10.0.0.7", "--port", "9000"}, true, false, "10.0.0.7", "9000", {}, {}},
        {{"--serial", "/dev/pts/4", "--serial", "/dev/ttyUSB0"},
         true,
         false,
         {},
         {},
         {"/dev/pts/4", "/dev/ttyUSB0"},
         {}},
        {{"--preset-dir", "/tmp/p"}, true, false, {}, {}, {}, "/tmp/p"},
        {{"--audio-input", " test_source "}, true, false, {}, {}, {}, {}, "test_source"},
        {{"--audio-input", ""}, false, false, {}, {}, {}, {}},
        {{"--port", "0"}, false, false, {}, {}, {}, {}},
        {{"--port", "65536"}, false, false, {}, {}, {}, {}},
        {{"--port", "88x"}, false, false, {}, {}, {}, {}},
        {{"--port", "+80"}, false, false, {}, {}, {}, {}},
        {{"--port"}, false, false, {}, {}, {}, {}},
        {{"--host", ""}, false, false, {}, {}, {}, {}},
        {{"--serial", ""}, false, false, {}, {}, {}, {}},
        {{"--frobnicate"}, false, false, {}, {}, {}, {}},
        {{"stray"}, false, false, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The program name goes first, as argv[0] would, so the parser sees the options from the
        // second entry on.
        const ParsedOptions p = parseAppOptions(QStringList{"cantovox"} + c.args);
        EXPECT_EQ(p.ok(), c.ok) << p.error.toStdString();
        // Fields are compared only when both the row and the parser say the parse succeeded; a
        // refused row checks just ok() and prints the parser's error text on a mismatch.
        if (!c.ok || !p.ok())
            continue;
        EXPECT_EQ(p.options.demo, c.demo);
        EXPECT_EQ(p.options.host, c.host);
        EXPECT_EQ(p.options.port, c.port);
        EXPECT_EQ(p.options.serial, c.serial);
        EXPECT_EQ(p.options.presetDir, c.presetDir);
        EXPECT_EQ(p.options.audioInput, c.audioInput);
    }
    // The link's fast mode: asked for, or implied by the demo box.
    EXPECT_TRUE(parseAppOptions({"cantovox", "--fast"}).options.fast);
    // Only --demo is passed here, yet fast must be set, because the demo box implies the fast
    // mode.
    EXPECT_TRUE(parseAppOptions({"cantovox", "--demo"}).options.fast);
    EXPECT_FALSE(parseAppOptions({"cantovox", "--host", "10.0.0.7"}).options.fast);
    EXPECT_TRUE(parseAppOptions({"cantovox", "--help"}).options.help);
    EXPECT_TRUE(parseAppOptions({"cantovox", "-v"}).options.version);
    EXPECT_EQ(appVersionText(), "Cantovox 3.4.0");
    for (const char* option :
         {"--demo", "--fast", "--host", "--port", "--serial", "--preset-dir", "--audio-input"})
        EXPECT_TRUE(appHelpText().contains(QLatin1String(option))) << option;
}

// --- the program's parts -----------------------------------------------------------------

TEST(ProgramTest, TheDemoModePointsTheNetworkFieldsAtItsBoxAndLeavesTheSerialPortsOut) {
    // Called before Program builds its window, as the fixture does before creating its widgets.
    app();
    AppOptions o;
    o.demo = true;
    // A serial port is named even in demo mode; only that named port is expected in the link's
    // port list further down.
    o.serial = {"/dev/ttyNAMED"};
    // The preset folder lives under the temp path, and the test checks that Program created it and
    // then removes it so later runs start without it.
    o.presetDir = QDir::tempPath() + "/cantovox-app-test-presets";
    Program p(o);
    ASSERT_TRUE(p.error().isEmpty()) << p.error().toStdString();
    ASSERT_NE(p.demoBox(), nullptr);
    ASSERT_TRUE(p.demoBox()->isRunning());
    EXPECT_EQ(p.window().findChild<QLineEdit*>("IPstrEdit")->text(), "127.0.0.1");
    EXPECT_EQ(p.window().findChild<QLineEdit*>("IPPortStrEdit")->text(), p.demoBox()->portText());
    EXPECT_TRUE(p.link().link().context().fastMode);
    // Showing the window runs the form's show handling, after which formShown() reports true.
    p.window().show();  // FormShow
    EXPECT_TRUE(p.controller().formShown());
    EXPECT_EQ(p.link().link().context().serialPorts.names,
              (std::vector<std::string>{"/dev/ttyNAMED"}));
    EXPECT_EQ(p.controller().presetFolder(), o.presetDir);
    EXPECT_TRUE(QDir(o.presetDir).exists());
    QDir(o.presetDir).removeRecursively();
}

TEST(ProgramTest, HostAndPortFromTheCommandLineFillTheNetworkFields) {
    app();
    AppOptions o;
    o.host = "10.1.2.3";
    o.port = "9001";
    Program p(o);
    // Without --demo no box is built and the fast mode stays off.
    EXPECT_EQ(p.demoBox(), nullptr);
    EXPECT_EQ(p.window().findChild<QLineEdit*>("IPstrEdit")->text(), "10.1.2.3");
    EXPECT_EQ(p.window().findChild<QLineEdit*>("IPPortStrEdit")->text(), "9001");
    EXPECT_EQ(p.link().tcp().host(), "10.1.2.3");
    EXPECT_FALSE(p.link().link().context().fastMode);
}

// --- start-up and the tab bar ---------------------------------------------------------

TEST(StartupTest, TheFirstShowBuildsTheRegistrySelectsMusicAndArmsNothing) {
    // The fixture's constructor already shows the window, so its first show has happened before
    // any check.
    AppFixture f;
    UiContext& ui = f.ui();
    EXPECT_TRUE(f.controller->formShown());
    EXPECT_TRUE(ui.state.windowShown);
    EXPECT_EQ(ui.model.CurrentPageIndex, 0);
    EXPECT_EQ(ui.model.CurrentPage, page::Music);
    EXPECT_EQ(ui.w.FormPageItem->currentIndex(), 0);
    EXPECT_TRUE(f.w<TabButton>("FormMusTabBtn")->selectedLook());
    EXPECT_FALSE(ui.state.WheelArmed);
    EXPECT_TRUE(f.w<QLineEdit>("Examplexx")->hasFocus());
    // Every EQ band at its default before any box is read.
    EXPECT_EQ(f.w<EditBox>("MusGainEdit1")->text(), "0.0dB");
    // Start-up alone must write nothing to the box.
    EXPECT_TRUE(f.wire.frames.empty());
}

TEST(StartupTest, TabsSelectTheirPageAndHideTheEqPassButtonOnlyOnTheDynamicEq) {
    AppFixture f;
    UiContext& ui = f.ui();
    // pageIndex is the model's page number and formPage the index in the page stack; the two
    // differ, e.g. the dynamic EQ is page 1 but stack 8, and both mic tabs share stack 1.
    struct Case {
        const char* tab;
        int pageIndex;
        int formPage;
        bool eqPass;
    } cases[] = {
        {"FormDYNBtn", 1, 8, false},    {"FormMICATabBtn", 2, 1, true},
        {"FormMICBTabBtn", 3, 1, true}, {"FormEFFTabBtn", 4, 2, true},
        {"FormSUBTabBtn", 8, 3, true},  {"FormMusTabBtn", 0, 0, true},
    };
    // The cases end on the music tab, so the last click also checks the way back to the start
    // page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        QTest::mouseClick(f.w<TabButton>(c.tab), Qt::LeftButton);
        EXPECT_EQ(ui.model.CurrentPageIndex, c.pageIndex);
        EXPECT_EQ(ui.w.FormPageItem->currentIndex(), c.formPage);
        EXPECT_EQ(ui.w.MusEQAllpassBtn->isVisibleTo(f.window.get()), c.eqPass);
        // Exactly one tab shows the selected look: the one whose tag equals the current page
        // index.
        for (TabButton* t : ui.registry.pageTabs)
            EXPECT_EQ(t->selectedLook(), t->tag() == c.pageIndex) << t->objectName().toStdString();
    }
    EXPECT_TRUE(f.wire.frames.empty());
}

TEST(StartupTest, TabsDoNothingWhileTheUnlockPanelIsShown) {
    AppFixture f;
    UiContext& ui = f.ui();
    // Showing the unlock panel is enough to block the tabs; no link is needed for it.
    ui.w.FirstCheckGrop->show();  // the box's panel lock is on
    for (const char* tab : {"FormMICATabBtn", "FormEFFTabBtn", "FormSUBTabBtn", "FormDYNBtn"}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(f.w<TabButton>(tab), Qt::LeftButton);
        EXPECT_EQ(ui.model.CurrentPageIndex, 0);
        EXPECT_EQ(ui.w.FormPageItem->currentIndex(), 0);
        EXPECT_FALSE(f.w<TabButton>(tab)->selectedLook());
        EXPECT_TRUE(f.w<TabButton>("FormMusTabBtn")->selectedLook());
    }
    // Once the panel is hidden again, a tab click switches pages as normal.
    ui.w.FirstCheckGrop->hide();
    QTest::mouseClick(f.w<TabButton>("FormMICATabBtn"), Qt::LeftButton);
    EXPECT_EQ(ui.model.CurrentPageIndex, 2);
}

// --- keyboard shortcuts -----------------------------------------------------------------

TEST(ShortcutTest, LettersStepTheWorkingVolumesOnlyWhileTheSystemPanelShowsItsFirstPage) {
    AppFixture f;
    ASSERT_TRUE(f.connect());
    auto* music = f.w<TrackBar>("SysMusNormalVolBar");
    auto* mic = f.w<TrackBar>("SysMicNormalVolBar");
    auto* musicMax = f.w<TrackBar>("SysMusMaxVolBar");
    auto* micMax = f.w<TrackBar>("SysMicMaxVolBar");
    // Both maximum volumes go to 84 so that the working volumes have room to step up.
    musicMax->setPosition(84);
    micMax->setPosition(84);
    music->setPosition(0);
    music->setPosition(1);
    mic->setPosition(0);
    f.settle();
    QWidget* focus = f.w<QLineEdit>("Examplexx");
    focus->setFocus();

    // mark() is the frame count now, so valueWrites(from) sees only the frames written after this
    // point.
    auto from = f.mark();
    QTest::keyClick(focus, Qt::Key_Q);
    // Shift is held here and still steps the volume, so only Ctrl, Alt and Meta block the letters.
    QTest::keyClick(focus, Qt::Key_Q, Qt::ShiftModifier);  // whatever the modifiers
    QTest::keyClick(focus, Qt::Key_W);
    QTest::keyClick(focus, Qt::Key_A);
    f.settle();
    EXPECT_EQ(music->position(), 2);
    EXPECT_EQ(mic->position(), 1);
    // Traced: Q raises music (0x1201) from 1 to 2, the second Q to 3, W raises mic (0x1200) from 0
    // to 1, and A lowers music from 3 to 2, which is the position checked above.
    EXPECT_EQ(f.valueWrites(from),
              (std::vector<ValueWrite>{{0x1201, 2}, {0x1201, 3}, {0x1200, 1}, {0x1201, 2}}));

    // While an edit box has the focus, or Ctrl, Alt or Meta is held, the keys do nothing:
    // "aaa" typed into a frequency box and Ctrl+A leave the music volume alone.
    EditBox* freq = f.w<EditBox>("MusFreEdit1");
    // The click gives the edit box the focus, which the assertion confirms before the letters are
    // typed.
    QTest::mouseClick(freq, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), freq);
    from = f.mark();
    QTest::keyClicks(freq, "aaa");
    QTest::keyClick(freq, Qt::Key_A, Qt::ControlModifier);
    focus->setFocus();
    for (const Qt::KeyboardModifier held :
         {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        QTest::keyClick(focus, Qt::Key_A, held);
        QTest::keyClick(focus, Qt::Key_P, held);
    }
    f.settle();
    EXPECT_EQ(music->position(), 2);
    // P with a modifier held is also ignored, so the spectrum stays live.
    EXPECT_FALSE(f.controller->spectrumFrozen());
    // Any write whose high address byte is 0x12 would be a volume write, as the four writes above
    // show.
    for (const ValueWrite& w : f.valueWrites(from))
        EXPECT_NE(w.address >> 8, 0x12) << w;  // no volume moved

    // P freezes and unfreezes the spectrum each time.
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_P);
    EXPECT_TRUE(f.controller->spectrumFrozen());
    QTest::keyClick(focus, Qt::Key_P);
    EXPECT_FALSE(f.controller->spectrumFrozen());

    // On the system panel's second page the keys are the focused control's only.
    f.ui().w.AdvPageControl1->setCurrentIndex(1);
    EXPECT_FALSE(f.controller->keyPreview());
    focus->setFocus();
    f.settle();
    from = f.mark();
    QTest::keyClick(focus, Qt::Key_Q);
    QTest::keyClick(focus, Qt::Key_P);
    f.settle();
    EXPECT_EQ(music->position(), 2);
    EXPECT_FALSE(f.controller->spectrumFrozen());
    EXPECT_TRUE(f.valueWrites(from).empty());
    // Going back to the first page turns the key preview on again.
    f.ui().w.AdvPageControl1->setCurrentIndex(0);
    EXPECT_TRUE(f.controller->keyPreview());
}

// --- the link on the window ----------------------------------------------------------------

TEST(LinkDisplayTest, SearchTransferAndOnlineShowInTheStatusDialogLabelAndButtons) {
    AppFixture f;
    StatusDialog& dialog = f.controller->statusDialog();
    // Pressing the link button starts the device search, which opens the status dialog and holds
    // the button down.
    f.link->link().LinkBtnClick(LinkButton::Link);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), QString::fromUtf8("设备搜索..."));
    EXPECT_EQ(dialog.linkText(), QString::fromUtf8("设备搜索..."));
    EXPECT_TRUE(f.w<BitmapButton>("LinkBtn")->pressedLook());
    // After a second of link time the dialog names the network, the only transport the fixture
    // provides.
    f.advance(1000);
    EXPECT_EQ(dialog.comText(), "Network");
    f.advance(2000);
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), QString::fromUtf8("连接中..."));
    EXPECT_EQ(f.controller->linkLabelColour(), link_colour::Black);
    // connect() presses the link button again and runs link time until the download ends and the
    // link is online.
    ASSERT_TRUE(f.connect());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.progress(), 100);
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), QString::fromUtf8("设备已连接"));
    EXPECT_EQ(f.controller->linkLabelColour(), link_colour::OnlineBlue);
    EXPECT_EQ(f.w<BitmapButton>("LinkBtn")->caption(), QString::fromUtf8("断开"));
    // The refresh after the download shows the box's values.
    const int freq1 = f.virtualBox.memory().value(0, 11);
    EXPECT_EQ(f.w<EditBox>("MusFreEdit1")->text(),
              QString::fromStdString(FormatValue(f.model, 2, freq1, 0x000B)));
    auto* modes = f.ui().w.SysModeBox;
    ASSERT_EQ(modes->count(), 6);
    EXPECT_TRUE(modes->itemText(0).startsWith("1-"));
    // Refreshing every page sends nothing.
    const auto from = f.mark();
    // Refreshing only reloads the widgets from the model, so no value write may follow.
    RefreshControls(f.ui(), kAllGroups);
    f.settle();
    EXPECT_TRUE(f.valueWrites(from).empty());
}

TEST(LinkDisplayTest, ALostBoxIsToldInTheCurrentLanguageAndTheLabelTurnsRed) {
    AppFixture f;
    ASSERT_TRUE(f.connect());
    // A silent box stops answering, and a minute of link time is enough for the link to give it
    // up.
    f.virtualBox.faults().silent = true;
    f.advance(60000);
    EXPECT_FALSE(f.online());
    EXPECT_EQ(f.controller->linkLabelColour(), link_colour::LostRed);
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), QString::fromUtf8("设备未连接"));
    EXPECT_FALSE(f.w<BitmapButton>("LinkBtn")->pressedLook());
    // Exactly one message is shown for the loss.
    EXPECT_EQ(f.shownMessages, (std::vector<QString>{QString::fromUtf8("提示: 已断开连接!")}));
}

TEST(LinkDisplayTest, TheDeviceIdAndASavedModeNameReachTheWindow) {
    AppFixture f;
    ASSERT_TRUE(f.connect());
    // A device ID reply: read, group 0x1E, sub-code 64, four bytes.
    const std::uint8_t id[] = {0x12, 0xAB, 0x00, 0x7F};
    const DeviceFrame reply = encodeFrame(wire::KindRead, 0x1E40, id);
    f.link->link().bytesReceived(LinkKind::Tcp, reply.view());
    // The label shows the four bytes in order, each as two upper-case hex digits with no
    // separator.
    EXPECT_EQ(f.w<QLabel>("DeviceIDLabel")->text(), "12AB007F");

    auto* modes = f.ui().w.SysModeBox;
    modes->setCurrentIndex(2);
    // Saving under index 4 renames the fifth entry; the list's numbering starts at 1.
    f.link->link().saveMode(4, "Party");
    f.settle();
    ASSERT_EQ(modes->count(), 6);
    EXPECT_EQ(modes->itemText(4), "5-Party");
    // The renamed entry does not take the selection, which stays on index 2.
    EXPECT_EQ(modes->currentIndex(), 2);
    EXPECT_TRUE(f.online());
    EXPECT_EQ(f.shownMessages, (std::vector<QString>{QString::fromUtf8("提示: 保存成功!")}));
}

TEST(LinkDisplayTest, TheDeviceLinkWindowIsHiddenUntilF12AndClearEmptiesItsLog) {
    AppFixture f;
    DeviceLinkView& view = f.controller->linkView();
    EXPECT_FALSE(view.isVisible());
    // F12 is the only way shown to open the link window, which starts hidden.
    QTest::keyClick(f.window.get(), Qt::Key_F12);
    EXPECT_TRUE(view.isVisible());
    // Logging one line adds one entry to the window's list.
    f.link->history().LogLine("READ ERROR: test (1f)");
    auto* log = view.findChild<QListWidget*>("HistoryListBox");
    EXPECT_EQ(log->count(), 1);
    // Button3 clears both the list in the window and the history behind it.
    QTest::mouseClick(view.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    EXPECT_EQ(log->count(), 0);
    EXPECT_EQ(f.link->history().count(), 0);
    // A close only hides the window, so the next F12 shows it again.
    view.close();  // a close only hides it
    EXPECT_FALSE(view.isVisible());
    QTest::keyClick(f.window.get(), Qt::Key_F12);
    EXPECT_TRUE(view.isVisible());
}

// --- closing ---------------------------------------------------------------------------

TEST(ClosingTest, TheCloseButtonSendsTheDisconnectCodeOnlyWhileOnline) {
    {
        AppFixture f;
        ASSERT_TRUE(f.connect());
        const auto from = f.mark();
        // The close button hides the window and ends the link.
        QTest::mouseClick(f.w<BitmapButton>("RzBmpButton3"), Qt::LeftButton);
        EXPECT_FALSE(f.window->isVisible());
        EXPECT_FALSE(f.online());
        // Exactly one frame goes out on close: the disconnect code.
        ASSERT_EQ(f.wire.frames.size(), from + 1);
        // F5 B2 | 06 | B7 write | 1E 30 system command | AA 00 | checksum
        const Bytes disconnect = {
            0xF5, 0xB2, 0x06,
            0xB7, 0x1E, 0x30,
            0xAA, 0x00, static_cast<std::uint8_t>((0xF5 + 0xB7 + 0x1E + 0x30 + 0xAA) & 0xFF)};
        // The checksum adds 0xF5, 0xB7, 0x1E, 0x30 and 0xAA: 0x2A4, whose low byte 0xA4 ends the
        // frame; 0xB2, 0x06 and the 0x00 are not part of the sum.
        EXPECT_EQ(f.wire.frames.back(), disconnect);
        EXPECT_EQ(f.virtualBox.counters().disconnects, 1);
    }
    {
        AppFixture f;
        // Offline, the close button still hides the window but writes no frame.
        QTest::mouseClick(f.w<BitmapButton>("RzBmpButton3"), Qt::LeftButton);
        EXPECT_FALSE(f.window->isVisible());
        EXPECT_TRUE(f.wire.frames.empty());
    }
    {
        // However the window is closed.
        AppFixture f;
        ASSERT_TRUE(f.connect());
        // Closing the window directly also sends the disconnect, so the box counts one.
        f.window->close();
        EXPECT_EQ(f.virtualBox.counters().disconnects, 1);
    }
}

}  // namespace
}  // namespace cantovox::test
