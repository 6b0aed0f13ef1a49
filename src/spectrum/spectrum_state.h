#pragma once
// The spectrum's switches and its pacing on the graph timer (10 ms).
//
// One frame takes 11 ticks: SpectrumTick counts up while the spectrum is on and no marker is
// dragged; at 5 the spectrum is computed, above 10 the counter starts again and the bars are
// drawn. Computing and drawing fall on different ticks, six apart, so neither holds the
// window thread for long. A plain class: the window's QTimer only calls tick(), tests call it
// themselves.

namespace cantovox {

// What a tick asks for.
enum class SpectrumStep {
    None,
    Compute,  // ComputeSpectrum from the latest block
    Draw,     // DrawSpectrum standalone: grid, bars of the last computed frame, curve
};

// What switching the spectrum (PinPPBtn) leads to.
enum class SpectrumSwitch {
    NoAudioDevice,  // show "Audio device is not detected", redraw the graph without bars
    On,             // nothing is drawn until the next draw tick
    Off,            // redraw the graph, which removes the bars
};

class SpectrumState {
  public:
    static constexpr int kComputeTick = 5;
    static constexpr int kLastTick = 10;  // the tick after it draws

    // PinPPBtn with the button's new state. Without audio the spectrum stays off whatever
    // the button shows; switching on clears the freeze.
    SpectrumSwitch switchSpectrum(bool buttonOn, bool audioAvailable);
    // PinDCFBtn: the low floor (-64 dB instead of -52 dB).
    void setLowTrigger(bool on) { LowTrigger = on; }
    // The P key: freeze or unfreeze, each press.
    void toggleFreeze() { SpectrumFrozen = !SpectrumFrozen; }
    // A graph marker is being dragged: the timer paces nothing meanwhile.
    void setDragging(bool dragging) { Dragging = dragging; }

    // One tick of the graph timer, after its drag step.
    SpectrumStep tick();

    // Whether the block handler keeps new blocks: on, not frozen, no marker dragged.
    bool keepsBlocks() const { return SpectrumOn && !SpectrumFrozen && !Dragging; }

    bool SpectrumOn = false;
    bool SpectrumFrozen = false;
    bool LowTrigger = false;
    bool Dragging = false;
    int SpectrumTick = 0;
};

}  // namespace cantovox
