/*
 * Forwards the window's events to SpectrumState, then recomputes whether LatestBlock keeps blocks.
 * Ticks trigger the FFT, and the bar calls render the last computed frame.
 */
#include "spectrum/spectrum_display.h"

namespace cantovox {

SpectrumSwitch SpectrumDisplay::switchSpectrum(bool buttonOn, bool audioAvailable) {
    const SpectrumSwitch result = state_.switchSpectrum(buttonOn, audioAvailable);
    // Each event that changes on, frozen or dragging is followed by this, so the capture thread
    // starts or stops keeping blocks at once.
    updateKeeping();
    return result;
}

void SpectrumDisplay::setLowTrigger(bool on) {
    // Only the drawing floor changes, so keeping is left as it was.
    state_.setLowTrigger(on);
}

void SpectrumDisplay::toggleFreeze() {
    state_.toggleFreeze();
    updateKeeping();
}

void SpectrumDisplay::setDragging(bool dragging) {
    state_.setDragging(dragging);
    updateKeeping();
}

SpectrumStep SpectrumDisplay::tick() {
    const SpectrumStep step = state_.tick();
    if (step == SpectrumStep::Compute)
        analyser_.ComputeSpectrum(latest_);
    return step;
}

std::vector<SpectrumBar> SpectrumDisplay::bars(QSize plot) const {
    return SpectrumBars(analyser_.frame(), plot, state_.LowTrigger);
}

void SpectrumDisplay::paintBars(QPainter& painter, QSize plot) const {
    DrawSpectrum(painter, plot, analyser_.frame(), state_.LowTrigger);
}

}  // namespace cantovox
