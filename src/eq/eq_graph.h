#pragma once
// DrawEqGraph without widgets: the graph bands of the shown page group, their responses,
// the marker positions, the value label's text and the picture. The window's graph widget
// shows what this computes; the command-line tool paints the same into a PNG.

#include <QColor>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>

#include "eq/graph_bands.h"
#include "eq/graph_render.h"
#include "model/param_table.h"

namespace cantovox {

// The 22 markers: EP1 ... EP20 (0 to 19), HPF (20), LPF (21).
inline constexpr int kMarkerCount = kGraphBandEntries;

struct MarkerState {
    QPoint topLeft;
    bool visible = false;
};

// What the value label shows after a one-band redraw.
struct ValueLabelState {
    bool visible = false;
    QString text;       // lines joined by '\n'
    int marker = 0;     // the marker the label belongs to
    bool below = true;  // under the marker (gain 0 or more) or above it (a cut)
};

// The label text of a graph entry: three lines for a band ("-3.5dB", "Q:1.00", "1000.00Hz"),
// "HPF:"/"LPF:" and the frequency for a crossover.
QString ValueLabelText(const GraphBand& entry);

// The page groups the graph can show: below this, and band indices up to kAllBands.
inline constexpr int kGraphPageGroupLimit = 18;

class EqGraph {
  public:
    explicit EqGraph(QSize plotSize = {883, 268});

    // DrawEqGraph(band, pageGroup) from `pageImage`; returns false (and changes nothing) for
    // band > 100 or a page group of 18 or more. While `dragging` markers stay where they
    // are. `paintUnderCurve`, when set, paints onto the plot between grid and curve (the
    // spectrum bars).
    bool draw(int band, int pageGroup, const ParamTable& pageImage, bool dragging = false);

    std::function<void(QImage&)> paintUnderCurve;

    GraphRenderer& renderer() { return renderer_; }
    const GraphRenderer& renderer() const { return renderer_; }
    const GraphMetrics& metrics() const { return renderer_.metrics(); }
    const GraphBands& bands() const { return bands_; }
    const BandControls& controls() const { return controls_; }
    const std::array<MarkerState, kMarkerCount>& markers() const { return markers_; }
    const ValueLabelState& valueLabel() const { return label_; }
    // The entry count of the last full load: entries 0 ... lastEntry are summed.
    int lastEntry() const { return lastEntry_; }

    QColor CurveColour{0, 0, 0, 0};

  private:
    void placeMarker(int marker, double frequency, double gain);

    GraphRenderer renderer_;
    GraphBands bands_{};
    BandControls controls_{};
    std::array<MarkerState, kMarkerCount> markers_{};
    ValueLabelState label_;
    int lastEntry_ = 0;
};

}  // namespace cantovox
