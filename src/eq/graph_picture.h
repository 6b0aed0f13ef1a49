#pragma once
// The whole EQ graph as one picture: the plot with grid, spectrum-free curve and markers,
// and the axis labels around it, as the window shows it. For the command-line tool.

#include <QImage>
#include <QSize>

#include "eq/eq_graph.h"

namespace cantovox {

// The default picture: the designed 883 x 268 plot with its margins.
QSize DefaultGraphPictureSize();

// The plot's size inside a picture of `size` (kGraphPlotMargins around it).
QSize GraphPlotSizeFor(QSize size);

// Puts `graph` (drawn with DrawEqGraph on a plot of GraphPlotSizeFor(size)) into a picture
// of `size` with the axis labels and the visible markers. Needs a QGuiApplication (text).
QImage RenderGraphPicture(const EqGraph& graph, QSize size);

// The curve colour of a saved picture: the manual-mode orange.
inline const QColor kPictureCurveColour{255, 102, 0};

// The picture of device group `group`'s EQ in `store` (ParamStore) at `size`, without the
// spectrum, as the command-line tool and the window's curve export save it.
QImage RenderGroupPicture(const ParamTable& store, int group, QSize size,
                          const QColor& curve = kPictureCurveColour);

}  // namespace cantovox
