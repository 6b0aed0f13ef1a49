/*
 * Keeps the capture settings consistent and turns them into the bytes per frame and the
 * QAudioFormat that capture uses.
 */
#include "spectrum/audio_settings.h"

namespace cantovox {

void AudioSettings::setChannels(AudioChannels channels) {
    channels_ = channels;
    if (channels_ != AudioChannels::Stereo)
        split_ = false;
}

// Stereo 16-bit gives 2 x 2 = 4 bytes a frame; mono 8-bit gives 1.
int AudioSettings::blockAlign() const {
    const int channels = channels_ == AudioChannels::Stereo ? 2 : 1;
    return channels * (bits_ == SampleBits::Bits16 ? 2 : 1);
}

QAudioFormat AudioSettings::format() const {
    QAudioFormat f;
    f.setSampleRate(sampleRate_);
    f.setChannelCount(channels_ == AudioChannels::Stereo ? 2 : 1);
    f.setSampleFormat(bits_ == SampleBits::Bits16 ? QAudioFormat::Int16 : QAudioFormat::UInt8);
    return f;
}

}  // namespace cantovox
