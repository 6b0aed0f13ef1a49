/*
 * Limits the section box's tool tip, which holds the other-language caption, to its title label. A
 * tool-tip event anywhere else in the box hides any shown tip and is consumed.
 */
#include "ui/widgets/section_box.h"

#include <QHelpEvent>
#include <QStyleOptionGroupBox>
#include <QToolTip>

namespace cantovox {

SectionBox::SectionBox(const QString& name, const QString& caption, const QString& hint,
                       QWidget* parent)
    : QGroupBox(caption, parent), Control(this, ControlClass::Section, ToolkitClass::GroupBox) {
    setObjectName(name);
    setOtherCaption(hint);
}

bool SectionBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        QStyleOptionGroupBox opt;
        initStyleOption(&opt);
        const QRect label =
            style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
        if (!label.contains(static_cast<QHelpEvent*>(event)->pos())) {
            QToolTip::hideText();
            event->ignore();
            // Returning true keeps QGroupBox from showing the tip over the rest of the box.
            return true;
        }
    }
    return QGroupBox::event(event);
}

}  // namespace cantovox
