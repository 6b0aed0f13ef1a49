#pragma once
// Read-only pane beside a track bar that shows the value as text through its codec. A system
// volume pane has no codec; it shows its bar's position and remembers the last one shown.

#include <QLabel>

#include "ui/widgets/control.h"

namespace cantovox {

class ValuePane : public QLabel, public Control {
    Q_OBJECT
  public:
    explicit ValuePane(const QString& name, QWidget* parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }

    int lastPosition() const { return lastPosition_; }
    void setLastPosition(int position) { lastPosition_ = position; }

  private:
    int lastPosition_ = 0;
};

}  // namespace cantovox
