#pragma once
// The views the window's binding code drives besides its own controls: the EQ graph and the
// memory-mode list. Each is an interface held by the UiContext; a view that is not there
// (tests of the pages alone, a window still being built) is simply not drawn.

#include <QColor>

namespace cantovox {

// The EQ graph under the pages. drawEqGraph(kAllBands, g) redraws every band of page group g.
class GraphView {
  public:
    virtual ~GraphView() = default;
    virtual void drawEqGraph(int band, int pageGroup) = 0;
    virtual void setCurveColour(const QColor& colour) = 0;
};

// The memory-mode list of the system page.
class ModeListView {
  public:
    virtual ~ModeListView() = default;
    // The mode box's selection changed to `index` (by the user or by a refresh).
    virtual void modeBoxChanged(int index) = 0;
};

}  // namespace cantovox
