/*
 * Turns mouse input on the EQ graph's markers, on its plot and on the system page's maximum-volume
 * handles into control values, sharing one DragState across all handlers. A left press on a marker
 * seeds the applied frequency and gain from what its band stores. Each move then clamps the
 * marker, converts its centre to Hz and dB, encodes both, and lets ApplyDrag write only the
 * encoded values that changed. A right press on a band marker that has a Q edit box turns sideways
 * movement into steps of that box. Timer1 flushes pending values and redraws edits made elsewhere,
 * and wake restarts it on mouse up, on Q steps and on window input seen by the event filter.
 */
#include "ui/graph_interaction.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/value_codec.h"
#include "ui/eq_graph_widget.h"
#include "ui/graph_binding.h"
#include "ui/widgets/image_marker.h"
#include "ui/widgets/track_bar.h"

namespace cantovox {

namespace {

constexpr int kTimer1Ms = 10;
// A dragged marker's centre is held between these frequencies: the low end is enforced in pixels
// before conversion, the high end after the pixel position is converted to Hz.
constexpr double kLowestDragHz = 19.5;
constexpr double kHighestDragHz = 20600;
// On the dynamic EQ page a dragged gain never goes below this; the marker is moved back to that
// height too.
constexpr double kDynamicEqLowestDb = -12;
// Pointer travel in plot pixels, counted from the last step, needed for one Q step.
constexpr int kQStepPixels = 3;
// Markers from this index on take no Q steps (the microphone page's bands 16 to 20).
constexpr int kQStepMarkerLimit = 15;
// Codec numbers handed to ParseValueText to turn Hz and dB into the values the controls store and
// compare.
constexpr int kFrequencyCodec = 2;
constexpr int kGainCodec = 3;
constexpr int kFrequencyIndex = 1;  // in-band index of a band's frequency
// In-band index of a band's Q, as bandAddress passes it to BandSlot.
constexpr int kQIndex = 3;

// FormPageItem pages and what their markers may do: bands above `lastBand` are crossovers,
// which move sideways only, or not at all on the pages without crossovers.
struct PageRule {
    int page;
    int lastBand;
    bool crossoversFixed;  // crossover markers do not move at all
    bool passFreezesAll;   // with the EQ-pass label up, no marker moves (else: band markers)
};
// Pages not listed here put no restriction on marker movement, because ruleOf returns null for
// them.
constexpr PageRule kPageRules[] = {
    {0, 14, false, true},   // music
    {1, 19, false, false},  // microphones
    {2, 6, false, false},   // effects
    {3, 9, false, false},   // outputs
    {4, 4, true, false},    // hint EQ
    {8, 2, true, false},    // dynamic EQ
};
constexpr int kDynamicEqPage = 8;

// Linear search; null means the shown page has no rule.
const PageRule* ruleOf(int page) {
    for (const PageRule& r : kPageRules)
        if (r.page == page)
            return &r;
    return nullptr;
}

// The volume handles: left positions 53 to 211 on the designed bar stand for bar positions
// 0 to 84, 1.89 pixels each.
constexpr double kHandleLeftMin = 53;
constexpr double kHandleLeftMax = 211;
// Example: bar position 0 gives left 53 and position 84 gives 53 + 84 × 1.89 = 211.76; a left of
// 100 maps back to (100 − 53) / 1.89 = 24.87, which rounds to 25.
constexpr double kHandlePixelsPerStep = 1.89;

}  // namespace

GraphInteraction::GraphInteraction(UiContext& ui, EqGraphWidget& graph, ValueEntry& entry,
                                   QObject* parent)
    : QObject(parent), ui_(ui), graph_(graph), entry_(entry) {
    // The timer is only configured here; wake or setSpectrumPacing starts it.
    timer1_.setInterval(kTimer1Ms);
    connect(&timer1_, &QTimer::timeout, this, &GraphInteraction::Timer1Timer);
}

GraphInteraction::~GraphInteraction() {
    // Removes the application-wide filter that watchWindow installed; qApp may already be gone at
    // shutdown.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

int GraphInteraction::bandCount() const {
    // Capped at kHighPassMarker because marker indices from kHighPassMarker on are crossovers, and
    // their graph entries follow the bands.
    return std::min(bandCountOf(ui_.currentPageGroup()), kHighPassMarker);
}

int GraphInteraction::bandAddress(int band, int k) const {
    const int group = ui_.currentPageGroup();
    const int slot = BandSlot(group, band, k);
    // -1 when the group has no slot for that band and in-band index, and callers skip it.
    return slot < 0 ? -1 : makeAddress(group, slot);
}

void GraphInteraction::selectFrequencyEdit(int band) {
    const int address = bandAddress(band, kFrequencyIndex);
    if (address >= 0)
        graph_binding::selectEditBox(ui_, entry_, address);
}

void GraphInteraction::EP1MouseDown(GraphMarker* marker, Qt::MouseButton button, QPoint pos) {
    if (marker != nullptr)
        marker->setCursor(Qt::CrossCursor);
    // Dragging is set before any early return, so a press on no marker still counts as a drag;
    // EP1MouseMove then ignores it because index is -1.
    drag_.pressX = pos.x();
    drag_.pressY = pos.y();
    setDragging(true);
    drag_.index = marker != nullptr ? marker->index() : -1;
    if (drag_.index == -1 || !ui_.state.windowShown)
        return;
    // Clears any Q mode left from an earlier right press.
    drag_.QAdjustMode = false;
    const bool locked = graph_binding::outputPageLocked(ui_);
    const int index = drag_.index;
    if (button == Qt::LeftButton) {
        // On a locked output page a left press starts no drag at all.
        if (locked) {
            setDragging(false);
            return;
        }
        // A crossover marker redraws its crossover entry, placed after the page group's bands; a
        // band marker selects its frequency edit box.
        if (index >= kHighPassMarker)
            graph_.drawEqGraph(bandCount() + index - kHighPassMarker, ui_.currentPageGroup());
        else
            selectFrequencyEdit(index);
        // The drag starts from what the marker's band holds, so the first move writes only
        // what it changes, whatever band was dragged before.
        const EqGraph& g = graph_.graph();
        const auto& controls = g.controls();
        const auto i = static_cast<std::size_t>(index);
        // With no stored value, appliedFreq keeps whatever the previous drag left.
        if (auto f = graph_binding::storedValue(ui_, controls.frequency[i]))
            drag_.appliedFreq = static_cast<float>(*f);
        const bool band = index < kHighPassMarker;
        // Crossovers have no gain control, so their gain is read from the marker's vertical centre
        // on the plot and encoded with the gain codec.
        const auto gain = band ? graph_binding::storedValue(ui_, controls.gain[i]) : std::nullopt;
        drag_.appliedGain =
            gain ? static_cast<float>(*gain)
                 : static_cast<float>(ParseValueText(
                       kGainCodec, GraphGainAt(g.metrics(), marker->y() + marker->height() / 2)));
        // Pending equals applied, so hasWork sees nothing to flush until the marker actually
        // moves.
        drag_.pendingFreq = drag_.appliedFreq;
        drag_.pendingGain = drag_.appliedGain;
        return;
    }
    if (button == Qt::RightButton) {
        // A right press never drags the marker; its movement is read as Q steps instead.
        setDragging(false);
        // Q steps compare positions on the plot: the press is taken there too.
        const QPoint onPlot = marker->mapTo(graph_.plot(), pos);
        drag_.pressX = onPlot.x();
        drag_.pressY = onPlot.y();
        // Crossovers have no Q to step.
        if (locked || index >= kHighPassMarker)
            return;
        const int address = bandAddress(index, kQIndex);
        // Q mode is entered only when the band's Q edit box exists, and that box becomes the
        // current edit that stepCurrentEdit changes.
        if (address >= 0 && graph_binding::editBoxAt(ui_, address) != nullptr) {
            graph_binding::selectEditBox(ui_, entry_, address);
            drag_.QAdjustMode = true;
        }
    }
}

void GraphInteraction::EP1MouseMove(GraphMarker* marker, Qt::MouseButtons buttons, QPoint pos) {
    if (marker == nullptr)
        return;
    if (drag_.QAdjustMode) {
        // The right button was pressed on this marker: the movement counts on the plot.
        Image1MouseMove(buttons, marker->mapTo(graph_.plot(), pos));
        return;
    }
    if (!drag_.dragging || drag_.index == -1)
        return;
    // pos is relative to the marker, which moves with the pointer, so the press point stays the
    // grab offset and dx, dy are the movement since the last move.
    int dx = pos.x() - drag_.pressX;
    int dy = pos.y() - drag_.pressY;
    const int index = drag_.index;
    const bool crossover = index >= kHighPassMarker;
    if (const PageRule* rule = ruleOf(graph_binding::shownFormPage(ui_))) {
        const bool passShown = graph_binding::eqPassShown(ui_);
        // With the EQ-pass label up, the music page freezes every marker; other pages freeze only
        // band markers.
        if (passShown && (rule->passFreezesAll || !crossover))
            return;
        if (index > rule->lastBand) {
            if (rule->crossoversFixed)
                return;
            // A crossover on a page with moving crossovers slides sideways only.
            dy = 0;
        }
    }
    QPoint topLeft = marker->pos();
    if (dx != 0)
        topLeft.rx() += dx;
    if (dy != 0)
        topLeft.ry() += dy;
    const GraphMetrics& m = graph_.graph().metrics();
    const int h = marker->height() / 2;
    const int H = graph_.plot()->height();
    // Keeps the marker's centre inside the plot: with height 12 (h = 6) and plot height 200, the
    // top stays in −6..194, so the centre stays in 0..200.
    topLeft.setY(std::min(std::max(topLeft.y(), -h), H - h));
    topLeft.setX(std::max(topLeft.x(), roundPixel(GraphX(m, kLowestDragHz) - h)));

    // Frequency is rounded to whole Hz before encoding.
    double hz = std::nearbyint(GraphFrequencyAt(m, topLeft.x() + h));
    double db = GraphGainAt(m, topLeft.y() + h);
    if (hz > kHighestDragHz) {
        hz = kHighestDragHz;
        topLeft.setX(roundPixel(GraphX(m, kHighestDragHz) - h));
    }
    // Clamping gain leaves the marker where it is; only the dynamic-EQ floor below also moves it.
    db = std::clamp(db, static_cast<double>(GraphGainMin), static_cast<double>(GraphGainMax));
    if (graph_binding::shownFormPage(ui_) == kDynamicEqPage && db < kDynamicEqLowestDb) {
        db = kDynamicEqLowestDb;
        topLeft.setY(roundPixel(GraphY(m, kDynamicEqLowestDb) - h));
    }
    marker->move(topLeft);
    // The raw Hz and dB are kept beside the encoded values, which are what get compared and
    // written.
    drag_.pendingFreqHz = static_cast<float>(hz);
    drag_.pendingGainDb = static_cast<float>(db);
    drag_.current = index;
    drag_.pendingFreq = static_cast<float>(ParseValueText(kFrequencyCodec, hz));
    drag_.pendingGain = static_cast<float>(ParseValueText(kGainCodec, db));
    // A move that changes neither encoded value writes nothing.
    if (drag_.pendingFreq == drag_.appliedFreq && drag_.pendingGain == drag_.appliedGain)
        return;
    ApplyDrag();
}

void GraphInteraction::ApplyDrag() {
    const auto& controls = graph_.graph().controls();
    // Clamped so a stray current index cannot read past the controls arrays.
    const auto i = static_cast<std::size_t>(std::clamp(drag_.current, 0, kMarkerCount - 1));
    const bool freqChanged = drag_.pendingFreq != drag_.appliedFreq;
    const bool gainChanged = drag_.pendingGain != drag_.appliedGain;
    if (freqChanged) {
        graph_binding::writeUserValue(ui_, controls.frequency[i], drag_.pendingFreq);
        drag_.appliedFreq = drag_.pendingFreq;
    }
    if (gainChanged) {
        drag_.appliedGain = drag_.pendingGain;
        // Crossovers have no gain control: nothing is written for them.
        graph_binding::writeUserValue(ui_, controls.gain[i], drag_.pendingGain);
    }
    const LastEditRecord& last = ui_.model.LastEdit;
    // The last drawn edit is remembered, so edits made anywhere, typed ones included, are drawn
    // exactly once.
    if (last.address != drag_.drawnAddress || last.value != drag_.drawnValue) {
        drag_.drawnAddress = last.address;
        drag_.drawnValue = last.value;
        const int located = LocateBand(last.address);
        if (located != kNoBand)
            graph_.drawEqGraph(located >> 8, last.address / 256);
    }
}

void GraphInteraction::EP1MouseUp(GraphMarker* marker, Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton) {
        // Right releases end Q mode in plot coordinates.
        if (marker != nullptr)
            Image1MouseUp(button, marker->mapTo(graph_.plot(), pos));
        return;
    }
    if (button != Qt::LeftButton)
        return;
    drag_.QAdjustMode = false;
    if (!drag_.dragging)
        return;
    setDragging(false);
    if (marker != nullptr)
        marker->unsetCursor();
    // After a band drag the frequency edit box is selected again, unless the output page is
    // locked.
    if (drag_.index >= 0 && drag_.index < kHighPassMarker && !graph_binding::outputPageLocked(ui_))
        selectFrequencyEdit(drag_.index);
    // Wakes Timer1 to flush anything the last move left pending.
    wake();
}

void GraphInteraction::Image1MouseMove(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & Qt::RightButton) || !drag_.QAdjustMode || drag_.index < 0 ||
        drag_.index >= kQStepMarkerLimit)
        return;
    // Example: press at x 100, move to 103: one step up, and the reference becomes 103; moving
    // back to 100 steps down. Moves of 1 or 2 pixels keep the old reference, so slow movement
    // still adds up to a step.
    if (pos.x() - drag_.pressX >= kQStepPixels)
        graph_binding::stepCurrentEdit(entry_, true);
    else if (drag_.pressX - pos.x() >= kQStepPixels)
        graph_binding::stepCurrentEdit(entry_, false);
    else
        return;
    setDragging(false);
    drag_.pressX = pos.x();
    drag_.pressY = pos.y();
    // ApplyDrag and Timer1 then target the stepped marker.
    drag_.current = drag_.index;
    wake();
}

