#pragma once
// The traffic view of the device-link window (F12): a switch "Show frames" (off at start) and,
// while it is on, every frame sent to the box and every chunk received, one line each with
// time, direction and hexadecimal bytes (FrameTrace). Bounded like the traffic log.

#include <QWidget>

class QCheckBox;
class QListWidget;

namespace cantovox {

class FrameTrace;

class TrafficView : public QWidget {
    Q_OBJECT
  public:
    explicit TrafficView(FrameTrace& trace, QWidget* parent = nullptr);

    QCheckBox* switchBox() const { return switch_; }
    QListWidget* frames() const { return frames_; }

  private:
    FrameTrace& trace_;
    QCheckBox* switch_;
    QListWidget* frames_;
};

}  // namespace cantovox
