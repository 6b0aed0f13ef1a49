#pragma once
// One of the four type labels of an EQ band ("BY", "P", "LS", "HS"). It stands for a band type
// (bandType, 0 to 3); the active one has a white face and grey text, the others a grey
// face and white text. A click is announced as clicked().

#include <QLabel>

#include "ui/widgets/control.h"

namespace cantovox {

class BandTypeLabel : public QLabel, public Control {
    Q_OBJECT
  public:
    BandTypeLabel(const QString& name, const QString& caption, QWidget* parent = nullptr);

    int bandType() const { return type_; }
    void setBandType(int type) { type_ = type; }

    bool active() const { return active_; }
    void setActive(bool active);

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void restyle();
    bool active_ = false;
    int type_ = 0;
};

}  // namespace cantovox