void GraphInteraction::Image1MouseUp(Qt::MouseButton button, QPoint) {
    if (button != Qt::RightButton || !drag_.QAdjustMode || graph_binding::outputPageLocked(ui_))
        return;
    setDragging(false);
    drag_.QAdjustMode = false;
    if (drag_.index >= 0 && drag_.index < kHighPassMarker)
        selectFrequencyEdit(drag_.index);
}

void GraphInteraction::EQlabelMouseUp() {
    setDragging(false);
    drag_.QAdjustMode = false;
}

void GraphInteraction::MusEQPointLabel1Click(int pageGroup, int band) {
    // Uses the page group the label belongs to, not the current one.
    const int slot = BandSlot(pageGroup, band, kFrequencyIndex);
    if (slot >= 0)
        graph_binding::selectEditBox(ui_, entry_, makeAddress(pageGroup, slot));
}

// --- volume handles ----------------------------------------------------------------------

void GraphInteraction::MusStartImageMouseDown(ImageMarker* handle, Qt::MouseButton button,
                                              QPoint pos) {
    if (handle == nullptr)
        return;
    // The tag is recorded even for presses that are not left presses.
    drag_.index = handle->tag();
    if (button == Qt::LeftButton) {
        drag_.pressX = pos.x();
        drag_.pressY = pos.y();
        setDragging(true);
    }
}

