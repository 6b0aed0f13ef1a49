/*
 * Builds the audio component's error texts from a fixed message and an optional reason, and turns
 * Qt's audio error codes into reason texts.
 */
#include "spectrum/audio_errors.h"

namespace cantovox::audio_error {

QString compose(const char* message, const QString& reason) {
    QString text = QString::fromLatin1(message);
    // Open with "no audio input device" gives "Could not open the input device for recording:  no
    // audio input device", with two spaces.
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + reason;
    return text;
}

QString reasonOf(QAudio::Error error) {
    switch (error) {
        case QAudio::NoError:
            return {};
        case QAudio::OpenError:
            return QStringLiteral("the audio input could not be opened");
        case QAudio::IOError:
            return QStringLiteral("reading from the audio input failed");
        case QAudio::UnderrunError:
            return QStringLiteral("the audio input delivered no data");
        case QAudio::FatalError:
            return QStringLiteral("the audio input cannot be used any more");
    }
    return QStringLiteral("unknown audio error");
}

}  // namespace cantovox::audio_error
