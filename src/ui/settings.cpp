/*
 * Stores the remembered settings in an INI file through QSettings. loadSettings turns each absent
 * or unreadable key into the field's default, and saveSettings writes the fields back, then
 * flushes the file and reports whether that worked.
 */
#include "ui/settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace cantovox {

QString settingsFilePath() {
    // GenericConfigLocation is the user's configuration folder, so the file sits in a cantovox
    // subfolder of it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/cantovox/cantovox.conf");
}

RememberedSettings loadSettings(const QString& path) {
    const QSettings s(path, QSettings::IniFormat);
    RememberedSettings r;
    // A missing key gives a null QRect, which callers treat as "no remembered place".
    r.geometry = s.value(QStringLiteral("window/geometry")).toRect();
    r.maximised = s.value(QStringLiteral("window/maximised"), false).toBool();
    // Anything but a clear 0 is the language at start, Chinese.
    bool ok = false;
    const int language = s.value(QStringLiteral("window/language"), 1).toInt(&ok);
    // Worked cases: a stored "0" gives 0; "5" parses (ok true) but is not 0, so it gives 1; "abc"
    // fails to parse (ok false), so it gives 1.
    r.language = ok && language == 0 ? 0 : 1;
    r.host = s.value(QStringLiteral("link/host")).toString().trimmed();
    r.port = s.value(QStringLiteral("link/port")).toString().trimmed();
    r.serialPort = s.value(QStringLiteral("link/serialPort")).toString().trimmed();
    r.audioInput = s.value(QStringLiteral("audio/input")).toString().trimmed();
    return r;
}

bool saveSettings(const RememberedSettings& r, const QString& path) {
    QSettings s(path, QSettings::IniFormat);
    s.setValue(QStringLiteral("window/geometry"), r.geometry);
    s.setValue(QStringLiteral("window/maximised"), r.maximised);
    s.setValue(QStringLiteral("window/language"), r.language);
    // Empty strings are not written, so the value stored by an earlier run stays in the file;
    // these keys can't be cleared through this function.
    if (!r.host.isEmpty())
        s.setValue(QStringLiteral("link/host"), r.host);
    if (!r.port.isEmpty())
        s.setValue(QStringLiteral("link/port"), r.port);
    if (!r.serialPort.isEmpty())
        s.setValue(QStringLiteral("link/serialPort"), r.serialPort);
    if (!r.audioInput.isEmpty())
        s.setValue(QStringLiteral("audio/input"), r.audioInput);
    // Without sync the write could still be pending, and status() would not show a disk error.
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace cantovox
