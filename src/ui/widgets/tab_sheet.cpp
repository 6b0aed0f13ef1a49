/*
 * Stores the page's caption in its own field and emits captionChanged on every set, even an
 * unchanged one, so the page's tab can follow.
 */
#include "ui/widgets/tab_sheet.h"

namespace cantovox {

TabSheet::TabSheet(const QString& name, const QString& caption, const QString& hint,
                   QWidget* parent)
    : QWidget(parent),
      Control(this, ControlClass::None, ToolkitClass::TabSheet),
      caption_(caption) {
    setObjectName(name);
    setOtherCaption(hint);
}

void TabSheet::setCaption(const QString& t) {
    caption_ = t;
    emit captionChanged(t);
}

}  // namespace cantovox
