// The EQ graph: a full redraw of the 883 x 268 plot with 22 entries, a one-band redraw as a
// drag makes it, the spline alone, and a real drag in the window: mouse events on a marker
// to frames leaving for the box over the real device link (acknowledged at once, or every
// fourth move so the write queue coalesces).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "bench_app.h"
#include "eq/eq_graph.h"
#include "link/device_link.h"
#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/value_codec.h"
#include "ui/control_binding.h"
#include "ui/device_link_host.h"
#include "ui/eq_graph_widget.h"
#include "ui/graph_interaction.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/page_handlers.h"
#include "ui/value_entry.h"

namespace {

using namespace cantovox;

// The microphone page: 20 bands of every type and both crossovers (24 dB Butterworth).
ParamTable microphonePage() {
    ParamTable image;
    for (int b = 0; b < 20; ++b) {
        image.set(2, BandSlot(2, b, 0), b % 4);
        image.set(2, BandSlot(2, b, 1), 10 + 17 * b);
        image.set(2, BandSlot(2, b, 2), 60 + 6 * b);
        image.set(2, BandSlot(2, b, 3), 20 + b);
        image.set(2, BandSlot(2, b, 4), 10 + b);
    }
    const auto filters = filterSlotsOf(2);
    image.set(2, filters->hpType, 8);
    image.set(2, filters->hpFreq, 40);
    image.set(2, filters->lpType, 11);
    image.set(2, filters->lpFreq, 300);
    return image;
}

void BM_GraphFullRedraw(benchmark::State& state) {
    ensureWidgetApp();
    EqGraph graph({883, 268});
    graph.CurveColour = QColor(255, 102, 0);
    const ParamTable image = microphonePage();
    for (auto _ : state) {
        graph.draw(kAllBands, 2, image);
        benchmark::DoNotOptimize(graph.renderer().picture().constBits());
    }
}
BENCHMARK(BM_GraphFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_GraphOneBandRedraw(benchmark::State& state) {
    ensureWidgetApp();
    EqGraph graph({883, 268});
    graph.CurveColour = QColor(255, 102, 0);
    ParamTable image = microphonePage();
    graph.draw(kAllBands, 2, image);
    int gain = 100;
    for (auto _ : state) {
        gain = gain == 100 ? 130 : 100;  // the band really changes each time
        image.set(2, BandSlot(2, 5, 2), gain);
        graph.draw(5, 2, image, true);
        benchmark::DoNotOptimize(graph.renderer().picture().constBits());
    }
}
BENCHMARK(BM_GraphOneBandRedraw)->Unit(benchmark::kMicrosecond);

// The parts of a redraw: the grid restored, the 22 responses, the spline.
void BM_GraphRestoreBackground(benchmark::State& state) {
    ensureWidgetApp();
    GraphRenderer r({883, 268});
    for (auto _ : state) {
        r.BuildGraphBackground(GraphRenderer::kRestore);
        benchmark::DoNotOptimize(r.picture().constBits());
    }
}
BENCHMARK(BM_GraphRestoreBackground)->Unit(benchmark::kMicrosecond);

void BM_GraphSpline(benchmark::State& state) {
    ensureWidgetApp();
    EqGraph graph({883, 268});
    graph.CurveColour = QColor(255, 102, 0);
    graph.draw(kAllBands, 2, microphonePage());
    GraphRenderer& r = graph.renderer();
    for (auto _ : state) {
        r.redrawCurve(graph.CurveColour);
        benchmark::DoNotOptimize(r.picture().constBits());
    }
}
BENCHMARK(BM_GraphSpline)->Unit(benchmark::kMicrosecond);

class CountingTransport : public Transport {
  public:
    LinkKind kind() const override { return LinkKind::Tcp; }
    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool writeFrame(std::span<const std::uint8_t>) override {
        ++frames;
        return true;
    }
    long frames = 0;
};

void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// range(0): acknowledge after every n-th move (1: at once; 4: the queue merges).
void BM_GraphRealDrag(benchmark::State& state) {
    ensureWidgetApp();
    ModelContext model;
    CountingTransport tcp;
    DeviceLink link{model, TransportSet{nullptr, nullptr, &tcp}};
    link.context().linkKind = LinkKind::Tcp;
    link.context().LinkState = kLinkOnline;
    link.context().LinkReady = 1;
    MessageCentre messages;
    messages.setSink([](const QString&, const QString&) {});
    DeviceLinkHost host{link};
    MainWindow window(model, host);
    UiContext& ui = window.ui();
    ui.messages = &messages;
    ValueEntry entry(ui);
    EqGraphWidget* graph = installEqGraph(ui, window.graphArea(), entry);
    const QMargins m = EqGraphWidget::kPlotMargins;
    graph->setFixedSize(883 + m.left() + m.right(), 268 + m.top() + m.bottom());
    window.resize(1500, 900);
    window.show();
    BuildControlRegistry(ui);
    BuildControlRegistry(ui);
    SelectTab(ui, tab::Music);
    RefreshControls(ui, kAllGroups);
    ui.state.windowShown = true;
    QApplication::processEvents();
    graph->drawEqGraph(kAllBands, 0);

    QWidget* marker = graph->marker(3);
    const std::uint8_t ack[] = {wire::AckStart, wire::AckBB};
    const int ackEvery = static_cast<int>(state.range(0));
    const QPoint c(7, 7);
    mouse(marker, QEvent::MouseButtonPress, c, Qt::LeftButton);
    long moves = 0;
    const long framesBefore = tcp.frames;
    int step = 2;
    for (auto _ : state) {
        // Two pixels up and to the side, back and forth over a band of the plot.
        if (marker->y() < 20 || marker->y() > 240)
            step = -step;
        mouse(marker, QEvent::MouseMove, c + QPoint(step, -step), Qt::LeftButton);
        if (++moves % ackEvery == 0) {
            link.bytesReceived(LinkKind::Tcp, ack);
            link.tick(LinkTimer::Hold);
        }
    }
    mouse(marker, QEvent::MouseButtonRelease, c, Qt::NoButton);
    state.counters["frames_per_move"] =
        static_cast<double>(tcp.frames - framesBefore) / static_cast<double>(moves);
}
BENCHMARK(BM_GraphRealDrag)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
