/*
 * Holds the spectrum's switches and the tick counter that paces computing and drawing. The counter
 * advances only while the spectrum is on and no marker is dragged.
 */
#include "spectrum/spectrum_state.h"

namespace cantovox {

SpectrumSwitch SpectrumState::switchSpectrum(bool buttonOn, bool audioAvailable) {
    // Without audio the spectrum is forced off and the freeze is left untouched.
    if (!audioAvailable) {
        SpectrumOn = false;
        return SpectrumSwitch::NoAudioDevice;
    }
    if (buttonOn) {
        SpectrumOn = true;
        SpectrumFrozen = false;
        return SpectrumSwitch::On;
    }
    SpectrumOn = false;
    return SpectrumSwitch::Off;
}

SpectrumStep SpectrumState::tick() {
    // The counter pauses without resetting, so it resumes mid-frame.
    if (Dragging || !SpectrumOn)
        return SpectrumStep::None;
    ++SpectrumTick;
    // Ticks 1 to 11: compute at 5, draw at 11, which resets to 0.
    if (SpectrumTick == kComputeTick)
        return SpectrumStep::Compute;
    if (SpectrumTick > kLastTick) {
        SpectrumTick = 0;
        return SpectrumStep::Draw;
    }
    return SpectrumStep::None;
}

}  // namespace cantovox
