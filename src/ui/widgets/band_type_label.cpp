/*
 * Draws a band-type label as a fixed 26 by 18 clickable tile whose colours come from two flags,
 * active_ and the enabled state. restyle() rebuilds the whole style sheet from them. After
 * construction only setActive and the enabled-change event call it, and a left press emits
 * clicked() before the base handling.
 */
#include "ui/widgets/band_type_label.h"

#include <QEvent>
#include <QMouseEvent>

#include "ui/widgets/look.h"

namespace cantovox {

BandTypeLabel::BandTypeLabel(const QString& name, const QString& caption, QWidget* parent)
    : QLabel(caption, parent),
      Control(this, ControlClass::BandTypeLabel, ToolkitClass::TitleLabel) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFixedSize(26, 18);
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void BandTypeLabel::setActive(bool active) {
    // An unchanged value returns early, so the style sheet is not rebuilt on every refresh.
    if (active == active_)
        return;
    active_ = active;
    restyle();
}

void BandTypeLabel::restyle() {
    QColor face = active_ ? look::kWhite : look::kGreyFace;
    QColor text = active_ ? look::kGreyText : look::kWhite;
    QColor border = active_ ? look::kTabOrange : QColor(160, 160, 160);
    if (!isEnabled()) {
        // Greyed like every other control that takes no input: the active one only framed.
        face = active_ ? QColor(246, 246, 246) : QColor(222, 222, 222);
        text = QColor(176, 176, 176);
        border = active_ ? QColor(176, 176, 176) : QColor(210, 210, 210);
    }
    setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border:1px solid %3;"
                                 "font-weight:bold;}")
                      .arg(face.name(), text.name(), border.name()));
}

void BandTypeLabel::mousePressEvent(QMouseEvent* event) {
    // Only the left button announces a click, but the press still reaches QLabel for any button.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void BandTypeLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        restyle();
    QLabel::changeEvent(event);
}

}  // namespace cantovox
