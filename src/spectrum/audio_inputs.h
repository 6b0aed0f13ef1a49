#pragma once
// The audio inputs the sound system offers, and which of them capture uses.
//
// Qt 6.4 on PulseAudio marks the wrong input as the default (it compares the inputs with the
// default output's name), and without a marked one it falls back to the first input listed.
// So the default is asked of the sound server itself (`pactl get-default-source`, which
// PulseAudio and PipeWire both answer); Qt's mark and then the first input are the fallbacks.
// These calls may wait for the sound server: the window calls them on the capture thread
// only.

#include <QAudioDevice>
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace cantovox {

struct AudioInputInfo {
    int index = 0;  // the AudioDeviceID of this input
    QByteArray id;  // the sound system's name, e.g. "alsa_input.pci-0000_00_1f.3.analog-stereo"
    QString description;  // e.g. "Built-in Audio Analog Stereo"
    bool isDefault = false;
    QAudioDevice device;
};

// Every input, in the sound system's order, with exactly one marked default when there is
// any. Empty without a sound server or without inputs.
std::vector<AudioInputInfo> listAudioInputs();

// The sound server's default input name, or empty when it cannot be asked.
QByteArray soundServerDefaultInput();

// The input a choice names: its id, its description, or its index (AudioDeviceID), tried in
// that order. nullopt when none matches.
std::optional<AudioInputInfo> findAudioInput(const std::vector<AudioInputInfo>& inputs,
                                             const QString& choice);

// The input capture uses: the chosen one when `choice` is not empty (nullopt when it names
// none); else the one AudioDeviceID numbers (nullopt past the end of the list), -1 being the
// default.
std::optional<AudioInputInfo> selectAudioInput(const std::vector<AudioInputInfo>& inputs,
                                               const QString& choice, int audioDeviceId);

// "0 test_mic (Remapped Monitor of Null Output), 1 ..." for messages.
QString describeAudioInputs(const std::vector<AudioInputInfo>& inputs);

}  // namespace cantovox
