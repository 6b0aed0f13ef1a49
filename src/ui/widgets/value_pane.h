#pragma once
// Read-only pane beside a track bar that shows the value as text. Its hint holds the codec.

#include <QLabel>

#include "ui/widgets/control.h"

namespace cantovox {

class ValuePane : public QLabel, public Control {
    Q_OBJECT
  public:
    explicit ValuePane(const QString& name, QWidget* parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }
};

}  // namespace cantovox
