#pragma once
// Spin-button pair: one step down (or left) and one step up (or right) of the value at its
// tag. The pair only announces the clicks; value entry does the stepping.

#include <QToolButton>
#include <QWidget>

#include "ui/widgets/control.h"

namespace cantovox {

class SpinButtons : public QWidget, public Control {
    Q_OBJECT
  public:
    SpinButtons(const QString& name, Qt::Orientation orientation, QWidget* parent = nullptr);

    QToolButton* downButton() const { return down_; }
    QToolButton* upButton() const { return up_; }

  signals:
    void downClicked();
    void upClicked();

  private:
    QToolButton* down_;
    QToolButton* up_;
};

}  // namespace cantovox
