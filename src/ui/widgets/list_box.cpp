#include "ui/widgets/list_box.h"

#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace cantovox {

ListBox::ListBox(const QString& name, QWidget* parent)
    : QComboBox(parent), Control(this, ControlClass::ListBox, ToolkitClass::ComboBox) {
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QComboBox::activated, this, &ListBox::userChanged);
}

void ListBox::setItemIndex(int index) {
    const QSignalBlocker block(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void ListBox::setItems(const QStringList& items) {
    const QSignalBlocker block(this);
    clear();
    addItems(items);
}

QRect ListBox::textRect() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const QRect arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    // The arrow is drawn in the middle of its area: the text may use the area's left part.
    if (arrow.isValid() && arrow.left() > field.left())
        field.setRight(std::max(field.right(), arrow.center().x() - kArrowHalfWidth - 2));
    return field;
}

void ListBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString text = opt.currentText;
    opt.currentText.clear();  // the frame and the arrow from the style, the text from here
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawItemText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, opt.palette, isEnabled(),
                         text, QPalette::ButtonText);
}

}  // namespace cantovox
