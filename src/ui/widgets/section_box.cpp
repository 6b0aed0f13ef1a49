#include "ui/widgets/section_box.h"

namespace cantovox {

SectionBox::SectionBox(const QString& name, const QString& caption, const QString& hint,
                       QWidget* parent)
    : QGroupBox(caption, parent), Control(this, ControlClass::Section, ToolkitClass::GroupBox) {
    setObjectName(name);
    setHint(hint);
}

}  // namespace cantovox
