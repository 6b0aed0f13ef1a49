// The EQ graph in the program: markers dragged with the mouse write through the controls that
// show the values, and the box receives exactly what changed; Q by the right button; the
// locked output page; the maximum-volume handles; Timer1 following edits made elsewhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "app_fixture.h"
#include "eq/graph_render.h"
#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/eq_graph_widget.h"
#include "ui/graph_interaction.h"
#include "ui/page_handlers.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/image_marker.h"
#include "ui/widgets/track_bar.h"

namespace cantovox::test {
namespace {

// Sends the event synchronously, so the widget's handlers have run when this returns. `button` is
// the button whose state changed, and `buttons` is the held set after the event. Moves therefore
// pass NoButton with the held button, and releases pass NoButton as the held set.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Finds the window's graph widget and its interaction object, then fixes the plot to the 883 x 268
// designed size. The pixel-to-value arithmetic in the tests (GraphX, GraphY, GraphFrequencyAt) is
// checked against that size.
struct GraphRig : AppFixture {
    GraphRig() {
        graph = window->findChild<EqGraphWidget*>();
        interaction = window->findChild<GraphInteraction*>();
        // The designed plot: 883 x 268.
        const QMargins m = EqGraphWidget::kPlotMargins;
        // The widget gets the plot size plus the plot margins, so that `plot()` itself comes out
        // at exactly 883 x 268, as the first test asserts.
        graph->setFixedSize(883 + m.left() + m.right(), 268 + m.top() + m.bottom());
        window->resize(1500, 900);
        QApplication::processEvents();
        // EXPECT rather than ASSERT because this is a constructor: a failed connect is reported,
        // but the rig is still built.
        EXPECT_TRUE(connect());
        settle();
    }

