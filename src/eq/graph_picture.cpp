/*
 * Places an EqGraph's plot picture inside a larger white image, with the axis labels in the
 * margins and the visible markers on top. It can also build such a picture straight from a
 * parameter table for one group, drawing every band.
 */
#include "eq/graph_picture.h"

#include <QPainter>

namespace cantovox {

QSize DefaultGraphPictureSize() {
    const QMargins m = kGraphPlotMargins;
    // With margins of 40, 8, 10 and 16 pixels, the default picture is 933 x 292.
    return {883 + m.left() + m.right(), 268 + m.top() + m.bottom()};
}

QSize GraphPlotSizeFor(QSize size) {
    return QRect(QPoint(0, 0), size).marginsRemoved(kGraphPlotMargins).size();
}

QImage RenderGraphPicture(const EqGraph& graph, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    const QRect plot = QRect(QPoint(0, 0), size).marginsRemoved(kGraphPlotMargins);
    // A picture too small to leave at least a 2 x 2 plot stays plain white, with no labels or
    // markers.
    if (plot.width() < 2 || plot.height() < 2)
        return out;
    QPainter p(&out);
    p.drawImage(plot.topLeft(), graph.renderer().picture());
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(graph_colour::kAxisText);
    for (const AxisLabel& a : GraphAxisLabels(graph.metrics())) {
        const QRect r = a.rect.translated(plot.topLeft());
        if (r.center().y() < plot.top())
            continue;  // above +12 dB: not shown
        p.drawText(r, a.rightAligned ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter,
                   a.text);
    }
    // Markers near the plot's edge are cut off there rather than spilling into the label margins.
    p.setClipRect(plot);
    // Painted from the low-pass marker down to band 1, so where markers overlap the lower-numbered
    // one ends up on top.
    for (int i = kMarkerCount - 1; i >= 0; --i) {
        const MarkerState& m = graph.markers()[static_cast<std::size_t>(i)];
        if (m.visible)
            PaintGraphMarker(p, m.topLeft + plot.topLeft(), i);
    }
    return out;
}

QImage RenderGroupPicture(const ParamTable& store, int group, QSize size, const QColor& curve) {
    // The plot size comes from the same margins RenderGraphPicture removes, so the plot image
    // fills its rectangle exactly.
    EqGraph graph(GraphPlotSizeFor(size));
    graph.CurveColour = curve;
    graph.draw(kAllBands, group, store);
    return RenderGraphPicture(graph, size);
}

}  // namespace cantovox
