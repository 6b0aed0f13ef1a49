// The dynamic EQ page: three bands, each with its off / below / above buttons, its band column
// and its detector, attack, release and ratio.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/catalogue.h"
#include "ui/page_builder.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/section_box.h"

namespace cantovox {

QWidget* buildBandColumn(ControlFactory& f, int group, int band, QWidget* parent);

// Lays out three section boxes side by side with equal stretch, one per dynamic EQ band. Box names
// and captions count from 1 (DEQGroup1 to DEQGroup3), while band indices passed to the catalogue
// count from 0.
QWidget* buildDynamicEqPage(ControlFactory& f, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(0, 0, 0, 0);
    for (int b = 0; b < 3; ++b) {
        const int k = b + 1;
        SectionBox* box =
            f.section(QStringLiteral("DEQGroup%1").arg(k), QStringLiteral("动态均衡 %1").arg(k),
                      QStringLiteral("DEQ %1").arg(k), page);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(6, 4, 6, 4);
        // The type entry is found through the band's DynamicType slot, and its label leads the
        // row.
        const auto typeEntry =
            entryAt(grp::DynamicEq, bandPartSlot(grp::DynamicEq, b, BandPart::DynamicType));
        auto* typeRow = new QHBoxLayout;
        typeRow->addWidget(f.label(QStringLiteral("DEQTypeLabel%1").arg(k),
                                   qstr(typeEntry->labelZh), qstr(typeEntry->labelEn), box));
        // This control is created so that it gets registered; it is parented to the box but not
        // added to the row.
        f.make(*typeEntry, typeEntry->control, box);  // DEQTypeBox, hidden
        // The first three of the entry's band controls become the row's buttons.
        for (int t = 0; t < 3; ++t)
            typeRow->addWidget(f.make(*typeEntry, typeEntry->band[t], box));
        typeRow->addStretch(1);
        v->addLayout(typeRow);

        auto* body = new QHBoxLayout;
        body->addWidget(buildBandColumn(f, grp::DynamicEq, b, box));
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(3);
        int row = 0;
        // Each of the four parameters takes two grid rows: its label spans both columns, then its
        // control sits in column 0 and its value pane in column 1. For example, Release, the third
        // part, uses rows 4 and 5.
        for (BandPart part :
             {BandPart::DetectorLevel, BandPart::Attack, BandPart::Release, BandPart::Ratio}) {
            const auto e = entryAt(grp::DynamicEq, bandPartSlot(grp::DynamicEq, b, part));
            auto* l = f.label(QString::fromStdString(e->control.name) + "Label", qstr(e->labelZh),
                              qstr(e->labelEn), box);
            grid->addWidget(l, row * 2, 0, 1, 2);
            grid->addWidget(f.make(*e, e->control, box), row * 2 + 1, 0);
            grid->addWidget(f.make(*e, e->pane, box), row * 2 + 1, 1);
            ++row;
        }
        // A stretch on the row after the last pair (row 8) keeps the parameters packed at the top.
        grid->setRowStretch(row * 2, 1);
        // The grid takes the body's spare width, leaving the band column at its own size.
        body->addLayout(grid, 1);
        v->addLayout(body, 1);
        h->addWidget(box, 1);
    }
    return page;
}

}  // namespace cantovox
