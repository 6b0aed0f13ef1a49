#pragma once
// Bitmap button: a button drawn as one of two faces, pressed or released. Two-state buttons
// (switches, mute buttons, phase buttons) keep their on/off state (isOn); the choice buttons
// of a pair (auto/manual, sing/disco, on/off pairs) keep the value they write (choiceValue).
// The look is set by the binding code, never by the click itself.

#include <QAbstractButton>
#include <QColor>
#include <cstdint>

#include "ui/widgets/control.h"

namespace cantovox {

class BitmapButton : public QAbstractButton, public Control {
    Q_OBJECT
  public:
    BitmapButton(const QString& name, ControlClass kind, QWidget* parent = nullptr);

    bool pressedLook() const { return pressedLook_; }
    void setPressedLook(bool pressed);

    // The state of a two-state button (the raw value it writes: 1 on, 0 off).
    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }
    // The value a choice button writes.
    std::int32_t choiceValue() const { return choiceValue_; }
    void setChoiceValue(std::int32_t value) { choiceValue_ = value; }

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The face colour of the pressed look.
    virtual QColor pressedFace() const;

  private:
    bool pressedLook_ = false;
    bool on_ = false;
    std::int32_t choiceValue_ = 0;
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
