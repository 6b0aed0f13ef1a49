#pragma once
// Caption label. A plain label (ToolkitClass::Label) is switched by the language switch; a
// title label (ToolkitClass::TitleLabel: band numbers, the title, value texts) is not. The EQ
// point labels of the bands are title labels whose face is shown (opaque) for the selected
// band.

#include <QLabel>

#include "ui/widgets/control.h"

namespace cantovox {

class CaptionLabel : public QLabel, public Control {
    Q_OBJECT
  public:
    CaptionLabel(const QString& name, const QString& caption, const QString& hint,
                 ToolkitClass toolkit = ToolkitClass::Label, QWidget* parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }

    bool opaqueFace() const { return opaque_; }
    // Shows or hides the label's face (the band highlight).
    void setOpaqueFace(bool opaque);

  signals:
    void clicked();
    void doubleClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool opaque_ = false;
};

}  // namespace cantovox