    // Address of field `k` of band `band` on page `group`. As the tests use it, k 0 is the band
    // type, 1 the frequency, 2 the gain and 3 the Q.
    int address(int group, int band, int k) { return makeAddress(group, BandSlot(group, band, k)); }
    // A user's value through the control registered at `addr`, then Timer1 catches up.
    void userValue(int addr, double raw) {
        // Timer1Timer is called by hand because the timer only runs after input on the window.
        // Without this call the graph would not redraw the changed band before the next check.
        SetControlValue(ui(), ui().registry.control(addr), kStepSet, ValueOrigin::User, raw);
        settle();
        interaction->Timer1Timer();
    }
    // A left-button drag of `m` by (dx, dy), pressed at its centre.
    void drag(QWidget* m, int dx, int dy) {
        // Markers stand at their point minus 7 pixels, so (7, 7) is the marker's own point. The
        // move carries LeftButton in `buttons`, as a real drag does.
        const QPoint c(7, 7);
        mouse(m, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
        mouse(m, QEvent::MouseMove, c + QPoint(dx, dy), Qt::NoButton, Qt::LeftButton);
        mouse(m, QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::NoButton);
        // Lets the queued writes reach the box, so that `valueWrites` sees everything the drag
        // sent.
        settle();
    }
    // Scale that GraphX, GraphY and GraphFrequencyAt use to turn frequency and gain into plot
    // pixels.
    const GraphMetrics& metrics() { return graph->graph().metrics(); }

    EqGraphWidget* graph = nullptr;
    GraphInteraction* interaction = nullptr;
};

TEST(EqGraphTest, TheWindowDrawsTheShownPageWithItsMarkers) {
    GraphRig rig;
    ASSERT_NE(rig.graph, nullptr);
    ASSERT_EQ(rig.graph->plot()->size(), QSize(883, 268));
    EXPECT_EQ(rig.ui().graph, rig.graph);
    // Orange curve on an editable page; the locked output page in automatic mode draws it grey
    // (see the last-but-two test).
    EXPECT_EQ(rig.graph->graph().CurveColour, QColor(255, 102, 0));
    // Music: bands 1 to 15 and both crossovers.
    for (int i = 0; i < kMarkerCount; ++i)
        EXPECT_EQ(rig.graph->marker(i)->isVisible(), i <= 14 || i >= 20) << i;
    // Band 5's marker is centred on its point: the pixel of its frequency and gain, less half the
    // marker, rounded.
    const GraphBand& b = rig.graph->graph().bands()[4];
    EXPECT_EQ(rig.graph->marker(4)->pos(),
              QPoint(roundPixel(GraphX(rig.metrics(), b.frequency) - 7),
                     roundPixel(GraphY(rig.metrics(), b.gain) - 7)));
    // The plot shows what the graph drew, grid edges included.
    const QImage shot = rig.graph->plot()->grab().toImage();
    const QImage& picture = rig.graph->graph().renderer().picture();
    // Rows 0 and 267 are the top and bottom edges of the 268-pixel plot, and both carry the grid
    // colour.
    EXPECT_EQ(QColor(picture.pixel(400, 0)), QColor(210, 210, 210));
    EXPECT_EQ(QColor(picture.pixel(400, 267)), QColor(210, 210, 210));
    // The widget's grab matches the renderer's picture at a point near the bottom edge, so the
    // picture is shown uncropped.
    EXPECT_EQ(shot.pixel(200, 266), picture.pixel(200, 266));
    // The axis labels stand beside and under the plot.
    auto* label = rig.graph->findChild<QLabel*>(QStringLiteral("EQLabelX16"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("1KHz"));
    // The microphone page: 20 bands and crossovers; the hint EQ: five bands, no crossovers.
    rig.controller->FormMusTabBtnClick(2);
    for (int i = 0; i < kMarkerCount; ++i)
        EXPECT_TRUE(rig.graph->marker(i)->isVisible()) << i;
    rig.controller->FormMusTabBtnClick(9);
    for (int i = 0; i < kMarkerCount; ++i)
        EXPECT_EQ(rig.graph->marker(i)->isVisible(), i <= 4) << i;
}

TEST(EqGraphTest, TenPixelsUpRaisesTheGainAndSendsOnlyTheGain) {
    GraphRig rig;
    const int gain = rig.address(0, 0, 2);
    // Raw gain runs at 5 per dB with 0 at -24 dB: 100 is -4 dB, 105 is -3 dB and 120 is 0 dB.
    rig.userValue(gain, 100);  // -4 dB
    rig.userValue(rig.address(0, 0, 1), ParseValueText(2, 1000));
    QWidget* ep1 = rig.graph->marker(0);
    ASSERT_EQ(ep1->y(), roundPixel(GraphY(rig.metrics(), -4) - 7));
    const std::size_t from = rig.mark();
    rig.drag(ep1, 0, -10);
    const auto writes = rig.valueWrites(from);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].address, gain);
    // The 36 dB span runs from -24 to +12 over 267 pixels, so 10 pixels is 10 x 36 / 267 ≈ 1.35
    // dB, or about 6.7 raw steps. The tolerance absorbs rounding to whole steps.
    EXPECT_NEAR((writes[0].value - 100) / 5.0, 1.35, 0.11);  // 10 x 36 / 267 dB
    EXPECT_EQ(rig.model.PageImage.at(gain), writes[0].value);
    // The gain edit box shows it like a typed value.
    auto* edit = dynamic_cast<EditBox*>(rig.ui().registry.control(gain));
    // Format kind 3 is the gain format; the edit box must show the dragged value exactly as it
    // would show a typed one.
    EXPECT_EQ(edit->text().toStdString(), FormatValue(rig.model, 3, writes[0].value, gain));
    // The marker follows the pointer exactly 10 pixels up, so the value and the marker agree.
    EXPECT_EQ(ep1->y(), roundPixel(GraphY(rig.metrics(), -4) - 7) - 10);
}

TEST(EqGraphTest, DragsStopAtTheEndsOfTheirRanges) {
    GraphRig rig;
    rig.userValue(rig.address(0, 0, 2), 120);
    QWidget* ep1 = rig.graph->marker(0);
    std::size_t from = rig.mark();
    // Only the frequency changes, clamped at 20600 Hz, and the marker is placed at that clamped
    // frequency, not at the pointer.
    rig.drag(ep1, 3000, 0);  // past the right end
    auto writes = rig.valueWrites(from);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].address, rig.address(0, 0, 1));
    EXPECT_EQ(writes[0].value, ParseValueText(2, 20600));
    EXPECT_EQ(ep1->x(), roundPixel(GraphX(rig.metrics(), 20600) - 7));

    from = rig.mark();
    // Clamped at raw 0, the -24 dB bottom of the gain range.
    rig.drag(ep1, 0, 2000);  // below the bottom: -24 dB
    writes = rig.valueWrites(from);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].value, 0);

    // The dynamic EQ stops at -12 dB, and its marker with it.
    rig.controller->FormMusTabBtnClick(1);
    QWidget* deq1 = rig.graph->marker(0);
    ASSERT_TRUE(deq1->isVisible());
    from = rig.mark();
    rig.drag(deq1, 0, 2000);
    writes = rig.valueWrites(from);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().address, rig.address(1, 0, 2));
    EXPECT_EQ(writes.back().value, ParseValueText(3, -12));
    EXPECT_EQ(deq1->y(), roundPixel(GraphY(rig.metrics(), -12) - 7));
}

