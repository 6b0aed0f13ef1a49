#pragma once
// ComputeSpectrum: the 2048-point FFT of the latest block, without a window, and the
// magnitudes the bars are drawn from.
//
// The 1024 samples of a block (8-bit unsigned, 128 is zero) become sample / 128 - 1 and are
// zero-padded to 2048 points; the transform is the forward one without scaling,
// X[k] = sum x[n] e^(-j 2 pi n k / 2048). Bins 0, 1 and 2 are weighted by 0.1 k^3 (0, 0.1,
// 0.8), which keeps the lowest bars from being dominated by the offset of the input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace cantovox {

class LatestBlock;

inline constexpr int kFftLength = 2048;
inline constexpr int kSamplesUsed = 1024;
inline constexpr int kSampleRate = 48000;
// The real input makes bins above 1024 mirror images of those below.
inline constexpr int kSpectrumBins = kFftLength / 2 + 1;
// The frequency step per bin the display assumes (the true one is 48000 / 2048 = 23.4375 Hz).
inline constexpr int kBinWidthHz = 23;

// The magnitudes sqrt(re^2 + im^2) of bins 0 to 1024 of the last computed spectrum.
struct SpectrumFrame {
    std::array<float, kSpectrumBins> magnitude{};

    // The magnitude of any bin of the 2048-point transform: bins 1025 to 2047 mirror
    // 1023 to 1; bins outside 0 to 2047 wrap around as the transform does.
    float at(int bin) const;
};

// The centre frequency of a bin at 48 000 samples per second (23.4375 Hz a bin).
double binCentreHz(int bin);
// 20 log10(m / 128): the level the display gives a magnitude (128 is a full-scale sample
// value); m at or below zero counts as 0.001.
double magnitudeDb(double m);

// The strongest bin from 1 to 1023 (bin 0 is weighted away, 1024 is the Nyquist bin).
struct SpectrumPeak {
    int bin = 1;
    float magnitude = 0.0f;
    double hz() const { return binCentreHz(bin); }
    double db() const { return magnitudeDb(magnitude); }
};
SpectrumPeak spectrumPeak(const SpectrumFrame& frame);

class SpectrumAnalyser {
  public:
    SpectrumAnalyser();
    ~SpectrumAnalyser();
    SpectrumAnalyser(const SpectrumAnalyser&) = delete;
    SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

    // Reads the latest block under its lock and computes the frame from it.
    void ComputeSpectrum(const LatestBlock& block);
    // The same from samples given directly: the first 1024 are used, missing ones count as
    // silence.
    void compute(std::span<const std::uint8_t> samples);

    const SpectrumFrame& frame() const { return frame_; }

  private:
    struct Fft;
    std::unique_ptr<Fft> fft_;
    SpectrumFrame frame_;
};

}  // namespace cantovox
