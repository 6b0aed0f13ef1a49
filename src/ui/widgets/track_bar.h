#pragma once
// Track bar: position between a minimum and a maximum; the position is the raw value. Bars
// of the pages take the look of one of two template bars when the registry is built: the
// slider look of the filter frequency bars, or the vertical look of the EQ gain bars.

#include <QSlider>

#include "ui/widgets/control.h"

namespace cantovox {

class TrackBar : public QSlider, public Control {
    Q_OBJECT
  public:
    enum class Look { Plain, Slider, Gain };

    TrackBar(const QString& name, Qt::Orientation orientation, int minimum, int maximum,
             QWidget* parent = nullptr);

    int position() const { return value(); }
    // Moves the bar; valueChanged follows when the position changes (as a user move does).
    void setPosition(int position) { setValue(position); }

    Look look() const { return look_; }
    // Takes the look of a template bar (BuildControlRegistry).
    void setLook(Look look);

  private:
    Look look_ = Look::Plain;
};

}  // namespace cantovox
