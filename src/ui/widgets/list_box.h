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

    // Where the current item's text is drawn: the style's text field, widened up to the
    // arrow, so that a band's narrow type box shows "Bypass" whole.
    QRect textRect() const;

  signals:
    void userChanged(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static constexpr int kArrowHalfWidth = 4;  // the style's arrow is about 8 pixels wide
};

}  // namespace cantovox
