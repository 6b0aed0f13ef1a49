#pragma once
// Section of a page with a caption (group box). Switched by the language switch; the other
// language's caption shows as a tool tip over the caption only, not over the whole section.

#include <QGroupBox>

#include "ui/widgets/control.h"

namespace cantovox {

class SectionBox : public QGroupBox, public Control {
    Q_OBJECT
  public:
    SectionBox(const QString& name, const QString& caption, const QString& hint,
               QWidget* parent = nullptr);

    QString caption() const override { return title(); }
    void setCaption(const QString& t) override { setTitle(t); }

  protected:
    bool event(QEvent* event) override;
};

}  // namespace cantovox
