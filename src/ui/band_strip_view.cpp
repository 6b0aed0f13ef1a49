/*
 * Holds the descriptions of the three scrolling band strips and lays out a BandStripView. The
 * strip of band columns sits in a scroll area whose own scroll bars are hidden, and a separate
 * horizontal bar below it counts whole columns. The constructor fixes the strip's width to all of
 * its columns and calls place(), and every resize calls place() again. place() picks how many
 * whole columns fit, sizes the area and the bar to them, resets the bar's range and scrolls the
 * area to the bar's value times the column width.
 */
#include "ui/band_strip_view.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "model/param_address.h"

namespace cantovox {

namespace {

// The order here gives each strip its index in bandStrips(): 0 music, 1 microphone, 2 output. The
// third field is the number of columns shown at design size, for example 9 for music.
constexpr std::array<BandStripInfo, 3> kStrips{{
    {grp::Music, 0, 9, "MusBandStrip", "MusScrollBox", "MusPanScrollBar"},
    {grp::Mic1, 1, 8, "MicBandStrip", "MicScrollBox", "MicPanScrollBar"},
    {grp::Main, 3, 5, "MainBandStrip", "MainScrollBox", "MainPanScrollBar"},
}};

constexpr int kGap = 2;  // between the scroll box and its bar

}  // namespace

std::span<const BandStripInfo> bandStrips() {
    return kStrips;
}

// Returns the first strip whose family matches, so families other than 0, 1 and 3 give nullptr.
const BandStripInfo* bandStripOfFamily(int family) {
    for (const BandStripInfo& s : kStrips) {
        if (s.family == family)
            return &s;
    }
    return nullptr;
}

// bands_ is at least 1, so the clamp's upper bound never falls below its lower bound;
// designVisible_ then lies in 1..bands_.
BandStripView::BandStripView(const BandStripInfo& info, QWidget* strip, int bands, QWidget* parent)
    : QWidget(parent),
      scroll_(new QScrollArea(this)),
      bar_(new QScrollBar(Qt::Horizontal, this)),
      strip_(strip),
      bands_(std::max(1, bands)),
      designVisible_(std::clamp(info.designVisible, 1, std::max(1, bands))),
      visible_(designVisible_) {
    setObjectName(QLatin1String(info.view));
    scroll_->setObjectName(QLatin1String(info.scrollBox));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    strip->setFixedWidth(bands_ * kBandColumnWidth);
    scroll_->setWidget(strip);
    bar_->setObjectName(QLatin1String(info.scrollBar));
    bar_->setPageStep(1);
    // One step is one column. For example, 12 bands with 9 visible give a range of 0 to 3.
    bar_->setRange(0, bands_ - visible_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMaximumWidth(bands_ * kBandColumnWidth);
    place();
}

QSize BandStripView::sizeHint() const {
    return {designVisible_ * kBandColumnWidth,
            strip_->sizeHint().height() + kGap + bar_->sizeHint().height()};
}

QSize BandStripView::minimumSizeHint() const {
    return {designVisible_ * kBandColumnWidth,
            strip_->minimumSizeHint().height() + kGap + bar_->sizeHint().height()};
}

void BandStripView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void BandStripView::place() {
    // For example, a width of 700 holds 700 / 65 = 10 whole columns. A narrower width still lays
    // out designVisible_ columns, and a wider one no more than bands_.
    visible_ = std::clamp(width() / kBandColumnWidth, designVisible_, bands_);
    const int w = visible_ * kBandColumnWidth;
    const int barHeight = bar_->sizeHint().height();
    scroll_->setGeometry(0, 0, w, std::max(0, height() - barHeight - kGap));
    bar_->setGeometry(0, height() - barHeight, w, barHeight);
    // The bar clamps its value into the new range before it is read below.
    bar_->setRange(0, bands_ - visible_);  // keeps the position within the new range
    // The bar's value is in columns and the area's offset is in pixels: a value of 2 scrolls by
    // 130.
    scroll_->horizontalScrollBar()->setValue(bar_->value() * kBandColumnWidth);
}

}  // namespace cantovox