TEST(EqGraphTest, CrossoverMarkersMoveSidewaysAndThePassLabelFreezesTheMusicPage) {
    GraphRig rig;
    const auto filters = filterSlotsOf(0);
    rig.userValue(makeAddress(0, filters->hpFreq), 40);
    // The raw write alone does not move the markers, so the graph is redrawn before the start
    // position is taken.
    rig.graph->drawEqGraph(kAllBands, 0);
    QWidget* hpf = rig.graph->marker(kHighPassMarker);
    const QPoint start = hpf->pos();
    std::size_t from = rig.mark();
    rig.drag(hpf, 30, 40);
    EXPECT_EQ(hpf->y(), start.y());
    // Crossover markers ignore vertical movement: y stays fixed and x follows the pointer.
    EXPECT_EQ(hpf->x(), start.x() + 30);
    auto writes = rig.valueWrites(from);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].address, makeAddress(0, filters->hpFreq));
    // The stored frequency is the one under the marker's new centre (x + 7), rounded to whole
    // hertz.
    EXPECT_EQ(writes[0].value,
              ParseValueText(2, std::nearbyint(GraphFrequencyAt(rig.metrics(), hpf->x() + 7))));
    EXPECT_TRUE(rig.graph->valueLabel()->text().startsWith(QStringLiteral("HPF:")));

    // EQ pass on: nothing on the music page moves.
    if (rig.ui().model.PageImage.at(0, eqPassSlot(0)) == 0)
        MusEQAllpassBtnClick(rig.ui());
    rig.settle();
    ASSERT_FALSE(rig.ui().w.EQPassLabel->isHidden());
    from = rig.mark();
    for (int i : {0, 3, kHighPassMarker, kLowPassMarker}) {
        QWidget* m = rig.graph->marker(i);
        const QPoint at = m->pos();
        rig.drag(m, 25, -25);
        EXPECT_EQ(m->pos(), at) << i;
    }
    EXPECT_TRUE(rig.valueWrites(from).empty());
}

TEST(EqGraphTest, RightPressStepsQOnlyAfterRealMovementAndEndsOnTheFrequencyBox) {
    GraphRig rig;
    const int q = rig.address(0, 1, 3);
    // Type 1 makes band 2 peaking, so Q applies to it; Q starts at raw 50.
    rig.userValue(rig.address(0, 1, 0), 1);  // peaking
    rig.userValue(q, 50);
    QWidget* ep2 = rig.graph->marker(1);
    const QPoint c(7, 7);
    // A right press both moves the value entry's focus to the Q box and enters Q adjust mode.
    mouse(ep2, QEvent::MouseButtonPress, c, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(rig.ui().state.CurrentEdit, rig.ui().registry.control(q));
    EXPECT_TRUE(rig.interaction->state().QAdjustMode);
    std::size_t from = rig.mark();
    // Less than three pixels: no step (the press counts where it happened on the plot).
    mouse(ep2, QEvent::MouseMove, c + QPoint(2, 1), Qt::NoButton, Qt::RightButton);
    rig.settle();
    EXPECT_TRUE(rig.valueWrites(from).empty());
    // Then one step per three pixels, each way (the queue may merge what the box gets).
    const std::pair<int, int> steps[] = {{3, 51}, {6, 52}, {3, 51}};
    for (auto [x, value] : steps) {
        mouse(ep2, QEvent::MouseMove, c + QPoint(x, 0), Qt::NoButton, Qt::RightButton);
        // The program's copy changes on every move. The box's writes pass through a queue that may
        // merge them, so only the first and last writes are checked below.
        EXPECT_EQ(rig.model.PageImage.at(q), value) << x;
    }
    rig.settle();
    const auto writes = rig.valueWrites(from);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), (ValueWrite{q, 51}));
    EXPECT_EQ(writes.back(), (ValueWrite{q, 51}));
    mouse(ep2, QEvent::MouseButtonRelease, c + QPoint(3, 0), Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(rig.interaction->state().QAdjustMode);
    // The release leaves Q mode and puts the focus on the band's frequency box (field 1).
    EXPECT_EQ(rig.ui().state.CurrentEdit, rig.ui().registry.control(rig.address(0, 1, 1)));

    // A band-number label selects its band's frequency box too.
    const auto names = bandControls(0, 4);
    // bandControls(0, 4) names band 5's controls on the music page.
    auto* label = rig.ui().find<CaptionLabel>(QString::fromStdString(names->pointLabel));
    ASSERT_NE(label, nullptr);
    emit label->clicked();
    EXPECT_EQ(rig.ui().state.CurrentEdit, rig.ui().registry.control(rig.address(0, 4, 1)));
}

