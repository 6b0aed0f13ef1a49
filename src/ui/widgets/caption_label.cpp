/*
 * Implements the caption label. The constructor stores the hint as the other-language caption,
 * shown as the tool tip. setOpaqueFace switches an orange highlight style sheet on or off, and
 * left presses and double presses are announced as signals.
 */
#include "ui/widgets/caption_label.h"

#include <QMouseEvent>

namespace cantovox {

CaptionLabel::CaptionLabel(const QString& name, const QString& caption, const QString& hint,
                           ToolkitClass toolkit, QWidget* parent)
    : QLabel(caption, parent), Control(this, ControlClass::Label, toolkit) {
    setObjectName(name);
    setOtherCaption(hint);
}

void CaptionLabel::setOpaqueFace(bool opaque) {
    if (opaque == opaque_)
        return;
    opaque_ = opaque;
    // Turning the face off clears the style sheet entirely, so the label falls back to its default
    // look.
    setStyleSheet(opaque ? QStringLiteral("QLabel{background:#f39800;color:white;"
                                          "border-radius:2px;font-weight:bold;}")
                         : QString());
}

void CaptionLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void CaptionLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

}  // namespace cantovox
