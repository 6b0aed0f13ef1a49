#pragma once
// One of the off / below / above buttons of a dynamic EQ band. Its tag is its position (0, 1,
// 2), which is also the value it chooses; the band (1 to 3) comes from its name.

#include "ui/widgets/bitmap_button.h"

namespace cantovox {

class DynamicTypeButton : public BitmapButton {
    Q_OBJECT
  public:
    DynamicTypeButton(const QString& name, int band, int position, QWidget* parent = nullptr);

    int band() const { return band_; }  // from 1

  private:
    int band_;
};

}  // namespace cantovox
