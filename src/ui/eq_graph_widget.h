#pragma once
// The EQ graph under the pages: the plot Image1 with the summed response curve, the 22
// markers EP1 ... EP20, HPF and LPF (PointImages), the value label EQlabel and the axis
// labels around the plot. It draws what EqGraph computes and hands the mouse to
// GraphInteraction. It is the window's GraphView.

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "eq/eq_graph.h"
#include "ui/ui_context.h"

namespace cantovox {

class GraphInteraction;
class ValueEntry;

// One marker: 14 x 14, transparent around its picture; its tag is its index.
class GraphMarker : public QWidget {
    Q_OBJECT
  public:
    GraphMarker(int index, QWidget* parent);
    int index() const { return index_; }
    GraphInteraction* interaction = nullptr;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int index_;
};

// Image1: the plot picture.
class GraphPlot : public QWidget {
    Q_OBJECT
  public:
    GraphPlot(EqGraph& graph, QWidget* parent);
    GraphInteraction* interaction = nullptr;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    EqGraph& graph_;
};

// EQlabel: the values of the band last touched.
class GraphValueLabel : public QLabel {
    Q_OBJECT
  public:
    explicit GraphValueLabel(QWidget* parent);
    GraphInteraction* interaction = nullptr;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class EqGraphWidget : public QWidget, public GraphView {
    Q_OBJECT
  public:
    // Space around the plot for the axis labels.
    static constexpr QMargins kPlotMargins = kGraphPlotMargins;

    EqGraphWidget(UiContext& ui, QWidget* parent = nullptr);
    ~EqGraphWidget() override;

    // --- GraphView ---
    void drawEqGraph(int band, int pageGroup) override;
    void setCurveColour(const QColor& colour) override;

    EqGraph& graph() { return graph_; }
    GraphPlot* plot() const { return plot_; }
    GraphMarker* marker(int i) const { return markers_.at(static_cast<std::size_t>(i)); }
    const std::array<GraphMarker*, kMarkerCount>& PointImages() const { return markers_; }
    QLabel* valueLabel() const { return label_; }
    void setInteraction(GraphInteraction* interaction);

    // BuildGraphBackground(1) for the plot's present size, the axis labels moved, then every
    // band and the selected band drawn again (the value label comes back).
    void rebuildForSize();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeAxisLabels();
    void showValueLabel();

    UiContext& ui_;
    EqGraph graph_;
    GraphPlot* plot_ = nullptr;
    std::array<GraphMarker*, kMarkerCount> markers_{};
    GraphValueLabel* label_ = nullptr;
    std::vector<QLabel*> axisLabels_;
    GraphInteraction* interaction_ = nullptr;
};

// Puts the graph into the window's graph area (AdvPanel2) with its mouse handling, and makes
// it the window's GraphView. The widget is owned by the graph area.
EqGraphWidget* installEqGraph(UiContext& ui, QWidget* graphArea, ValueEntry& entry);

}  // namespace cantovox
