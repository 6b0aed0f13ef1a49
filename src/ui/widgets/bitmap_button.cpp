/*
 * Paints the bitmap-button faces by hand. The base class draws a rounded rectangle with the
 * caption, coloured by pressedLook_, the enabled state and the held-down state. PhaseButton draws
 * a plus or minus sign from isOn() instead. MuteButton only swaps the pressed face colour through
 * the pressedFace() override. pressedLook_ changes only through setPressedLook, which schedules a
 * repaint.
 */
#include "ui/widgets/bitmap_button.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/look.h"

namespace cantovox {

BitmapButton::BitmapButton(const QString& name, ControlClass kind, QWidget* parent)
    : QAbstractButton(parent), Control(this, kind, ToolkitClass::BmpButton) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void BitmapButton::setPressedLook(bool pressed) {
    // Skipping an unchanged state avoids a needless repaint.
    if (pressed == pressedLook_)
        return;
    pressedLook_ = pressed;
    update();
}

QSize BitmapButton::sizeHint() const {
    const QFontMetrics fm(font());
    // The width is the caption width plus 16, at least 48; the height is the font height plus 8,
    // at least 24. For example, a 60-pixel caption gives a width of 76.
    return {std::max(48, fm.horizontalAdvance(text()) + 16), std::max(24, fm.height() + 8)};
}

QColor BitmapButton::pressedFace() const {
    return look::kAccent;
}

void BitmapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor face = pressedLook_ ? pressedFace() : look::kFaceReleased;
    QColor text = pressedLook_ ? look::kWhite : QColor(40, 40, 40);
    if (!isEnabled()) {
        face = pressedLook_ ? QColor(150, 170, 190) : QColor(228, 228, 228);
        text = QColor(150, 150, 150);
    }
    // Holding the mouse down darkens whichever face was chosen above, the disabled one included.
    if (isDown())
        face = face.darker(115);
    p.setPen(QPen(pressedLook_ ? face.darker(130) : QColor(180, 186, 196), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(text);
    p.drawText(rect(), Qt::AlignCenter, this->text());
}

PhaseButton::PhaseButton(const QString& name, QWidget* parent)
    : BitmapButton(name, ControlClass::PhaseButton, parent) {
    setFixedSize(26, 22);
}

void PhaseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The sign follows isOn(), not pressedLook_: when inverted, the face is orange and only the
    // horizontal stroke is drawn, a minus.
    const bool inverted = isOn();
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor face = inverted ? look::kTabOrange : look::kFaceReleased;
    QColor sign = inverted ? look::kWhite : QColor(40, 40, 40);
    if (!isEnabled()) {
        face = QColor(236, 236, 236);
        sign = QColor(176, 176, 176);
    }
    p.setPen(QPen(QColor(180, 186, 196), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(sign, 2));
    const QPointF c = r.center();
    p.drawLine(QPointF(c.x() - 5, c.y()), QPointF(c.x() + 5, c.y()));
    if (!inverted)
        p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 5));
    // A caption is drawn over the sign only when one is set.
    if (!text().isEmpty()) {
        p.setPen(QColor(40, 40, 40));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
}

MuteButton::MuteButton(const QString& name, QWidget* parent)
    : BitmapButton(name, ControlClass::MuteButton, parent) {}

QColor MuteButton::pressedFace() const {
    return look::kMutedRed;
}

}  // namespace cantovox
