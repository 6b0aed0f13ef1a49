/*
 * Lists Qt's audio inputs and marks exactly one of them as the default whenever there are any. The
 * sound server's own default, read from `pactl`, comes first; Qt's flag is the fallback, then the
 * first input. findAudioInput and selectAudioInput then pick from that list by id, by description,
 * by index or by that mark.
 */
#include "spectrum/audio_inputs.h"

#include <QMediaDevices>
#include <QProcess>
#include <QStringList>

#include "spectrum/sound_exit.h"

namespace cantovox {

namespace {

// A bound for a sound server that does not answer; pactl answers in milliseconds.
constexpr int kServerQueryBoundMs = 3000;

}  // namespace

QByteArray soundServerDefaultInput() {
    QProcess pactl;
    // Keeps pactl's error text out of the standard output that is read as the name.
    pactl.setProcessChannelMode(QProcess::SeparateChannels);
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-default-source")});
    // Without pactl installed the start fails and the caller falls back to Qt's mark.
    if (!pactl.waitForStarted(kServerQueryBoundMs))
        return {};
    if (!pactl.waitForFinished(kServerQueryBoundMs)) {
        // Kills the child and waits again, so it has ended before the QProcess goes out of scope.
        pactl.kill();
        pactl.waitForFinished(kServerQueryBoundMs);
        return {};
    }
    // A crash or a non-zero exit (for example, no server reachable) counts as no answer.
    if (pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return {};
    // Drops the trailing newline, so the name compares equal to a QAudioDevice id.
    return pactl.readAllStandardOutput().trimmed();
}

std::vector<AudioInputInfo> listAudioInputs() {
    // Marked before Qt Multimedia is touched, so LeaveProcess skips the sound teardown even if
    // enumeration is the only use.
    markSoundEngineUsed();
    const QList<QAudioDevice> devices = QMediaDevices::audioInputs();
    std::vector<AudioInputInfo> inputs;
    inputs.reserve(static_cast<std::size_t>(devices.size()));
    for (const QAudioDevice& d : devices) {
        AudioInputInfo info;
        // The index is the position in the vector, so inputs[AudioDeviceID] and info.index agree.
        info.index = static_cast<int>(inputs.size());
        info.id = d.id();
        info.description = d.description();
        info.device = d;
        inputs.push_back(std::move(info));
    }
    // Without inputs there is nothing to mark and pactl is not run.
    if (inputs.empty())
        return inputs;

    const QByteArray serverDefault = soundServerDefaultInput();
    // Marks only the first input that matches and reports whether one did, so at most one is ever
    // marked.
    auto mark = [&](auto matches) {
        for (AudioInputInfo& in : inputs) {
            if (matches(in)) {
                in.isDefault = true;
                return true;
            }
        }
        return false;
    };
    if (!serverDefault.isEmpty() &&
        mark([&](const AudioInputInfo& in) { return in.id == serverDefault; })) {
        return inputs;
    }
    if (mark([](const AudioInputInfo& in) { return in.device.isDefault(); }))
        return inputs;
    // Reached only when neither rule matched, so a non-empty list still ends with one default.
    inputs.front().isDefault = true;
    return inputs;
}

// Ids are tried before descriptions and numbers: a choice "0" picks an input whose id or
// description is "0" before it picks index 0.
std::optional<AudioInputInfo> findAudioInput(const std::vector<AudioInputInfo>& inputs,
                                             const QString& choice) {
    for (const AudioInputInfo& in : inputs) {
        if (QString::fromUtf8(in.id) == choice)
            return in;
    }
    for (const AudioInputInfo& in : inputs) {
        if (in.description == choice)
            return in;
    }
    bool isNumber = false;
    const int index = choice.toInt(&isNumber);
    // A negative or too large number gives nullopt.
    if (isNumber && index >= 0 && index < static_cast<int>(inputs.size()))
        return inputs[static_cast<std::size_t>(index)];
    return std::nullopt;
}

// A non-empty choice wins over audioDeviceId, even when it matches nothing. For example, 3 with
// two inputs gives nullopt, not the default, and any negative id means the marked default.
std::optional<AudioInputInfo> selectAudioInput(const std::vector<AudioInputInfo>& inputs,
                                               const QString& choice, int audioDeviceId) {
    if (!choice.isEmpty())
        return findAudioInput(inputs, choice);
    if (audioDeviceId >= 0) {
        if (audioDeviceId < static_cast<int>(inputs.size()))
            return inputs[static_cast<std::size_t>(audioDeviceId)];
        return std::nullopt;
    }
    // With a list from listAudioInputs this finds an input whenever the list is not empty.
    for (const AudioInputInfo& in : inputs) {
        if (in.isDefault)
            return in;
    }
    return std::nullopt;
}

QString describeAudioInputs(const std::vector<AudioInputInfo>& inputs) {
    QStringList parts;
    for (const AudioInputInfo& in : inputs) {
        // The two-argument arg fills %2 and %3 in one pass, so a "%" inside an id or a description
        // is not substituted again.
        parts << QStringLiteral("%1 %2 (%3)")
                     .arg(in.index)
                     .arg(QString::fromUtf8(in.id), in.description);
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace cantovox
