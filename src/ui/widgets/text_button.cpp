/*
 * Wraps a push button whose text is the caption, and whose hint becomes the other-language caption
 * through Control.
 */
#include "ui/widgets/text_button.h"

namespace cantovox {

TextButton::TextButton(const QString& name, const QString& caption, const QString& hint,
                       ToolkitClass toolkit, QWidget* parent)
    : QPushButton(caption, parent), Control(this, ControlClass::None, toolkit) {
    setObjectName(name);
    setOtherCaption(hint);
}

}  // namespace cantovox
