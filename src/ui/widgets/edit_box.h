#pragma once
// Value edit box: shows a value through its codec. The frame colour marks the
// edit box of the selected band. Value entry reaches the box's keys and focus changes through
// an event filter; a mouse press is also announced as clicked().

#include <QColor>
#include <QLineEdit>

#include "ui/widgets/control.h"

namespace cantovox {

class EditBox : public QLineEdit, public Control {
    Q_OBJECT
  public:
    explicit EditBox(const QString& name, QWidget* parent = nullptr);

    QColor frameColour() const { return frame_; }
    void setFrameColour(const QColor& colour);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QColor frame_;
};

}  // namespace cantovox