void GraphInteraction::MusStartImageMouseMove(ImageMarker* handle, QPoint pos) {
    if (handle == nullptr || !drag_.dragging)
        return;
    // The tag picks the maximum bar; the bar three tags lower sets the scale of pointer movement.
    TrackBar* bar = graph_binding::trackBarAt(ui_, handle->tag());
    if (bar == nullptr)
        return;
    // The handle's place in the designed window's pixels, and how many of them one pixel of
    // this window's bar spans.
    const int steps = std::max(1, bar->maximum() - bar->minimum());
    // The fractional design position persists between moves in a property; the first move derives
    // it from the bar position.
    double left = handle->property("designLeft").isValid()
                      ? handle->property("designLeft").toDouble()
                      : kHandleLeftMin + (bar->position() - bar->minimum()) * kHandlePixelsPerStep;
    TrackBar* working = graph_binding::trackBarAt(ui_, handle->tag() - 3);
    const int track = working != nullptr ? std::max(1, working->width() - 10) : steps;
    // Example: 84 steps and a 178-pixel working bar give track 168, so 1.89 × 84 / 168 = 0.945
    // design pixels per pixel; a 10-pixel move adds 9.45, about 5 bar positions.
    const double designPerPixel = kHandlePixelsPerStep * steps / track;
    // The stored position is brought back into the designed range before this move's offset is
    // added.
    left = std::clamp(left, kHandleLeftMin, kHandleLeftMax);
    const int dx = pos.x() - drag_.pressX;
    if (dx != 0)
        left += dx * designPerPixel;
    handle->setProperty("designLeft", left);
    bar->setPosition(roundHalfToEven((left - kHandleLeftMin) / kHandlePixelsPerStep));
}

