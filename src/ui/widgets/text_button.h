#pragma once
// Push button with a caption (switched by the language switch), for the few plain buttons of
// the window and its dialogs.

#include <QPushButton>

#include "ui/widgets/control.h"

namespace cantovox {

class TextButton : public QPushButton, public Control {
    Q_OBJECT
  public:
    TextButton(const QString& name, const QString& caption, const QString& hint,
               ToolkitClass toolkit = ToolkitClass::Button, QWidget* parent = nullptr);

    QString caption() const override { return text(); }
    void setCaption(const QString& t) override { setText(t); }
};

}  // namespace cantovox
