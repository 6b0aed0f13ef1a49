#pragma once
// Tab bar and sub-tab button. Selected: white text on a shown face; unselected: orange text on
// a transparent face. Its tag is the tab's position (the channel type of SelectPage, the
// effect engine or the hint source). Caption and other-language caption are switched by the
// language switch.

#include <QColor>
#include <QToolButton>

#include "ui/widgets/control.h"

namespace cantovox {

class TabButton : public QToolButton, public Control {
    Q_OBJECT
  public:
    TabButton(const QString& name, const QString& caption, const QString& hint, int tag,
              QWidget* parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }

    QColor textColour() const { return textColour_; }
    void setTextColour(const QColor& colour);
    bool opaqueFace() const { return opaque_; }
    void setOpaqueFace(bool opaque);
    // Both at once: white on a shown face, or orange on a transparent one.
    void setSelectedLook(bool selected);
    bool selectedLook() const;

  private:
    void restyle();
    QColor textColour_;
    bool opaque_ = false;
};

}  // namespace cantovox
