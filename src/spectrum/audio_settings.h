#pragma once
// The capture settings of the audio component (TAudio with its recorder): device, sample
// format and block size. The program keeps the defaults: the default input, 8-bit unsigned
// mono at 48 000 samples per second, 1024 samples a block.

#include <QAudioFormat>
#include <cstdint>

namespace cantovox {

enum class SampleBits { Bits8, Bits16 };
enum class AudioChannels { Mono, Stereo };

class AudioSettings {
  public:
    // -1 is the default input; 0 to 9 the inputs in the order the sound system lists them.
    // Values of 10 or more (and below -1) are stored as -1.
    int AudioDeviceID() const { return deviceId_; }
    void setAudioDeviceID(int id) { deviceId_ = (id >= 10 || id < -1) ? -1 : id; }

    SampleBits BitsPerSample() const { return bits_; }
    void setBitsPerSample(SampleBits bits) { bits_ = bits; }

    // Switching to mono clears SplitChannels.
    AudioChannels Channels() const { return channels_; }
    void setChannels(AudioChannels channels);

    std::uint16_t SampleRate() const { return sampleRate_; }
    void setSampleRate(std::uint16_t rate) { sampleRate_ = rate; }

    // Samples per block; 0 counts as 1.
    std::uint16_t NoSamples() const { return noSamples_; }
    void setNoSamples(std::uint16_t samples) { noSamples_ = samples == 0 ? 1 : samples; }

    // Deliver stereo blocks as a left and a right buffer; stays false unless stereo.
    bool SplitChannels() const { return split_; }
    void setSplitChannels(bool split) { split_ = split && channels_ == AudioChannels::Stereo; }

    // Bytes per sample frame: channels x (2 for 16 bits, else 1).
    int blockAlign() const;
    // Bytes per block: NoSamples x blockAlign (1024 with the defaults).
    int blockBytes() const { return noSamples_ * blockAlign(); }
    // PCM: unsigned 8 bits or signed 16 bits.
    QAudioFormat format() const;

  private:
    int deviceId_ = -1;
    SampleBits bits_ = SampleBits::Bits8;
    AudioChannels channels_ = AudioChannels::Mono;
    std::uint16_t sampleRate_ = 48000;
    std::uint16_t noSamples_ = 1024;
    bool split_ = false;
};

}  // namespace cantovox
