#pragma once
// Dragging on the EQ graph: band markers set frequency and gain, crossover markers the
// corner frequency, a right press on a band marker lets sideways movement step its Q, and
// the three maximum-volume handles of the system page move their bars. Dragged values go
// through the very controls that show them (graph_binding), so they are stored, sent,
// coalesced and displayed like typed values.
//
// Timer1 (10 ms) applies what a drag left pending and redraws the band of any EQ edit
// (LastEdit) made elsewhere. It only runs while it has work: it is started by the user's
// input on the window and by the spectrum, and stops once the graph has caught up.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

#include "ui/ui_context.h"

class QMouseEvent;

namespace cantovox {

class EqGraphWidget;
class GraphMarker;
class ImageMarker;
class ValueEntry;

struct DragState {
    bool dragging = false;
    int index = 0;  // the pressed marker 0 to 21 (-1: something else), or a handle's tag
    int pressX = 0, pressY = 0;
    bool QAdjustMode = false;
    int current = 0;  // the marker whose values ApplyDrag writes
    float pendingFreqHz = 0, pendingGainDb = 0;
    float pendingFreq = 0, pendingGain = 0;
    float appliedFreq = 0, appliedGain = 0;
    int drawnAddress = 0, drawnValue = 0;
};

class GraphInteraction : public QObject {
    Q_OBJECT
  public:
    GraphInteraction(UiContext& ui, EqGraphWidget& graph, ValueEntry& entry,
                     QObject* parent = nullptr);
    ~GraphInteraction() override;

    const DragState& state() const { return drag_; }
    bool dragging() const { return drag_.dragging; }

    // Marker handlers (positions relative to the marker).
    void EP1MouseDown(GraphMarker* marker, Qt::MouseButton button, QPoint pos);
    void EP1MouseMove(GraphMarker* marker, Qt::MouseButtons buttons, QPoint pos);
    void EP1MouseUp(GraphMarker* marker, Qt::MouseButton button, QPoint pos);
    // Plot handlers (positions on the plot).
    void Image1MouseMove(Qt::MouseButtons buttons, QPoint pos);
    void Image1MouseUp(Qt::MouseButton button, QPoint pos);
    void EQlabelMouseUp();
    // The band-number label of band `band` of page group `pageGroup` was clicked.
    void MusEQPointLabel1Click(int pageGroup, int band);

    // Volume handles (positions relative to the handle).
    void MusStartImageMouseDown(ImageMarker* handle, Qt::MouseButton button, QPoint pos);
    void MusStartImageMouseMove(ImageMarker* handle, QPoint pos);
    void MusStartImageMouseUp(ImageMarker* handle);

    void ApplyDrag();
    // One 10 ms step: ApplyDrag unless a drag is in progress, then the spectrum's pacing.
    void Timer1Timer();
    QTimer& timer1() { return timer1_; }
    // Starts Timer1 if it is not running (an edit may follow).
    void wake();
    // The spectrum keeps Timer1 running while it is on; its pacing runs on every step.
    void setSpectrumPacing(std::function<void()> pacing);

    // Watches the window's input (to wake Timer1) and the volume handles.
    void watchWindow(QWidget* window);

  signals:
    // A marker or handle drag started (true) or ended (false).
    void draggingChanged(bool dragging);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setDragging(bool dragging);
    bool hasWork() const;
    void selectFrequencyEdit(int band);
    int bandAddress(int band, int k) const;
    // The band count of the current page group (the crossover entries follow it).
    int bandCount() const;

    UiContext& ui_;
    EqGraphWidget& graph_;
    ValueEntry& entry_;
    DragState drag_;
    QTimer timer1_;
    std::function<void()> spectrumPacing_;
    QWidget* window_ = nullptr;
};

}  // namespace cantovox