TEST(EqGraphTest, TheOutputPageInAutomaticModeTakesNoPressOrDrag) {
    GraphRig rig;
    // Tab 5 is the output page. In automatic mode it reports ManualMode 0 and draws the curve
    // grey.
    rig.controller->FormMusTabBtnClick(5);
    AutoModeBtnClick(rig.ui(), rig.ui().w.AutoModeBtn);
    rig.settle();
    ASSERT_EQ(rig.model.Selection.ManualMode, 0);
    EXPECT_EQ(rig.graph->graph().CurveColour, QColor(172, 172, 172));
    EditBox* before = rig.ui().state.CurrentEdit;
    const std::size_t from = rig.mark();
    for (int i : {0, 2, kLowPassMarker}) {
        QWidget* m = rig.graph->marker(i);
        const QPoint at = m->pos();
        rig.drag(m, 40, -30);
        // The right-button sequence would move the focus to a Q box on an editable page; here the
        // focus must stay where it was.
        mouse(m, QEvent::MouseButtonPress, {7, 7}, Qt::RightButton, Qt::RightButton);
        mouse(m, QEvent::MouseMove, {30, 7}, Qt::NoButton, Qt::RightButton);
        mouse(m, QEvent::MouseButtonRelease, {30, 7}, Qt::RightButton, Qt::NoButton);
        EXPECT_EQ(m->pos(), at) << i;
    }
    rig.settle();
    EXPECT_TRUE(rig.valueWrites(from).empty());
    EXPECT_EQ(rig.ui().state.CurrentEdit, before);
}

TEST(EqGraphTest, AVolumeHandleDraggedToTheFarRightSetsItsBarTo84) {
    GraphRig rig;
    auto* handle = rig.ui().find<ImageMarker>(QStringLiteral("MusMaxImage"));
    auto* bar = rig.ui().find<TrackBar>(QStringLiteral("SysMusMaxVolBar"));
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(bar, nullptr);
    // Three moves to x 600 go well past the bar's end, and the bar position stops at its maximum
    // of 84.
    mouse(handle, QEvent::MouseButtonPress, {5, 4}, Qt::LeftButton, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        mouse(handle, QEvent::MouseMove, {600, 4}, Qt::NoButton, Qt::LeftButton);
    mouse(handle, QEvent::MouseButtonRelease, {600, 4}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bar->position(), 84);
    EXPECT_FALSE(rig.interaction->dragging());
    rig.settle();
    // Slot 4 of the system volumes receives the bar's value once settled.
    EXPECT_EQ(rig.model.PageImage.at(makeAddress(grp::SystemVolumes, 4)), 84);
}

TEST(EqGraphTest, Timer1RedrawsTheBandOfAnEditMadeElsewhereThenRests) {
    GraphRig rig;
    QApplication::processEvents();
    EXPECT_FALSE(rig.interaction->timer1().isActive());  // idle: no ticks
    const int gain = rig.address(0, 6, 2);
    // No settle and no userValue here: the single Timer1Timer call alone must redraw band 7.
    SetControlValue(rig.ui(), rig.ui().registry.control(gain), kStepSet, ValueOrigin::User,
                    105);  // -3 dB
    rig.interaction->Timer1Timer();
    EXPECT_TRUE(rig.graph->valueLabel()->isVisible());
    const GraphBand& b = rig.graph->graph().bands()[6];
    EXPECT_EQ(rig.graph->valueLabel()->text(),
              QStringLiteral("-3.0dB\nQ:%1\n%2Hz")
                  .arg(QString::fromStdString(formatFixed(b.Q, 2)),
                       QString::fromStdString(formatFixed(b.frequency, 2))));
    // A cut: the label stands above its marker.
    QWidget* m = rig.graph->marker(6);
    // For a cut (negative gain), the value label's bottom edge sits one pixel above the marker's
    // top.
    EXPECT_EQ(rig.graph->valueLabel()->y() + rig.graph->valueLabel()->height() + 1, m->y());
    EXPECT_EQ(m->y(), roundPixel(GraphY(rig.metrics(), -3) - 7));
    EXPECT_FALSE(rig.interaction->timer1().isActive());
    // Input on the window wakes it; with nothing to redraw it stops after one step.
    mouse(rig.graph->plot(), QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(rig.interaction->timer1().isActive());
    rig.interaction->Timer1Timer();
    EXPECT_FALSE(rig.interaction->timer1().isActive());
}

}  // namespace
}  // namespace cantovox::test
