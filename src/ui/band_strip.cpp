// EQ band strips: one column per band with its number, type box and type labels, frequency,
// gain bar and gain, Q and its spin buttons. The music, microphone and output strips have more
// bands than their page shows and scroll (BandStripView).
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/catalogue.h"
#include "model/group_tables.h"
#include "ui/band_strip_view.h"
#include "ui/page_builder.h"
#include "ui/page_handlers.h"
#include "ui/widgets/caption_label.h"

namespace cantovox {

namespace {

// A band part with no catalogue slot yields a default CatalogueEntry, so the widget makers below
// always get an entry.
CatalogueEntry entryOf(int group, int band, BandPart part) {
    return entryAt(group, bandPartSlot(group, band, part)).value_or(CatalogueEntry{});
}

}  // namespace

// One band's column. Shared with the dynamic EQ page.
QWidget* buildBandColumn(ControlFactory& f, int group, int band, QWidget* parent) {
    const auto names = bandControls(group, band);
    auto* col = new QWidget(parent);
    // The object name is the pattern prefix plus the 1-based band number, so band index 0 gives
    // "<prefix>Band1".
    col->setObjectName(
        QStringLiteral("%1Band%2").arg(qstr(bandPatternOf(group)->prefix)).arg(band + 1));
    col->setFixedWidth(kBandColumnWidth);
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(3);

    // fillTables later finds this label by its object name, pointLabel, and files it in the
    // registry's point label lists that SelectBand highlights.
    auto* number = f.label(QString::fromStdString(names->pointLabel),
                           QString::fromStdString(names->pointCaption), {}, col, false);
    number->setAlignment(Qt::AlignCenter);
    v->addWidget(number);

    const auto type = entryOf(group, band, BandPart::Type);
    v->addWidget(f.make(type, type.control, col));
    auto* labels = new QGridLayout;
    labels->setSpacing(2);
    // A 2x2 grid: t = 0, 1 fill row 0 and t = 2, 3 fill row 1. tagControls gives label slot t band
    // type t.
    for (int t = 0; t < 4; ++t)
        labels->addWidget(f.make(type, type.band[t], col), t / 2, t % 2, Qt::AlignCenter);
    v->addLayout(labels);

    const auto freq = entryOf(group, band, BandPart::Frequency);
    v->addWidget(f.make(freq, freq.control, col));

    const auto gain = entryOf(group, band, BandPart::Gain);
    // The gain bar is band slot 0 of the gain entry. With a stretch of 1 and a minimum height of
    // 90, it takes the column's spare height.
    QWidget* gainBar = f.make(gain, gain.band[0], col);
    gainBar->setMinimumHeight(90);
    v->addWidget(gainBar, 1, Qt::AlignHCenter);
    v->addWidget(f.make(gain, gain.control, col));

    const auto q = entryOf(group, band, BandPart::Q);
    const auto shelfQ = entryOf(group, band, BandPart::ShelfQ);
    auto* qRow = new QHBoxLayout;
    qRow->setSpacing(0);
    qRow->addWidget(f.make(q, q.control, col), 1);  // the one Q edit of both Q slots
    // The spin buttons come from Q's band slot 0. When f.make gives none, they come from the shelf
    // Q entry. If neither gives one, the row holds only the edit.
    QWidget* spin = f.make(q, q.band[0], col);
    if (spin == nullptr)
        spin = f.make(shelfQ, shelfQ.band[0], col);
    if (spin != nullptr)
        qRow->addWidget(spin);
    v->addLayout(qRow);
    return col;
}

QWidget* buildBandStrip(UiContext& ui, ControlFactory& f, int group, const BandStripInfo* scrolling,
                        QWidget* parent) {
    const BandPattern* p = bandPatternOf(group);
    auto* strip = new QWidget;
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (int b = 0; b < p->bands; ++b)
        h->addWidget(buildBandColumn(f, group, b, strip));

    // Without scrolling info, the bare strip is returned under `parent`. Otherwise the strip is
    // created parentless here and the view takes it into its scroll box.
    if (scrolling == nullptr) {
        strip->setParent(parent);
        return strip;
    }
    // The view and its parts carry the object names from `scrolling`, which fillWindowControls
    // later looks up.
    auto* view = f.reg(new BandStripView(*scrolling, strip, p->bands, parent));
    f.reg(view->scrollBox());
    f.reg(view->scrollBar());
    // This index is only meaningful when `scrolling` points into bandStrips(): 0 music, 1
    // microphone, 2 output.
    const int which = static_cast<int>(scrolling - bandStrips().data());
    UiContext* u = &ui;
    // The lambda keeps a pointer to `ui`, which must outlive the view. Using the view as the
    // context drops the connection when the view is destroyed.
    QObject::connect(view->scrollBar(), &QScrollBar::valueChanged, view,
                     [u, which](int pos) { MusPanScrollBarChange(*u, which, pos); });
    return view;
}

}  // namespace cantovox
