#pragma once
// Page of a page control (FormPageItem, EffPageControl, AdvPageControl1). Its caption is the
// page's name; switched by the language switch.

#include <QWidget>

#include "ui/widgets/control.h"

namespace cantovox {

class TabSheet : public QWidget, public Control {
    Q_OBJECT
  public:
    TabSheet(const QString& name, const QString& caption, const QString& hint,
             QWidget* parent = nullptr);

    QString caption() const override { return caption_; }
    void setCaption(const QString& t) override;

  signals:
    void captionChanged(const QString& caption);

  protected:
    // A page is never hovered as such: its tab shows the caption.
    void showOtherCaption(const QString&) override {}

  private:
    QString caption_;
};

}  // namespace cantovox
