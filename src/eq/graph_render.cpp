/*
 * Maps frequencies and gains to plot pixels, draws the grid once into a cached background, and
 * strokes the summed response curve over a copy of it. The GraphMetrics fixed by the last
 * background build drive every mapping, so a new size needs a build in mode 0 or 1 before curve
 * points or labels are computed for it. A redraw restores the picture from the background, lets
 * the caller paint over the grid, then drawCurve turns the sum into points and DrawCurveSpline
 * rasterises them directly into the RGB32 picture. Axis labels and markers come out as data or
 * small paint calls, and are placed by whoever positions the plot.
 */
#include "eq/graph_render.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace cantovox {

namespace {

constexpr double kGainSpan = GraphGainMax - GraphGainMin;  // 36 dB

// The gain lines (every 3 dB) and the frequency lines of the grid.
constexpr double kDecadeLines[] = {100, 1000, 10000};
constexpr double kMinorLines[] = {20,   30,   40,   50,   60,   70,   80,   90,   200,
                                  300,  400,  500,  600,  700,  800,  900,  2000, 3000,
                                  4000, 5000, 6000, 7000, 8000, 9000, 20000};

struct FrequencyLabel {
    double hz;
    const char* text;
};
constexpr FrequencyLabel kFrequencyLabels[] = {
    {20, "20Hz"},   {50, "50Hz"},   {100, "100Hz"}, {200, "200Hz"},   {500, "500Hz"},
    {1000, "1KHz"}, {2000, "2KHz"}, {5000, "5KHz"}, {10000, "10KHz"}, {20000, "20KHz"}};
// Eleven labels 6 dB apart from -24 dB reach +36 dB, so the four above +12 dB are placed above the
// plot.
constexpr int kGainLabelCount = 11;
constexpr QSize kGainLabelSize{32, 13};
constexpr QSize kFrequencyLabelSize{36, 13};

}  // namespace

GraphMetrics GraphMetrics::forSize(QSize size) {
    GraphMetrics m;
    m.width = std::max(size.width(), 1);
    // A height of at least 2 keeps height - 1, the divisor in GraphY and GraphGainAt, from being
    // zero.
    m.height = std::max(size.height(), 2);
    m.GraphScale = m.width / static_cast<double>(GridSteps);
    return m;
}

double GraphX(const GraphMetrics& m, double f) {
    // On the default 883-pixel plot, 10 Hz maps to 0, 24 kHz to 883 and 1 kHz to 2 / log10(2400) *
    // 883, about 522.4. A frequency of 0 gives minus infinity, which roundPixel turns into 0.
    return (std::log10(f) - 1.0) / GridSpanDecades * GridSteps * m.GraphScale;
}

double GraphY(const GraphMetrics& m, double g) {
    // +12 dB maps to row 0 and -24 dB to row height - 1. On a 268-pixel plot, 0 dB lands at 12 /
    // 36 * 267 = 89.
    return (GraphGainMax - g) / kGainSpan * (m.height - 1);
}

double GraphFrequencyAt(const GraphMetrics& m, double x) {
    return std::pow(10.0, 1.0 + x * GridSpanDecades / (GridSteps * m.GraphScale));
}

double GraphGainAt(const GraphMetrics& m, double y) {
    return GraphGainMax - y / (m.height - 1) * kGainSpan;
}

int roundPixel(double v) {
    // NaN and infinities have no pixel, so they collapse to 0 instead of reaching an undefined
    // conversion to int.
    if (!std::isfinite(v))
        return 0;
    // Far off the picture a point is as good as anywhere out there.
    return static_cast<int>(std::nearbyint(std::clamp(v, -1.0e6, 1.0e6)));
}

std::vector<AxisLabel> GraphAxisLabels(const GraphMetrics& m) {
    std::vector<AxisLabel> labels;
    labels.reserve(kGainLabelCount + std::size(kFrequencyLabels));
    for (int i = 0; i < kGainLabelCount; ++i) {
        const int gain = GraphGainMin + 6 * i;
        // The label box is centred on its gain line and ends 2 pixels left of the plot. On a
        // 268-pixel plot, the 0 dB box's top is 89 - 6 = 83.
        const int top = roundPixel(GraphY(m, gain)) - kGainLabelSize.height() / 2;
        labels.push_back({QStringLiteral("EQLabelY%1").arg(i),
                          QString::number(gain) + QStringLiteral("dB"),
                          QRect(QPoint(-kGainLabelSize.width() - 2, top), kGainLabelSize), true});
    }
    // The frequency labels continue the numbering, so their names run EQLabelX11 to EQLabelX20.
    int i = kGainLabelCount;
    for (const FrequencyLabel& f : kFrequencyLabels) {
        const int left = roundPixel(GraphX(m, f.hz)) - kFrequencyLabelSize.width() / 2;
        labels.push_back({QStringLiteral("EQLabelX%1").arg(i++), QLatin1String(f.text),
                          QRect(QPoint(left, m.height), kFrequencyLabelSize), false});
    }
    return labels;
}

