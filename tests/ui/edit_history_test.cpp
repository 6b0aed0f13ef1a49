// Undo and redo in the window, checked where it matters: the frames the virtual box receives,
// what the box then holds, and what the controls show. Typed values, a graph drag, an EQ reset
// and the microphone link copy are one step each; a download starts the history over; the
// history keys leave a text field's own undo alone while the user types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app_fixture.h"
#include "link/device_frame.h"
#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/edit_history.h"
#include "ui/eq_graph_widget.h"
#include "ui/graph_interaction.h"
#include "ui/page_handlers.h"
#include "ui/preset_panel.h"
#include "ui/system_page.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/image_marker.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"

namespace cantovox::test {
namespace {

struct HistoryRig : AppFixture {
    explicit HistoryRig(bool online = true) {
        window->resize(1500, 900);
        QApplication::processEvents();
        if (online) {
            EXPECT_TRUE(connect());
            settle();
        }
        // The status dialog of the connection had the focus: back to the window.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        focus = w<QLineEdit>("Examplexx");
        focus->setFocus();
    }

    EditHistory& history() { return controller->history(); }
    static int bandCell(int group, int band, int k) {
        return makeAddress(group, BandSlot(group, band, k));
    }
    // A user's value through the control at page address `address`, as typing it in does;
    // then the event loop turns once (the step closes) and the box acknowledges.
    void edit(int address, double raw) {
        SetControlValue(ui(), ui().registry.control(address), kStepSet, ValueOrigin::User, raw);
        QApplication::processEvents();
        drain();
    }
    // A key with modifiers as a keyboard gives it: Ctrl goes down (a key press of its own)
    // before the key.
    void keys(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::focusWidget();
        if (modifiers & Qt::ControlModifier)
            QTest::keyPress(target, Qt::Key_Control);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        if (modifiers & Qt::ControlModifier)
            QTest::keyRelease(target, Qt::Key_Control, modifiers);
        drain();
    }
    void undoKey() { keys(Qt::Key_Z, Qt::ControlModifier); }
    QString shown(int address) {
        auto* box = dynamic_cast<EditBox*>(ui().registry.control(address));
        return box != nullptr ? box->text() : QString();
    }
    // The box holds what the program holds, cell for cell, in device group `g`.
    void expectBoxAgrees(int g) {
        EXPECT_EQ(virtualBox.memory().params().row(g), model.ParamStore.row(g)) << "group " << g;
    }

    QLineEdit* focus = nullptr;
};

TEST(EditHistoryTest, TypedValuesAreStepsThatUndoSendsBackAndRedoSendsAgain) {
    HistoryRig rig;
    const int freq = HistoryRig::bandCell(grp::Music, 0, 1);
    const int gain = HistoryRig::bandCell(grp::Music, 0, 2);
    const std::int32_t freq0 = rig.model.ParamStore.at(freq);
    const std::int32_t gain0 = rig.model.ParamStore.at(gain);
    const QString freqText0 = rig.shown(freq);
    const QString gainText0 = rig.shown(gain);
    const std::int32_t freq1 = freq0 == 100 ? 120 : 100;
    const std::int32_t gain1 = gain0 == 60 ? 90 : 60;

    rig.edit(freq, freq1);
    rig.edit(gain, gain1);
    const QString freqText1 = rig.shown(freq);
    const QString gainText1 = rig.shown(gain);
    ASSERT_NE(freqText1, freqText0);
    ASSERT_EQ(rig.history().stack().count(), 2);

    // Ctrl+Z: the gain goes back, at the box (one write, acknowledged) and in its box.
    std::size_t from = rig.mark();
    rig.undoKey();
    EXPECT_EQ(rig.valueWrites(from), (std::vector<ValueWrite>{{gain, gain0}}));
    EXPECT_EQ(rig.shown(gain), gainText0);
    EXPECT_EQ(rig.shown(freq), freqText1);  // untouched
    EXPECT_EQ(rig.model.ParamStore.at(freq), freq1);

    from = rig.mark();
    rig.undoKey();
    EXPECT_EQ(rig.valueWrites(from), (std::vector<ValueWrite>{{freq, freq0}}));
    EXPECT_EQ(rig.shown(freq), freqText0);
    rig.expectBoxAgrees(grp::Music);

    // Nothing left to undo: the key sends nothing.
    from = rig.mark();
    rig.undoKey();
    EXPECT_TRUE(rig.valueWrites(from).empty());

    // Ctrl+Shift+Z and Ctrl+Y make the steps again, in order.
    from = rig.mark();
    rig.keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    rig.keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rig.valueWrites(from), (std::vector<ValueWrite>{{freq, freq1}, {gain, gain1}}));
    EXPECT_EQ(rig.shown(gain), gainText1);
    rig.expectBoxAgrees(grp::Music);

