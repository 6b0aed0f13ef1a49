/*
 * Stores the other-language caption, then hands it to showOtherCaption for display.
 */
#include "ui/widgets/control.h"

namespace cantovox {

void Control::setOtherCaption(const QString& text) {
    otherCaption_ = text;
    showOtherCaption(text);
}

}  // namespace cantovox