void GraphInteraction::MusStartImageMouseUp(ImageMarker*) {
    if (drag_.dragging)
        setDragging(false);
}

// --- Timer1 ------------------------------------------------------------------------------

bool GraphInteraction::hasWork() const {
    // While spectrum pacing is set, the timer never stops on its own.
    if (spectrumPacing_)
        return true;
    const LastEditRecord& last = ui_.model.LastEdit;
    return last.address != drag_.drawnAddress || last.value != drag_.drawnValue ||
           drag_.pendingFreq != drag_.appliedFreq || drag_.pendingGain != drag_.appliedGain;
}

void GraphInteraction::Timer1Timer() {
    // During a drag EP1MouseMove applies values itself, and both steps wait for the drag to end.
    if (!drag_.dragging)
        ApplyDrag();
    if (spectrumPacing_ && !drag_.dragging)
        spectrumPacing_();
    if (!hasWork())
        timer1_.stop();
}

void GraphInteraction::setDragging(bool dragging) {
    // draggingChanged is emitted only on a real change.
    if (drag_.dragging == dragging)
        return;
    drag_.dragging = dragging;
    emit draggingChanged(dragging);
}

void GraphInteraction::wake() {
    if (!timer1_.isActive())
        timer1_.start();
}

void GraphInteraction::setSpectrumPacing(std::function<void()> pacing) {
    // An empty function removes pacing, and the timer stops at its next idle tick.
    spectrumPacing_ = std::move(pacing);
    if (spectrumPacing_)
        wake();
}

