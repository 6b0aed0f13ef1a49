/*
 * Keeps a tab button's face as two fields, text colour and opaque face, and rebuilds the whole
 * style sheet from both whenever one changes. The selected look is exactly the pair white text
 * with an opaque face. The single setters skip restyling when the value is unchanged.
 */
#include "ui/widgets/tab_button.h"

#include "ui/widgets/look.h"

namespace cantovox {

TabButton::TabButton(const QString& name, const QString& caption, const QString& hint, int tag,
                     QWidget* parent)
    : QToolButton(parent),
      Control(this, ControlClass::None, ToolkitClass::ToolButton),
      textColour_(look::kTabOrange) {
    setObjectName(name);
    setText(caption);
    setOtherCaption(hint);
    setTag(tag);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(52, 28);
    restyle();
}

void TabButton::setTextColour(const QColor& colour) {
    if (colour == textColour_)
        return;
    textColour_ = colour;
    restyle();
}

void TabButton::setOpaqueFace(bool opaque) {
    if (opaque == opaque_)
        return;
    opaque_ = opaque;
    restyle();
}

// Sets both fields without the equality checks, so it always restyles once, even when the look was
// already in place.
void TabButton::setSelectedLook(bool selected) {
    textColour_ = selected ? look::kWhite : look::kTabOrange;
    opaque_ = selected;
    restyle();
}

bool TabButton::selectedLook() const {
    return opaque_ && textColour_ == look::kWhite;
}

// Replaces the whole style sheet: the text colour goes in as its #rrggbb name, and an opaque face
// uses the fixed orange fill instead of transparent.
void TabButton::restyle() {
    setStyleSheet(QStringLiteral("QToolButton{color:%1;background:%2;border:none;"
                                 "border-radius:3px;padding:3px 7px;font-weight:bold;}")
                      .arg(textColour_.name(),
                           opaque_ ? QStringLiteral("#f39800") : QStringLiteral("transparent")));
}

}  // namespace cantovox
