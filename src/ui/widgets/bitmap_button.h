#pragma once
// Bitmap button: a button drawn as one of two faces, pressed or released. Two-state buttons
// (switches, mute buttons, phase buttons) keep their state "0"/"1" in the hint; the choice
// buttons of a pair (auto/manual, sing/disco, on/off pairs) keep the value they write. The
// look is set by the binding code, never by the click itself.

#include <QAbstractButton>
#include <QColor>

#include "ui/widgets/control.h"

namespace cantovox {

class BitmapButton : public QAbstractButton, public Control {
    Q_OBJECT
  public:
    BitmapButton(const QString& name, ControlClass kind, QWidget* parent = nullptr);

    bool pressedLook() const { return pressedLook_; }
    void setPressedLook(bool pressed);

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The face colour of the pressed look.
    virtual QColor pressedFace() const;

  private:
    bool pressedLook_ = false;
};

// Phase button: normal phase shows "+", inverted phase shows "−"; the caption is cleared by
// the phase toggle and the sign is drawn from the state.
class PhaseButton : public BitmapButton {
    Q_OBJECT
  public:
    explicit PhaseButton(const QString& name, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {26, 22}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Mute button: the pressed look is red.
class MuteButton : public BitmapButton {
    Q_OBJECT
  public:
    explicit MuteButton(const QString& name, QWidget* parent = nullptr);

  protected:
    QColor pressedFace() const override;
};

}  // namespace cantovox
