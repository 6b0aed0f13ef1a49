/*
 * Builds the EQ graph out of plain widgets: a white outer widget, the plot child that copies the
 * renderer's picture, kMarkerCount marker children and the value label on the plot, and axis
 * labels around it. Presses, moves and releases on the markers, plus moves and releases on the
 * plot and releases on the label, are passed to one shared GraphInteraction; until setInteraction
 * gives them one, these events do nothing. A resize rebuilds the background at the new plot size
 * and redraws. drawEqGraph lets EqGraph compute the curve and marker states, then moves and shows
 * the widgets to match. installEqGraph wires all of this and registers the widget as ui.graph,
 * which the destructor clears again.
 */
#include "ui/eq_graph_widget.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include "model/catalogue.h"
#include "ui/graph_binding.h"
#include "ui/graph_interaction.h"

namespace cantovox {

// --- GraphMarker -------------------------------------------------------------------------

GraphMarker::GraphMarker(int index, QWidget* parent) : QWidget(parent), index_(index) {
    // Index 0 becomes "EP1" and index 19 becomes "EP20"; the two special indices get their own
    // names instead.
    setObjectName(index == kHighPassMarker  ? QStringLiteral("HPF")
                  : index == kLowPassMarker ? QStringLiteral("LPF")
                                            : QStringLiteral("EP%1").arg(index + 1));
    setFixedSize(kMarkerSize, kMarkerSize);
    setAttribute(Qt::WA_TranslucentBackground);
    setProperty("tag", index);
    // Stays hidden until a draw of all bands finds the marker visible.
    hide();
}

void GraphMarker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted at the widget's own origin; where the marker stands on the plot comes from move() in
    // drawEqGraph.
    PaintGraphMarker(p, {0, 0}, index_);
}

void GraphMarker::mousePressEvent(QMouseEvent* event) {
    // Press and release pass the button that changed, while move passes every button held; all
    // positions are in the marker's own coordinates.
    if (interaction != nullptr)
        interaction->EP1MouseDown(this, event->button(), event->position().toPoint());
    // Accepted even without an interaction, so the press does not fall through to the plot
    // underneath.
    event->accept();
}

void GraphMarker::mouseMoveEvent(QMouseEvent* event) {
    if (interaction != nullptr)
        interaction->EP1MouseMove(this, event->buttons(), event->position().toPoint());
    event->accept();
}

void GraphMarker::mouseReleaseEvent(QMouseEvent* event) {
    if (interaction != nullptr)
        interaction->EP1MouseUp(this, event->button(), event->position().toPoint());
    event->accept();
}

// --- GraphPlot ---------------------------------------------------------------------------

GraphPlot::GraphPlot(EqGraph& graph, QWidget* parent) : QWidget(parent), graph_(graph) {
    setObjectName(QStringLiteral("Image1"));
    // The paint event copies the picture over the whole dirty rectangle, so Qt need not erase it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphPlot::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // Source and target rectangles are the same because the picture is built at the plot's own
    // size in rebuildForSize.
    p.drawImage(r, graph_.renderer().picture(), r);
}

void GraphPlot::mouseMoveEvent(QMouseEvent* event) {
    // GraphPlot has no press handler; only moves and releases on the plot reach the interaction.
    if (interaction != nullptr)
        interaction->Image1MouseMove(event->buttons(), event->position().toPoint());
}

void GraphPlot::mouseReleaseEvent(QMouseEvent* event) {
    if (interaction != nullptr)
        interaction->Image1MouseUp(event->button(), event->position().toPoint());
}

// --- GraphValueLabel ---------------------------------------------------------------------

GraphValueLabel::GraphValueLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("EQlabel"));
    setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPixelSize(13);
    f.setBold(true);
    f.setStretch(QFont::SemiCondensed);
    setFont(f);
    setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;}")
                      .arg(graph_colour::kValueLabel.name()));
    hide();
}

void GraphValueLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (interaction != nullptr)
        interaction->EQlabelMouseUp();
    // The base handler still runs, so the label's own release handling is kept.
    QLabel::mouseReleaseEvent(event);
}

