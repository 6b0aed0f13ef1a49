#pragma once
// Drawing the EQ graph onto a QImage (QtGui only, no widgets), so the window and the
// command-line tool draw the same picture.
//
// The plot: a light-grey field with gain lines every 3 dB (darker at -24, 0 and +12 dB), the
// decade and minor frequency lines and two-pixel edges, then the summed response curve as an
// antialiased cardinal spline. The grid is drawn once into a background that every redraw
// starts from (BuildGraphBackground), so a redraw is one copy, optional spectrum bars painted
// by the caller on top of the grid, and the curve.

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "eq/graph_bands.h"

class QPainter;

namespace cantovox {

// The plot's size and GraphScale (= width / 462), fixed by the last background build.
struct GraphMetrics {
    int width = 883;
    int height = 268;
    double GraphScale = 883.0 / GridSteps;

    static GraphMetrics forSize(QSize size);
};

// Coordinate mapping of the plot (real numbers; callers round to pixels, ties to even).
double GraphX(const GraphMetrics& m, double frequencyHz);
double GraphY(const GraphMetrics& m, double gainDb);
double GraphFrequencyAt(const GraphMetrics& m, double x);
double GraphGainAt(const GraphMetrics& m, double y);

// Space around the plot for the axis labels, in the window and in pictures.
inline constexpr QMargins kGraphPlotMargins{40, 8, 10, 16};

// Nearest integer, ties to even: pixels and grid indices.
int roundPixel(double v);

namespace graph_colour {
inline const QColor kField{238, 238, 238};
inline const QColor kMainLine{210, 210, 210};
inline const QColor kMinorLine{220, 220, 220};
inline const QColor kAxisText{161, 161, 161};
inline const QColor kValueLabel{243, 152, 0};
}  // namespace graph_colour

// The curve's spline: tension and pen width.
inline constexpr double kCurveTension = 0.4;
inline constexpr double kCurveWidth = 1.8;

// One axis label: object name ("EQLabelY0" ... "EQLabelY10", "EQLabelX11" ... "EQLabelX20"),
// its text and its rectangle relative to the plot's top-left corner.
struct AxisLabel {
    QString name;
    QString text;
    QRect rect;
    bool rightAligned = false;  // gain labels; frequency labels are centred
};
std::vector<AxisLabel> GraphAxisLabels(const GraphMetrics& m);

// The points of the curve for a summed response: (round(i * W / 462), round(GraphY(sum))).
using CurvePointArray = std::array<QPoint, GridPoints>;
void ComputeCurvePoints(const GraphMetrics& m, const ResponseCurve& sum, CurvePointArray& out);

// Strokes a cardinal spline (tension kCurveTension, as cubic Beziers) through points 0 to
// count - 1 of `points`, antialiased, width kCurveWidth, in `colour`, onto an RGB32 picture.
// The curve is a function of x (its points go left to right), which lets it be drawn a
// pixel column at a time, several times faster than a general path stroke.
void DrawCurveSpline(QImage& picture, const CurvePointArray& points, int count,
                     const QColor& colour);

// The plot picture and its cached grid.
class GraphRenderer {
  public:
    // Background build modes.
    static constexpr int kBuildWithLabels = 0;  // window creation: labels are created
    static constexpr int kRebuild = 1;          // after a resize: labels are moved
    static constexpr int kRestore = 2;          // start of every redraw

    explicit GraphRenderer(QSize size = {883, 268});

    // Modes 0 and 1 size the picture to `size` (ignored for mode 2), recompute GraphScale
    // and draw the grid into the background; every mode then restores the picture to it.
    void BuildGraphBackground(int mode, QSize size = {});

    // Draws the curve of `sum` over the picture and keeps its points (CurvePoints).
    void drawCurve(const ResponseCurve& sum, const QColor& colour);
    // Draws the kept curve again (the spectrum's frames paint over the plot, then this).
    void redrawCurve(const QColor& colour);

    const GraphMetrics& metrics() const { return metrics_; }
    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }
    const QImage& background() const { return background_; }
    const CurvePointArray& CurvePoints() const { return curvePoints_; }

  private:
    void drawGrid();

    GraphMetrics metrics_;
    QImage background_;
    QImage picture_;
    CurvePointArray curvePoints_{};
};

// The 14 x 14 marker picture of entry `marker` (0 to 19 bands, 20 high-pass, 21 low-pass),
// drawn at `topLeft`.
inline constexpr int kMarkerSize = 14;
void PaintGraphMarker(QPainter& p, QPoint topLeft, int marker);

}  // namespace cantovox
