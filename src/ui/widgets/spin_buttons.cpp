/*
 * Builds a pair of flat arrow tool buttons in a zero-margin box layout and re-emits each button's
 * click as the widget's own downClicked or upClicked signal. The orientation picks the arrows, the
 * fixed sizes and the order: horizontal puts down (left) before up (right), and vertical stacks up
 * above down.
 */
#include "ui/widgets/spin_buttons.h"

#include <QBoxLayout>

namespace cantovox {

SpinButtons::SpinButtons(const QString& name, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), Control(this, ControlClass::SpinButtons, ToolkitClass::SpinButton) {
    setObjectName(name);
    down_ = new QToolButton(this);
    up_ = new QToolButton(this);
    // Child names derive from the pair's name, so a pair named "Gain" gets "GainDown" and
    // "GainUp".
    down_->setObjectName(name + QStringLiteral("Down"));
    up_->setObjectName(name + QStringLiteral("Up"));
    const bool horizontal = orientation == Qt::Horizontal;
    down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    for (QToolButton* b : {down_, up_}) {
        // The buttons never take focus, so a click leaves keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setFixedSize(horizontal ? QSize(16, 20) : QSize(12, 11));
    }
    auto* layout =
        new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (horizontal) {
        layout->addWidget(down_);
        layout->addWidget(up_);
    } else {
        layout->addWidget(up_);
        layout->addWidget(down_);
    }
    connect(down_, &QToolButton::clicked, this, &SpinButtons::downClicked);
    connect(up_, &QToolButton::clicked, this, &SpinButtons::upClicked);
}

}  // namespace cantovox
