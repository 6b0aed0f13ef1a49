/*
 * Draws the marker as a fixed 10 by 8 red triangle pointing down. Mouse events pass through it to
 * the widgets beneath.
 */
#include "ui/widgets/image_marker.h"

#include <QPainter>
#include <QPolygonF>

#include "ui/widgets/look.h"

namespace cantovox {

ImageMarker::ImageMarker(const QString& name, QWidget* parent)
    : QWidget(parent), Control(this, ControlClass::Image, ToolkitClass::Image) {
    setObjectName(name);
    setFixedSize(10, 8);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageMarker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(look::kMutedRed);
    // The three points span the whole 10 by 8 area, with the tip at the bottom centre.
    const QPolygonF tri{{0, 0}, {10, 0}, {5, 8}};
    p.drawPolygon(tri);
}

}  // namespace cantovox