void GraphInteraction::watchWindow(QWidget* window) {
    window_ = window;
    // The filter sees the whole application; eventFilter keeps only widgets inside this window.
    if (qApp != nullptr)
        qApp->installEventFilter(this);
}

bool GraphInteraction::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            break;
        default:
            return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || window_ == nullptr || w->window() != window_)
        return false;
    // The three maximum-volume handles are recognised by object name and driven here, not by the
    // handle widget itself.
    if (auto* handle = qobject_cast<ImageMarker*>(w)) {
        const QString name = handle->objectName();
        if (name == QLatin1String("MusMaxImage") || name == QLatin1String("MicMaxImage") ||
            name == QLatin1String("EffMaxImage")) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint pos = me->position().toPoint();
            if (event->type() == QEvent::MouseButtonPress)
                MusStartImageMouseDown(handle, me->button(), pos);
            else if (event->type() == QEvent::MouseMove)
                MusStartImageMouseMove(handle, pos);
            else if (event->type() == QEvent::MouseButtonRelease)
                MusStartImageMouseUp(handle);
            // Mouse events on these handles are consumed and do not wake the timer; key and wheel
            // events pass through unchanged.
            return event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
                   event->type() != QEvent::Wheel;
        }
    }
    // Presses, releases, keys and wheel wake Timer1, since an edit may follow; plain mouse moves
    // do not.
    if (event->type() != QEvent::MouseMove)
        wake();
    return false;
}

}  // namespace cantovox
