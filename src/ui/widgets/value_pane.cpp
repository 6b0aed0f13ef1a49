/*
 * Sets up a centred label with a minimum width and a light bordered face; the style sheet greys
 * the text and the border while the pane is disabled.
 */
#include "ui/widgets/value_pane.h"

namespace cantovox {

ValuePane::ValuePane(const QString& name, QWidget* parent)
    : QLabel(parent), Control(this, ControlClass::ValuePane, ToolkitClass::Pane) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(56);
    setStyleSheet(
        "QLabel{background:#f7f8fa;border:1px solid #c9ced6;border-radius:2px;"
        "padding:1px;color:#202020;}"
        "QLabel:disabled{color:#a8a8a8;border-color:#dde0e4;}");
}

}  // namespace cantovox