    // A new edit after an undo drops what could have been redone.
    rig.undoKey();
    rig.edit(freq, freq0);
    from = rig.mark();
    rig.keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(rig.valueWrites(from).empty());
}

void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(EditHistoryTest, AWholeGraphDragIsOneStep) {
    HistoryRig rig;
    auto* graph = rig.window->findChild<EqGraphWidget*>();
    const QMargins m = EqGraphWidget::kPlotMargins;
    graph->setFixedSize(883 + m.left() + m.right(), 268 + m.top() + m.bottom());
    QApplication::processEvents();
    const int freq = HistoryRig::bandCell(grp::Music, 1, 1);
    const int gain = HistoryRig::bandCell(grp::Music, 1, 2);
    const std::int32_t freq0 = rig.model.ParamStore.at(freq);
    const std::int32_t gain0 = rig.model.ParamStore.at(gain);

    // Band 2's marker pressed, moved three times (each move sends), released.
    auto* marker = graph->findChild<QWidget*>(QStringLiteral("EP2"));
    ASSERT_NE(marker, nullptr);
    // A step before the drag, which an undo in the middle of it would take back.
    const int other = HistoryRig::bandCell(grp::Music, 5, 2);
    rig.edit(other, rig.model.ParamStore.at(other) == 100 ? 110 : 100);
    const QPoint markerAt = marker->pos();
    const QPoint c(7, 7);
    mouse(marker, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint step : {QPoint(-20, -10), QPoint(-40, -20), QPoint(-60, -30)}) {
        mouse(marker, QEvent::MouseMove, c + step, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
        rig.settle();
    }
    // Ctrl+Z while the marker is still held does nothing: the values are the drag's.
    std::size_t from = rig.mark();
    rig.undoKey();
    EXPECT_TRUE(rig.valueWrites(from).empty());
    mouse(marker, QEvent::MouseButtonRelease, c + QPoint(-60, -30), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    rig.settle();
    ASSERT_NE(rig.model.ParamStore.at(freq), freq0);
    ASSERT_NE(rig.model.ParamStore.at(gain), gain0);
    EXPECT_EQ(rig.history().stack().count(), 2);

    from = rig.mark();
    rig.undoKey();
    EXPECT_EQ(rig.valueWrites(from), (std::vector<ValueWrite>{{freq, freq0}, {gain, gain0}}));
    rig.expectBoxAgrees(grp::Music);
    // The marker is back where it was pressed.
    EXPECT_EQ(marker->pos(), markerAt);
    rig.keys(Qt::Key_Y, Qt::ControlModifier);
    rig.expectBoxAgrees(grp::Music);
    EXPECT_NE(marker->pos(), markerAt);
}

TEST(EditHistoryTest, ABarHeldWithTheMouseIsOneStepHoweverFarItMoves) {
    HistoryRig rig;
    auto* bar = rig.w<TrackBar>("MusEQGainBar3");
    const int gain = makeAddress(grp::Music, bar->tag() & 0xFF);
    const std::int32_t gain0 = rig.model.ParamStore.at(gain);
    bar->setSliderDown(true);  // the handle taken
    for (int step = 1; step <= 3; ++step) {
        bar->setPosition(gain0 > 100 ? gain0 - 10 * step : gain0 + 10 * step);
        QApplication::processEvents();
    }
    bar->setSliderDown(false);  // and let go
    rig.drain();
    EXPECT_EQ(rig.history().stack().count(), 1);
    const std::size_t from = rig.mark();
    rig.undoKey();
    EXPECT_EQ(rig.valueWrites(from), (std::vector<ValueWrite>{{gain, gain0}}));
}

TEST(EditHistoryTest, AnEqResetAndAMicrophoneLinkCopyAreOneStepEach) {
    HistoryRig rig;
    const ParamTable before = rig.model.ParamStore;
    const int freq = HistoryRig::bandCell(grp::Music, 0, 1);
    const QString freqText = rig.shown(freq);

    // EQ reset on the music page: the box resets its own bands; one undo sends them back.
    rig.ui().w.EQResetBtn->click();
    QApplication::processEvents();
    rig.drain();
    ASSERT_NE(rig.model.ParamStore.row(grp::Music), before.row(grp::Music));
    rig.expectBoxAgrees(grp::Music);
    ASSERT_EQ(rig.history().stack().count(), 1);
    rig.undoKey();
    EXPECT_EQ(rig.model.ParamStore.row(grp::Music), before.row(grp::Music));
    rig.expectBoxAgrees(grp::Music);
    EXPECT_EQ(rig.shown(freq), freqText);

    // Microphone 1 shown, SYNC: microphone 2 becomes a copy and the link cell is set.
    QTest::mouseClick(rig.w<TabButton>("FormMICATabBtn"), Qt::LeftButton);
    rig.focus->setFocus();
    ASSERT_NE(rig.model.ParamStore.row(grp::Mic1), rig.model.ParamStore.row(grp::Mic2));
    rig.ui().w.SameBtn->click();
    QApplication::processEvents();
    rig.drain();
    EXPECT_EQ(rig.model.ParamStore.at(grp::Mic1, 13), 1);
    // One step, which replaced the reset that had been taken back.
    EXPECT_EQ(rig.history().stack().count(), 1);

    const std::size_t from = rig.mark();
    rig.undoKey();
    // The link cell goes first (it sorts first), then microphone 2's own cells.
    const std::vector<ValueWrite> writes = rig.valueWrites(from);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), (ValueWrite{makeAddress(grp::Mic1, 13), 0}));
    EXPECT_EQ(rig.model.ParamStore.at(grp::Mic1, 13), 0);
    EXPECT_EQ(rig.model.ParamStore.row(grp::Mic2), before.row(grp::Mic2));
    EXPECT_EQ(rig.model.Selection.MicLinkState, 0);
    EXPECT_FALSE(rig.ui().w.SameBtn->isOn());
    for (int s = 0; s < GroupSize[grp::Mic2]; ++s) {
        if (s == 13)
            continue;  // microphone 2's copy of the link cell is the box's own
        EXPECT_EQ(rig.virtualBox.memory().value(grp::Mic2, s), before.at(grp::Mic2, s))
            << "slot " << s;
    }
}

TEST(EditHistoryTest, ADownloadOrAModeRecallStartsTheHistoryOver) {
    HistoryRig rig;
    const int freq = HistoryRig::bandCell(grp::Music, 0, 1);
    rig.edit(freq, rig.model.ParamStore.at(freq) == 100 ? 120 : 100);
    ASSERT_EQ(rig.history().stack().count(), 1);

    // A recall of memory mode 3: the box now holds that mode, which the program reads.
    rig.ui().link->sendParam(wire::AddrModeRecall, 2);
    QApplication::processEvents();
    for (int i = 0; i < 100 && !rig.online(); ++i)
        rig.advance(100);
    rig.settle();
    ASSERT_TRUE(rig.online());
    EXPECT_EQ(rig.history().stack().count(), 0);
    const std::size_t from = rig.mark();
    rig.undoKey();
    EXPECT_TRUE(rig.valueWrites(from).empty());

    // The same after linking again.
    rig.edit(freq, rig.model.ParamStore.at(freq) == 100 ? 120 : 100);
    rig.link->link().LinkBtnClick(LinkButton::UnLink);
    rig.settle();
    ASSERT_TRUE(rig.connect());
    EXPECT_EQ(rig.history().stack().count(), 0);
}

TEST(EditHistoryTest, LoadingAPresetStartsTheHistoryOverEvenOffline) {
    HistoryRig rig(false);
    QTemporaryDir dir;
    rig.controller->systemPage().presets().setFolder(dir.path());
    rig.messages->setQuestionSink([](const QString&, const QString&) { return true; });
    rig.w<QLineEdit>("FileEdit")->setText(QStringLiteral("Room A"));
    QTest::mouseClick(rig.w<QAbstractButton>("RzBmpButton120"), Qt::LeftButton);  // save

    const int freq = HistoryRig::bandCell(grp::Music, 0, 1);
    rig.edit(freq, rig.model.ParamStore.at(freq) == 100 ? 120 : 100);
    ASSERT_TRUE(rig.history().stack().canUndo());
    QTest::mouseClick(rig.w<QAbstractButton>("RzBmpButton119"), Qt::LeftButton);  // load
    QApplication::processEvents();
    EXPECT_FALSE(rig.history().stack().canUndo());
}

TEST(EditHistoryTest, TheHistoryKeepsTheLatestStepsOnly) {
    HistoryRig rig(false);  // offline: undo stores, as edits do
    const int freq = HistoryRig::bandCell(grp::Music, 0, 1);
    const int edits = EditHistory::kStepLimit + 5;
    for (int i = 1; i <= edits; ++i)
        rig.edit(freq, i);
    EXPECT_EQ(rig.history().stack().count(), EditHistory::kStepLimit);
    for (int i = 0; i < edits; ++i)
        rig.history().undo();
    // The five oldest steps fell off: the value is the one the fifth edit left.
    EXPECT_EQ(rig.model.ParamStore.at(freq), 5);
}

TEST(EditHistoryTest, TheHistoryKeysLeaveATextFieldItsOwnUndoWhileTheUserTypes) {
    HistoryRig rig;
    const int freq = HistoryRig::bandCell(grp::Music, 0, 1);
    const std::int32_t freq0 = rig.model.ParamStore.at(freq);
    rig.edit(freq, freq0 == 100 ? 120 : 100);
    rig.edit(freq, freq0 == 100 ? 140 : 80);
    auto* box = dynamic_cast<EditBox*>(rig.ui().registry.control(freq));
    ASSERT_NE(box, nullptr);

    struct Case {
        const char* what;
        QLineEdit* field;
        const char* typed;  // typed before Ctrl+Z; nothing: the field shows its value
        bool historyUndoes;
    };
    const Case cases[] = {
        {"value box while typing", box, "12", false},
        {"address field while typing", rig.w<QLineEdit>("IPstrEdit"), "1", false},
        {"value box showing its value", box, "", true},
        {"address field with nothing typed", rig.w<QLineEdit>("IPstrEdit"), "", true},
    };
    for (const Case& c : cases) {
        const int index = rig.history().stack().index();
        QTest::mouseClick(c.field, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), c.field) << c.what;
        if (*c.typed != 0) {
            c.field->end(false);
            QTest::keyClicks(c.field, c.typed);
        }
        rig.undoKey();
        EXPECT_EQ(rig.history().stack().index(), c.historyUndoes ? index - 1 : index) << c.what;
        rig.focus->setFocus();
        rig.settle();
    }
}

}  // namespace
}  // namespace cantovox::test
