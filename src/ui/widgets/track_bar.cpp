/*
 * Sets up a slider with the given range and unit steps, and lets the page swap between three looks
 * that differ only in the style sheet applied. The two sheets below colour the filled part of the
 * groove orange: the horizontal sheet does this on its sub-page side and the vertical sheet on its
 * add-page side. Disabled bars turn that part and the handle grey.
 */
#include "ui/widgets/track_bar.h"

namespace cantovox {

namespace {
const char* kSliderStyle =
    "QSlider::groove:horizontal{height:4px;background:#c9ced6;border-radius:2px;}"
    "QSlider::sub-page:horizontal{background:#f39800;border-radius:2px;}"
    "QSlider::sub-page:horizontal:disabled{background:#b4b4b4;}"
    "QSlider::handle:horizontal{width:10px;margin:-6px 0;border-radius:3px;"
    "background:#3c4452;}"
    "QSlider::handle:horizontal:disabled{background:#a0a0a0;}";
const char* kGainStyle =
    "QSlider::groove:vertical{width:4px;background:#c9ced6;border-radius:2px;}"
    "QSlider::add-page:vertical{background:#f39800;border-radius:2px;}"
    "QSlider::add-page:vertical:disabled{background:#b4b4b4;}"
    "QSlider::handle:vertical{height:10px;margin:0 -6px;border-radius:3px;"
    "background:#3c4452;}"
    "QSlider::handle:vertical:disabled{background:#a0a0a0;}";
}  // namespace

TrackBar::TrackBar(const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                   QWidget* parent)
    : QSlider(orientation, parent), Control(this, ControlClass::TrackBar, ToolkitClass::TrackBar) {
    setObjectName(name);
    setRange(minimum, maximum);
    // Page step and single step are both 1, so paging and the arrow keys move the bar the same
    // single position.
    setPageStep(1);
    setSingleStep(1);
    setFocusPolicy(Qt::ClickFocus);
}

void TrackBar::setLook(Look look) {
    look_ = look;
    switch (look) {
        case Look::Plain:
            // An empty sheet drops any look taken before.
            setStyleSheet({});
            break;
        case Look::Slider:
            setStyleSheet(kSliderStyle);
            break;
        case Look::Gain:
            setStyleSheet(kGainStyle);
            break;
    }
}

}  // namespace cantovox
