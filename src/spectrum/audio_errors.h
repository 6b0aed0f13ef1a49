#pragma once
// The audio component's last-error texts. A failing call's own reason follows the message
// after a space, so "Could not open the input device for recording: " reads with two spaces
// before the reason. The component keeps the text; the window does not show it.

#include <QAudio>
#include <QString>

namespace cantovox::audio_error {

inline constexpr const char* AllocFormat = "Not enough memory to allocate WaveFormat";
inline constexpr const char* AllocHeader = "Not enough memory to allocate WaveHeader";
inline constexpr const char* AllocBuffer = "Not enough memory to allocate Wave Buffer";
inline constexpr const char* Open = "Could not open the input device for recording: ";
inline constexpr const char* PrepareHeader = "Error preparing header for recording: ";
inline constexpr const char* AddNextBuffer = "Error adding next input buffer";
inline constexpr const char* StartRecord = "Error starting wave record: ";
inline constexpr const char* AddBuffer = "Error adding input buffer";
inline constexpr const char* CloseDevice = "Error closing input device";

// The reasons this system gives where the sound system has no text of its own.
inline constexpr const char* NoInput = "no audio input device";
inline constexpr const char* NoSuchInput = "no such audio input";
inline constexpr const char* FormatUnsupported = "the input does not take the recording format";

// message + " " + reason, or the message alone when there is no reason.
QString compose(const char* message, const QString& reason);
// Qt's error code as a reason ("" for NoError).
QString reasonOf(QAudio::Error error);

}  // namespace cantovox::audio_error