void ComputeCurvePoints(const GraphMetrics& m, const ResponseCurve& sum, CurvePointArray& out) {
    for (int i = 0; i < GridPoints; ++i) {
        // x spans exactly 0 to width. With 883 pixels, point 462 falls at x 883, one column past
        // the last pixel.
        const double x = static_cast<double>(i) * m.width / GridSteps;
        out[static_cast<std::size_t>(i)] =
            QPoint(roundPixel(x), roundPixel(GraphY(m, sum[static_cast<std::size_t>(i)])));
    }
}

void DrawCurveSpline(QImage& picture, const CurvePointArray& points, int count,
                     const QColor& colour) {
    count = std::clamp(count, 0, GridPoints);
    const int W = picture.width(), H = picture.height();
    // Pixels are written as raw QRgb words, so only Format_RGB32 is accepted. Fewer than two
    // points, or a fully transparent colour, draws nothing.
    if (count < 2 || colour.alpha() == 0 || W <= 0 || H <= 0 ||
        picture.format() != QImage::Format_RGB32)
        return;
    // The cardinal spline as cubic Beziers: the tangent at point i is tension * (p[i+1] -
    // p[i-1]), so the control points lie a third of it beside the ends of each segment; the
    // ends use their own point in place of the missing neighbour. Each segment (about two
    // pixels wide) is sampled at kSamples points; x never decreases along the curve.
    constexpr int kSamples = 4;
    const double k = kCurveTension / 3.0;
    auto at = [&](int i) {
        const QPoint q = points[static_cast<std::size_t>(std::clamp(i, 0, count - 1))];
        return QPointF(q);
    };
    // Holds one start point plus kSamples points per segment for the largest possible count of 463
    // points, which is 1849 entries.
    std::array<QPointF, (GridPoints - 1) * kSamples + 1> line;
    std::size_t n = 0;
    line[n++] = at(0);
    for (int i = 0; i + 1 < count; ++i) {
        const QPointF p0 = at(i), p3 = at(i + 1);
        // At i = 0, at(-1) clamps to point 0, so c1 = p0 + k * (p1 - p0). At the last segment,
        // at(i + 2) clamps the same way.
        const QPointF c1 = p0 + k * (p3 - at(i - 1)), c2 = p3 - k * (at(i + 2) - p0);
        for (int s = 1; s <= kSamples; ++s) {
            const double t = static_cast<double>(s) / kSamples, u = 1 - t;
            line[n++] = u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
        }
    }
    // Antialiased, a column at a time: column c is covered where the curve passes within
    // half the pen width (0.9 px) of the column's centre, horizontally and vertically; the
    // end rows get their covered fraction as opacity.
    const double half = kCurveWidth / 2.0;
    const int alpha = colour.alpha();
    const int cr = colour.red(), cg = colour.green(), cb = colour.blue();
    std::size_t first = 0;
    const int lastColumn = std::min(W - 1, static_cast<int>(std::ceil(line[n - 1].x() + half)));
    for (int c = std::max(0, static_cast<int>(std::floor(line[0].x() - half))); c <= lastColumn;
         ++c) {
        const double x0 = c + 0.5 - half, x1 = c + 0.5 + half;
        // Because x never decreases along the line, the first segment that can reach the current
        // column only ever moves forward, which keeps the whole scan linear.
        while (first + 1 < n && line[first + 1].x() < x0)
            ++first;
        double lo = 1e9, hi = -1e9;
        // Collects the lowest and highest y of every piece of segment that overlaps the column's
        // pen span. A vertical segment (dx near 0) contributes both of its end points.
        for (std::size_t j = first; j + 1 < n && line[j].x() <= x1; ++j) {
            const QPointF& a = line[j];
            const QPointF& b = line[j + 1];
            // The part of segment a-b inside [x0, x1].
            const double dx = b.x() - a.x();
            double ya = a.y(), yb = b.y();
            if (dx > 1e-9) {
                const double ta = std::clamp((x0 - a.x()) / dx, 0.0, 1.0);
                const double tb = std::clamp((x1 - a.x()) / dx, 0.0, 1.0);
                ya = a.y() + (b.y() - a.y()) * ta;
                yb = a.y() + (b.y() - a.y()) * tb;
            }
            lo = std::min({lo, ya, yb});
            hi = std::max({hi, ya, yb});
        }
        // No segment reached this column, so it gets no ink.
        if (lo > hi)
            continue;
        // Pixel row r spans [r - 0.5, r + 0.5) around the curve's integer coordinates.
        const double top = lo - half + 0.5, bottom = hi + half + 0.5;
        const int r0 = std::max(0, static_cast<int>(std::floor(top)));
        const int r1 = std::min(H - 1, static_cast<int>(std::ceil(bottom)) - 1);
        // For example, a flat curve at y = 100 gives top 99.6 and bottom 101.4. That covers rows
        // 99 to 101 with 0.4, 1 and 0.4, which sum to the 1.8-pixel pen width.
        for (int r = r0; r <= r1; ++r) {
            const double cover = std::min(bottom, r + 1.0) - std::max(top, static_cast<double>(r));
            if (cover <= 0)
                continue;
            const int a = static_cast<int>(std::lround(std::min(cover, 1.0) * alpha));
            auto* px = reinterpret_cast<QRgb*>(picture.scanLine(r)) + c;
            const QRgb d = *px;
            // An opacity of 0 leaves the pixel unchanged. Larger values move each channel toward
            // the curve colour in proportion to a / 255.
            auto mix = [a](int dst, int src) { return dst + ((src - dst) * a + 127) / 255; };
            *px = qRgb(mix(qRed(d), cr), mix(qGreen(d), cg), mix(qBlue(d), cb));
        }
    }
}

