#pragma once
// The live spectrum on the window: the audio capture, the spectrum display it feeds, the two
// buttons PinPPBtn ("频谱", on/off) and PinDCFBtn ("低触发", the low floor), the pacing on
// the graph's Timer1 and the bars under the EQ curve. The P key (FormKeyDown) and the graph's
// marker drags reach the display through here.
//
// Lives as long as the main window. The display is declared before the capture, so capture
// stops (and its thread no longer offers blocks) before the display goes.

#include <QObject>
#include <QString>

#include "spectrum/audio_capture.h"
#include "spectrum/spectrum_display.h"
#include "ui/ui_context.h"

namespace cantovox {

class BitmapButton;
class EqGraphWidget;
class GraphInteraction;
class LocalizedMessages;

class SpectrumView : public QObject {
    Q_OBJECT
  public:
    // Finds the two buttons among the window's controls (their clicks come through the
    // window's handler table) and hooks into the graph. Capture starts with start().
    SpectrumView(UiContext& ui, EqGraphWidget* graph, GraphInteraction* interaction,
                 LocalizedMessages& messages, QObject* parent = nullptr);
    ~SpectrumView() override;

    // The input by id, description or index (empty: the default one), then capture starts.
    // Returns at once; a failure clears AudioAvailable and shows nothing.
    void start(const QString& input);

    // The spectrum button: toggles PinPPBtn and switches the spectrum after its new state.
    void PinPPBtnClick();
    // The floor button: toggles PinDCFBtn and sets the low floor after its new state.
    void PinDCFBtnClick();
    // The P key.
    void toggleFreeze();

    SpectrumDisplay& display() { return display_; }
    AudioCapture& audio() { return audio_; }

  private:
    // Timer1's spectrum step: on the draw tick the plot shows grid, bars and curve again.
    void pace();
    // Timer1 keeps running while the spectrum is on and may stop otherwise.
    void updatePacing();

    UiContext& ui_;
    EqGraphWidget* graph_;
    GraphInteraction* interaction_;
    LocalizedMessages& messages_;
    BitmapButton* ppButton_ = nullptr;
    BitmapButton* dcfButton_ = nullptr;
    SpectrumDisplay display_;
    AudioCapture audio_;
};

}  // namespace cantovox