// --- EqGraphWidget -----------------------------------------------------------------------

EqGraphWidget::EqGraphWidget(UiContext& ui, QWidget* parent) : QWidget(parent), ui_(ui) {
    setObjectName(QStringLiteral("EqGraph"));
    // The plot gets at least 300 by 120 pixels once the margins for the axis labels are taken off.
    setMinimumSize(kPlotMargins.left() + kPlotMargins.right() + 300,
                   kPlotMargins.top() + kPlotMargins.bottom() + 120);
    plot_ = new GraphPlot(graph_, this);
    // Markers are children of the plot, so their positions share the plot's coordinates with
    // MarkerState::topLeft.
    for (int i = 0; i < kMarkerCount; ++i)
        markers_[static_cast<std::size_t>(i)] = new GraphMarker(i, plot_);
    // Created after the markers, so it stacks above them; showValueLabel raises it again anyway.
    label_ = new GraphValueLabel(plot_);
    // placeAxisLabels pairs these labels with a fresh GraphAxisLabels list by index, so that list
    // must keep this order.
    for (const AxisLabel& a : GraphAxisLabels(graph_.metrics())) {
        auto* l = new QLabel(a.text, this);
        l->setObjectName(a.name);
        l->setAlignment(a.rightAligned ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;}")
                             .arg(graph_colour::kAxisText.name()));
        // Clicks pass through the axis labels to whatever lies under them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        axisLabels_.push_back(l);
    }
}

EqGraphWidget::~EqGraphWidget() {
    // Cleared only if ui.graph still points here, so another graph registered later is left alone.
    if (ui_.graph == this)
        ui_.graph = nullptr;
}

// The interaction is not owned here; installEqGraph parents it to this widget.
void EqGraphWidget::setInteraction(GraphInteraction* interaction) {
    interaction_ = interaction;
    plot_->interaction = interaction;
    label_->interaction = interaction;
    for (GraphMarker* m : markers_)
        m->interaction = interaction;
}

void EqGraphWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // White fills the margins around the plot, where the axis labels stand.
    p.fillRect(rect(), Qt::white);
}

void EqGraphWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuildForSize();
}

void EqGraphWidget::rebuildForSize() {
    const QRect plotRect = rect().marginsRemoved(kPlotMargins);
    // While the widget is still tiny, for example 0 x 0 before the first layout, nothing is
    // rebuilt and the plot keeps its old geometry.
    if (plotRect.width() < 2 || plotRect.height() < 2)
        return;
    plot_->setGeometry(plotRect);
    // The background must be rebuilt at the new size before anything is drawn on it.
    graph_.renderer().BuildGraphBackground(GraphRenderer::kRebuild, plotRect.size());
    placeAxisLabels();
    const int group = ui_.currentPageGroup();
    // All bands first, which places the markers and hides the label, then the selected band, which
    // brings the label back; the reverse order would leave it hidden.
    drawEqGraph(kAllBands, group);
    drawEqGraph(graph_binding::selectedBand(ui_), group);
}

void EqGraphWidget::placeAxisLabels() {
    const std::vector<AxisLabel> labels = GraphAxisLabels(graph_.metrics());
    const QPoint origin = plot_->pos();
    // Bounded by both lists, so a length mismatch only leaves extra labels unplaced.
    for (std::size_t i = 0; i < labels.size() && i < axisLabels_.size(); ++i) {
        axisLabels_[i]->setGeometry(labels[i].rect.translated(origin));
        // Labels beyond +12 dB would stand over the plot's top edge: they are not shown.
        axisLabels_[i]->setVisible(axisLabels_[i]->y() + axisLabels_[i]->height() / 2 >=
                                   origin.y());
    }
}