GraphRenderer::GraphRenderer(QSize size) {
    // The constructor always draws the grid, so picture() shows an empty grid before the first
    // curve.
    BuildGraphBackground(kBuildWithLabels, size);
}

void GraphRenderer::BuildGraphBackground(int mode, QSize size) {
    if (mode == kBuildWithLabels || mode == kRebuild) {
        // An invalid or empty size in mode 0 or 1 rebuilds at the current size, for example to
        // redraw the grid.
        if (!size.isValid() || size.isEmpty())
            size = QSize(metrics_.width, metrics_.height);
        metrics_ = GraphMetrics::forSize(size);
        background_ = QImage(metrics_.width, metrics_.height, QImage::Format_RGB32);
        drawGrid();
    }
    // The picture is reallocated only when its size or format differs from the background's, so
    // restore mode normally reuses the same buffer.
    if (picture_.size() != background_.size() || picture_.format() != background_.format())
        picture_ = QImage(background_.size(), background_.format());
    // A plain block copy: the picture keeps its own buffer, so no redraw ever detaches.
    std::copy_n(background_.constBits(), background_.sizeInBytes(), picture_.bits());
}

void GraphRenderer::drawGrid() {
    const GraphMetrics& m = metrics_;
    const int W = m.width, H = m.height;
    background_.fill(graph_colour::kField);
    QPainter p(&background_);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int g = GraphGainMin; g <= GraphGainMax; g += 3) {
        const bool main = g == GraphGainMin || g == 0 || g == GraphGainMax;
        p.setPen(QPen(main ? graph_colour::kMainLine : graph_colour::kMinorLine, 1));
        // Gain lines run every 3 dB from -24 to +12, 13 lines in all. Only -24, 0 and +12 dB use
        // the main colour.
        const int y = roundPixel(GraphY(m, g));
        p.drawLine(0, y, W, y);
    }
    p.setPen(QPen(graph_colour::kMainLine, 2));
    p.drawLine(0, 0, 0, H);
    for (double f : kDecadeLines) {
        const int x = roundPixel(GraphX(m, f));
        p.drawLine(x, 0, x, H);
    }
    p.setPen(QPen(graph_colour::kMinorLine, 1));
    for (double f : kMinorLines) {
        const int x = roundPixel(GraphX(m, f));
        p.drawLine(x, 0, x, H);
    }
    // GridSteps * GraphScale equals the width, so this line is the last pixel column. The top edge
    // is drawn 1 pixel below the +12 dB row so that the 2-pixel pen stays inside the picture.
    const int right = roundPixel(GridSteps * m.GraphScale - 1);
    p.drawLine(right, 0, right, H);
    p.setPen(QPen(graph_colour::kMainLine, 2));
    const int top = roundPixel(GraphY(m, GraphGainMax) + 1);
    const int bottom = roundPixel(GraphY(m, GraphGainMin));
    p.drawLine(0, top, W, top);
    p.drawLine(0, bottom, W, bottom);
}

void GraphRenderer::drawCurve(const ResponseCurve& sum, const QColor& colour) {
    // The points are kept so that redrawCurve can repaint the same curve after spectrum frames,
    // without the sum.
    ComputeCurvePoints(metrics_, sum, curvePoints_);
    redrawCurve(colour);
}

void GraphRenderer::redrawCurve(const QColor& colour) {
    // The spline runs through points 0 to 461.
    DrawCurveSpline(picture_, curvePoints_, GridSteps, colour);
}

void PaintGraphMarker(QPainter& p, QPoint topLeft, int marker) {
    const bool crossover = marker >= kHighPassMarker;
    // The circle is inset 1 pixel inside the 14-pixel box, so it is 12 pixels across.
    const QRectF r(QPointF(topLeft) + QPointF(1, 1), QSizeF(kMarkerSize - 2, kMarkerSize - 2));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(255, 255, 255), 1.2));
    p.setBrush(crossover ? QColor(0, 120, 200) : QColor(243, 152, 0));
    p.drawEllipse(r);
    QFont font = p.font();
    font.setPixelSize(crossover ? 7 : 8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    // Bands are numbered from 1 on their markers; the crossovers show H and L.
    const QString text = marker == kHighPassMarker  ? QStringLiteral("H")
                         : marker == kLowPassMarker ? QStringLiteral("L")
                                                    : QString::number(marker + 1);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

}  // namespace cantovox
