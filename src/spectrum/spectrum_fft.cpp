/*
 * Owns one kiss_fftr configuration and its buffers behind a pointer. Each compute converts 8-bit
 * samples to floats around zero, runs the real FFT and stores magnitudes in the frame. The frame
 * then feeds the bars and spectrumPeak.
 */
#include "spectrum/spectrum_fft.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "spectrum/latest_block.h"

namespace cantovox {

struct SpectrumAnalyser::Fft {
    kiss_fftr_cfg cfg = nullptr;
    std::array<float, kFftLength> input{};  // entries from 1024 on stay 0
    std::array<kiss_fft_cpx, kSpectrumBins> output{};
    std::array<std::uint8_t, kSamplesUsed> samples{};

    // Failing loudly here means an analyser never holds a null configuration.
    Fft() : cfg(kiss_fftr_alloc(kFftLength, 0, nullptr, nullptr)) {
        if (cfg == nullptr)
            throw std::bad_alloc();
    }
    ~Fft() { kiss_fftr_free(cfg); }
};

float SpectrumFrame::at(int bin) const {
    // For example, bin 1030 reads 1018, and bin -1 wraps to 2047 and then reads bin 1.
    bin %= kFftLength;
    if (bin < 0)
        bin += kFftLength;
    if (bin >= kSpectrumBins)
        bin = kFftLength - bin;
    return magnitude[static_cast<std::size_t>(bin)];
}

double binCentreHz(int bin) {
    return bin * static_cast<double>(kSampleRate) / kFftLength;
}

double magnitudeDb(double m) {
    return 20.0 * std::log10(std::max(m, 0.001) / 128.0);
}

SpectrumPeak spectrumPeak(const SpectrumFrame& frame) {
    SpectrumPeak peak;
    // The strict comparison keeps the lower bin on ties; an all-zero frame leaves bin 1 with
    // magnitude 0.
    for (int k = 1; k < kSamplesUsed; ++k) {
        const float m = frame.magnitude[static_cast<std::size_t>(k)];
        if (m > peak.magnitude) {
            peak.bin = k;
            peak.magnitude = m;
        }
    }
    return peak;
}

SpectrumAnalyser::SpectrumAnalyser() : fft_(std::make_unique<Fft>()) {}

SpectrumAnalyser::~SpectrumAnalyser() = default;

void SpectrumAnalyser::ComputeSpectrum(const LatestBlock& block) {
    // Short blocks arrive already padded with 128, which converts to 0.
    block.copyTo(fft_->samples);
    compute(fft_->samples);
}

void SpectrumAnalyser::compute(std::span<const std::uint8_t> samples) {
    Fft& f = *fft_;
    const std::size_t n = std::min<std::size_t>(samples.size(), kSamplesUsed);
    for (std::size_t i = 0; i < n; ++i)
        f.input[i] = static_cast<float>(samples[i]) / 128.0f - 1.0f;
    // Only the first 1024 inputs are ever written; the padding up to 2048 stays zero from
    // construction.
    std::fill(f.input.begin() + static_cast<std::ptrdiff_t>(n), f.input.begin() + kSamplesUsed,
              0.0f);
    kiss_fftr(f.cfg, f.input.data(), f.output.data());
    for (int k = 0; k < 3; ++k) {
        const float w = 0.1f * static_cast<float>(k * k * k);
        f.output[static_cast<std::size_t>(k)].r *= w;
        f.output[static_cast<std::size_t>(k)].i *= w;
    }
    for (std::size_t k = 0; k < kSpectrumBins; ++k) {
        const kiss_fft_cpx c = f.output[k];
        frame_.magnitude[k] = std::sqrt(c.r * c.r + c.i * c.i);
    }
}

}  // namespace cantovox
