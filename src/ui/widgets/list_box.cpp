#include "ui/widgets/list_box.h"

#include <QSignalBlocker>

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

}  // namespace cantovox
