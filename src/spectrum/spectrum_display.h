#pragma once
// The live spectrum as the window uses it: its switches, the latest captured block, the
// computed frame and the pacing, kept together so that the block handler always knows
// whether to keep blocks. No widgets: the window calls these from its button handlers, its
// P key and its 10 ms timer, and paints the bars with DrawSpectrum.
//
// Threads: everything here is called on the window thread, except latestBlock().offer(),
// the capture's block handler, which runs on the capture thread.

#include <QSize>
#include <vector>

#include "spectrum/latest_block.h"
#include "spectrum/spectrum_bars.h"
#include "spectrum/spectrum_fft.h"
#include "spectrum/spectrum_state.h"

class QPainter;

namespace cantovox {

// A message in both languages, as ShowLocalizedMessage takes it (UTF-8).
struct SpectrumMessage {
    const char* chinese;
    const char* english;
};

// Shown by the spectrum button when there is no working audio input.
inline constexpr SpectrumMessage kNoAudioDeviceMessage = {"没检测到音频设备",
                                                          "Audio device is not detected"};

class SpectrumDisplay {
  public:
    SpectrumDisplay() = default;

    // PinPPBtnClick, with the state the button took. NoAudioDevice: show
    // kNoAudioDeviceMessage and redraw the graph; Off: redraw the graph; On: nothing yet.
    SpectrumSwitch switchSpectrum(bool buttonOn, bool audioAvailable);
    // PinDCFBtnClick, with the state the button took.
    void setLowTrigger(bool on);
    // The P key.
    void toggleFreeze();
    // A marker drag starts (true) or ends (false).
    void setDragging(bool dragging);

    // Timer1's spectrum step. Computes the spectrum itself on the compute tick; returns Draw
    // when the window should redraw the plot standalone (grid, bars, curve).
    SpectrumStep tick();

    // The capture's block handler hands blocks here.
    LatestBlock& latestBlock() { return latest_; }
    const SpectrumState& state() const { return state_; }
    const SpectrumFrame& frame() const { return analyser_.frame(); }

    // The bars of the last computed frame on a plot of the given size.
    std::vector<SpectrumBar> bars(QSize plot) const;
    // DrawSpectrum without the grid and the curve: the bars of the last computed frame.
    void paintBars(QPainter& painter, QSize plot) const;

  private:
    void updateKeeping() { latest_.setKeeping(state_.keepsBlocks()); }

    SpectrumState state_;
    LatestBlock latest_;
    SpectrumAnalyser analyser_;
};

}  // namespace cantovox
