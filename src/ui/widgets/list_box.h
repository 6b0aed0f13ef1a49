#pragma once
// List box (drop-down): its item index is the raw value. Setting the index from code does not
// announce a change; a user's choice is announced as userChanged(index).

#include <QComboBox>
#include <QStringList>

#include "ui/widgets/control.h"

namespace cantovox {

class ListBox : public QComboBox, public Control {
    Q_OBJECT
  public:
    explicit ListBox(const QString& name, QWidget* parent = nullptr);

    int itemIndex() const { return currentIndex(); }
    // Selects item `index` (-1 or out of range: no item) without announcing a change.
    void setItemIndex(int index);
    void setItems(const QStringList& items);

  signals:
    void userChanged(int index);
};

}  // namespace cantovox
