// A page section with a row per parameter: label, control, value pane and, for a level with a
// phase, the phase button at the end of the level's row.
#include <QGridLayout>

#include "model/catalogue.h"
#include "ui/page_builder.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/section_box.h"

namespace cantovox {

namespace {

// Only registry-bound parameter entries with a control or a value pane get a row; any other entry
// is skipped without taking a row.
bool shownOnPage(const CatalogueEntry& e) {
    if (e.binding != Binding::Registry || !e.isParameter())
        return false;
    return !e.control.empty() || !e.pane.empty();
}

}  // namespace

SectionBox* buildParamSection(ControlFactory& f, const QString& name, const QString& zh,
                              const QString& en, int group, int first, int last, QWidget* parent) {
    // The grid's columns are 0 for the label, 1 for the control (the only stretching column), 2
    // for the value pane or band-0 control, and 3 for a phase button. row starts at -1 so the
    // first shown entry takes row 0.
    SectionBox* box = f.section(name, zh, en, parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    int row = -1;
    for (int s = first; s <= last; ++s) {
        const auto e = entryAt(group, s);
        if (!e || !shownOnPage(*e))
            continue;
        const bool hidden = (e->flags & kLabelHidden) != 0 || e->control.hidden();
        QWidget* control = f.make(*e, e->control, box);
        // A phase button takes no row of its own and goes into column 3 of the last row. Only as
        // the first shown entry, with row still -1, does it get a row like any other control.
        if (e->control.kind == ControlClass::PhaseButton && row >= 0) {
            grid->addWidget(control, row, 3);  // the phase of the level above
            continue;
        }
        ++row;
        // Mute buttons get no label and sit alone, left-aligned, in column 1.
        if (e->control.kind != ControlClass::MuteButton) {
            // Without a named label control, the label is named after the control plus "Label".
            const QString labelName = e->labelControl.empty()
                                          ? QString::fromStdString(e->control.name) + "Label"
                                          : qstr(e->labelControl);
            auto* l = f.label(labelName, qstr(e->labelZh), qstr(e->labelEn), box);
            l->setMinimumWidth(52);
            grid->addWidget(l, row, 0);
            // Visibility is set only for hidden or stereo-only labels, and a stereo-only label is
            // shown unless it is also hidden.
            if (hidden || (e->flags & kLabelStereoOnly) != 0)
                l->setVisible(!hidden);
        }
        QWidget* pane = f.make(*e, e->pane, box);
        QWidget* spin = f.make(*e, e->band[0], box);
        if (e->control.kind == ControlClass::MuteButton) {
            grid->addWidget(control, row, 1, 1, 1, Qt::AlignLeft);
        } else if (pane != nullptr) {
            grid->addWidget(control, row, 1);
            grid->addWidget(pane, row, 2);
        } else if (spin != nullptr) {
            grid->addWidget(control, row, 1);
            grid->addWidget(spin, row, 2, Qt::AlignLeft);
        } else {
            grid->addWidget(control, row, 1, 1, 2);
        }
        if (hidden) {
            control->hide();
            if (pane)
                pane->hide();
            if (spin)
                spin->hide();
        }
    }
    // The stretch row after the last row keeps the rows at the top; with no rows shown, it is row
    // 0.
    grid->setRowStretch(row + 1, 1);
    return box;
}

}  // namespace cantovox
