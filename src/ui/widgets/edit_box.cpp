#include "ui/widgets/edit_box.h"

#include "ui/widgets/look.h"

namespace cantovox {

EditBox::EditBox(const QString& name, QWidget* parent)
    : QLineEdit(parent), Control(this, ControlClass::EditBox, ToolkitClass::Edit) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFrameColour(look::kEditFrameNormal);
}

void EditBox::setFrameColour(const QColor& colour) {
    if (colour == frame_)
        return;
    frame_ = colour;
    const bool selected = colour == look::kEditFrameSelected;
    // The frame is one pixel in both looks and there is no padding: a band's Q edit has just
    // the room for "128.00".
    setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;background:%2;padding:0;}")
                      .arg(selected ? QStringLiteral("#f39800") : colour.name())
                      .arg(selected ? QStringLiteral("#fff7ea") : QStringLiteral("#ffffff")));
}

void EditBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    emit clicked();
}

}  // namespace cantovox