void EqGraphWidget::drawEqGraph(int band, int pageGroup) {
    // No drawing while the model is refreshing; the call is simply dropped.
    if (ui_.model.Refreshing)
        return;
    // During a drag, markers are not moved from here, so the computed positions do not snap the
    // dragged one about.
    const bool dragging = interaction_ != nullptr && interaction_->dragging();
    // When EqGraph reports nothing drawn, markers, label and plot are left untouched.
    if (!graph_.draw(band, pageGroup, ui_.model.PageImage, dragging))
        return;
    for (int i = 0; i < kMarkerCount; ++i) {
        GraphMarker* m = markers_[static_cast<std::size_t>(i)];
        const MarkerState& s = graph_.markers()[static_cast<std::size_t>(i)];
        // Moved only when the position really differs, which avoids needless move events.
        if (!dragging && m->pos() != s.topLeft)
            m->move(s.topLeft);
        // Visibility changes only on a draw of all bands; a single-band draw leaves the marker set
        // as it is.
        if (band == kAllBands && m->isVisibleTo(plot_) != s.visible)
            m->setVisible(s.visible);
    }
    // A draw of all bands hides the label; a single-band draw shows it when EqGraph says it is
    // visible.
    if (band == kAllBands)
        label_->hide();
    else
        showValueLabel();
    plot_->update();
}

void EqGraphWidget::showValueLabel() {
    const ValueLabelState& s = graph_.valueLabel();
    // When the state says hidden, the label is left as it was, not hidden here.
    if (!s.visible)
        return;
    label_->setText(s.text);
    label_->adjustSize();
    const GraphMarker* m = markers_[static_cast<std::size_t>(s.marker)];
    // Centred over the marker: a marker at x 100 and width 14 with a label 40 wide gives 100 + 7 -
    // 20 = 87.
    const int left = m->x() + m->width() / 2 - label_->width() / 2;
    // Below the marker, the label starts at its bottom edge; above it, the label ends one pixel
    // over its top edge.
    const int top = s.below ? m->y() + m->height() : m->y() - label_->height() - 1;
    if (label_->pos() != QPoint(left, top))
        label_->move(left, top);
    label_->show();
    // Raised so that no marker covers the label.
    label_->raise();
}

void EqGraphWidget::setCurveColour(const QColor& colour) {
    // The same colour again costs nothing.
    if (graph_.CurveColour == colour)
        return;
    graph_.CurveColour = colour;
    // The kept curve in its new colour.
    GraphRenderer& r = graph_.renderer();
    // The kept background is restored, the optional hook paints under the curve, then only the
    // curve is drawn again in the new colour.
    r.BuildGraphBackground(GraphRenderer::kRestore);
    if (graph_.paintUnderCurve)
        graph_.paintUnderCurve(r.picture());
    r.redrawCurve(colour);
    plot_->update();
}

EqGraphWidget* installEqGraph(UiContext& ui, QWidget* graphArea, ValueEntry& entry) {
    // Without a graph area nothing is built and ui.graph is left unchanged.
    if (graphArea == nullptr)
        return nullptr;
    auto* widget = new EqGraphWidget(ui, graphArea);
    // Parented to the widget, so the interaction is deleted with it.
    auto* interaction = new GraphInteraction(ui, *widget, entry, widget);
    widget->setInteraction(interaction);
    // A grid layout sizes the graph in cell 0,0; without one the graph takes the area's present
    // rectangle once and does not follow later resizes.
    if (auto* grid = qobject_cast<QGridLayout*>(graphArea->layout()))
        grid->addWidget(widget, 0, 0);
    else
        widget->setGeometry(graphArea->rect());
    // The "EQ PASS" label stands over the plot.
    if (auto* pass = graphArea->findChild<QWidget*>(
            QString::fromLatin1(kEqPassLabel.data(), kEqPassLabel.size())))
        pass->raise();
    // The interaction watches the top-level window that holds the graph area.
    interaction->watchWindow(graphArea->window());
    // The maximum-volume handles of the system page take the mouse.
    for (const char* name : {"MusMaxImage", "MicMaxImage", "EffMaxImage"}) {
        // Handles that are not found are skipped; those found receive mouse events again.
        if (QWidget* handle = ui.find<QWidget>(QLatin1String(name)))
            handle->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    ui.graph = widget;
    widget->show();
    return widget;
}

}  // namespace cantovox
