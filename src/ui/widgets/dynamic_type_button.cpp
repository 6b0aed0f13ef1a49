/*
 * Builds a dynamic-type button whose tag holds its position, the value the button chooses.
 */
#include "ui/widgets/dynamic_type_button.h"

namespace cantovox {

DynamicTypeButton::DynamicTypeButton(const QString& name, int band, int position, QWidget* parent)
    : BitmapButton(name, ControlClass::DynamicTypeButton, parent), band_(band) {
    setTag(position);
}

}  // namespace cantovox
