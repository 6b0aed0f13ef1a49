#pragma once
// A small picture that carries an address: the volume limit markers over the working volume
// bars and the start markers of the system page.

#include <QWidget>

#include "ui/widgets/control.h"

namespace cantovox {

class ImageMarker : public QWidget, public Control {
    Q_OBJECT
  public:
    explicit ImageMarker(const QString& name, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {10, 8}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace cantovox
