/*
 * Greys the value widgets until the first download and shows a warning line. The constructor
 * inserts the line, hidden, after the status label. apply collects every edit box, value pane,
 * list box and track bar, except the two IP fields, and gives each a 0.4 opacity effect. read
 * removes those effects and hides the line once; read_ then makes both apply and read do nothing
 * for the rest of the run. setLanguage switches the line's text.
 */
#include "ui/offline_look.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>

#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

namespace {
constexpr const char* kLineZh = "未从设备读取";
constexpr const char* kLineEn = "Values not read from a box";
constexpr qreal kGreyedOpacity = 0.4;

// Gathers every child widget of type T, skipping IPstrEdit and IPPortStrEdit so these keep their
// normal look. The QPointer entries become null if a widget is deleted later.
template <class T>
void collect(QWidget& window, std::vector<QPointer<QWidget>>& out) {
    for (T* w : window.findChildren<T*>()) {
        if (w->objectName() != QLatin1String("IPstrEdit") &&
            w->objectName() != QLatin1String("IPPortStrEdit"))
            out.emplace_back(w);
    }
}
}  // namespace

OfflineLook::OfflineLook(QWidget& window, QWidget* statusNeighbour, QObject* parent)
    : QObject(parent), window_(window) {
    // Without a neighbour or its parent, no line is made; line() then stays null and every line
    // step is skipped.
    if (statusNeighbour == nullptr || statusNeighbour->parentWidget() == nullptr)
        return;
    line_ = new QLabel(QString::fromUtf8(kLineZh), statusNeighbour->parentWidget());
    line_->setObjectName(QStringLiteral("OfflineValuesLabel"));
    line_->setStyleSheet(QStringLiteral("color:#f39800;padding:0 4px;"));
    if (auto* box = qobject_cast<QBoxLayout*>(statusNeighbour->parentWidget()->layout())) {
        const int at = box->indexOf(statusNeighbour);
        // The line goes right after the neighbour, or at the end when the neighbour is not in that
        // box layout. Under a layout that is not a QBoxLayout, the line is parented but not laid
        // out.
        box->insertWidget(at < 0 ? box->count() : at + 1, line_);
    }
    line_->hide();
}

void OfflineLook::apply() {
    if (read_)
        return;
    // The list is rebuilt on each call, so a repeated apply does not keep old entries.
    // setGraphicsEffect replaces any earlier effect on the widget.
    greyed_.clear();
    collect<EditBox>(window_, greyed_);
    collect<ValuePane>(window_, greyed_);
    collect<ListBox>(window_, greyed_);
    collect<TrackBar>(window_, greyed_);
    for (const QPointer<QWidget>& w : greyed_) {
        auto* effect = new QGraphicsOpacityEffect(w);
        effect->setOpacity(kGreyedOpacity);
        w->setGraphicsEffect(effect);
    }
    if (line_ != nullptr)
        line_->show();
}

void OfflineLook::read() {
    if (read_)
        return;
    read_ = true;
    for (const QPointer<QWidget>& w : greyed_) {
        // A widget deleted since apply leaves a null pointer, which is skipped. Setting a null
        // effect removes the opacity effect.
        if (w != nullptr)
            w->setGraphicsEffect(nullptr);
    }
    greyed_.clear();
    if (line_ != nullptr)
        line_->hide();
}

void OfflineLook::setLanguage(int uiLanguage) {
    // Any value other than 1 gives the English text.
    if (line_ != nullptr)
        line_->setText(QString::fromUtf8(uiLanguage == 1 ? kLineZh : kLineEn));
}

}  // namespace cantovox
