#pragma once
// What the program remembers between runs, in $XDG_CONFIG_HOME/cantovox/cantovox.conf
// (~/.config/cantovox/ by default): the window's place and size, the language, the box's
// last network address and port, the last serial port the box answered on, and the
// spectrum's audio input. The command line's --host, --port and --audio-input override what
// is remembered; the demo mode's address is never stored.

#include <QRect>
#include <QString>

namespace cantovox {

struct RememberedSettings {
    QRect geometry;  // the normal (not maximised) window rectangle; empty: centred
    bool maximised = false;
    int language = 1;  // UiLanguage: 1 Chinese, 0 English
    QString host;      // empty: the field's default
    QString port;
    QString serialPort;  // empty: none
    QString audioInput;  // the spectrum's input by name or id; empty: the default input
};

// The settings file of this user.
QString settingsFilePath();
RememberedSettings loadSettings(const QString& path = settingsFilePath());
// Returns whether the file could be written.
bool saveSettings(const RememberedSettings& settings, const QString& path = settingsFilePath());

}  // namespace cantovox
