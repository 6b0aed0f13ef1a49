/*
 * Finds the preset folder and names its files. PreparePresetFolder takes an override folder first.
 * Failing that, it takes the program's own folder when it is not an installed one and a probe file
 * can be created there, else a folder under the data home. Missing levels are created through
 * CreateFolderLevels. ListPresetNames strips each matching file name down to a preset name through
 * PresetNameOf.
 */
#include "presets/preset_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace cantovox {

namespace {

// Whether a file can really be created in `folder` (permissions alone miss read-only media).
bool folderWritable(const QString& folder) {
    // A missing folder fails at once; QTemporaryFile replaces the X characters with unique ones
    // and removes the probe again when it goes out of scope.
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.cantovox-probe-XXXXXX"));
    return probe.open();
}

QString defaultDataHome() {
    // Honours $XDG_DATA_HOME and falls back to ~/.local/share as the XDG rules say.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

}  // namespace

QString PresetFolderUnder(const QString& base) {
    return base + QStringLiteral("/Mode/Z7Mode");
}

bool CreateFolderLevels(const QString& path) {
    if (path.isEmpty())
        return false;
    // A relative path is resolved against the working folder first, so "x/y" from /home/u gives
    // the levels /home, /home/u, /home/u/x and /home/u/x/y.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        if (!QFileInfo(current).isDir()) {
            // The first level that cannot be made stops the walk; the result is then judged only
            // by whether the full path is a folder.
            if (!QDir().mkdir(current))
                break;
        }
    }
    return QFileInfo(clean).isDir();
}

bool IsInstalledProgramFolder(const QString& programFolder) {
    return QFileInfo(programFolder).fileName() == QStringLiteral("bin") &&
           QFileInfo::exists(programFolder +
                             QStringLiteral("/../share/applications/cantovox.desktop"));
}

QString PreparePresetFolder(const PresetFolderChoice& choice) {
    if (!choice.overrideFolder.isEmpty()) {
        const QString folder = QDir::cleanPath(QDir(choice.overrideFolder).absolutePath());
        CreateFolderLevels(folder);
        return folder;
    }
    // The program folder is returned only when its probe succeeds; otherwise control falls through
    // to the data home.
    if (!choice.programFolder.isEmpty() && !IsInstalledProgramFolder(choice.programFolder)) {
        // Creating fails quietly where the program's folder is read-only.
        const QString folder = QDir::cleanPath(PresetFolderUnder(choice.programFolder));
        CreateFolderLevels(folder);
        if (folderWritable(folder))
            return folder;
    }
    const QString dataHome = choice.dataHome.isEmpty() ? defaultDataHome() : choice.dataHome;
    const QString folder =
        QDir::cleanPath(PresetFolderUnder(dataHome + QStringLiteral("/cantovox")));
    CreateFolderLevels(folder);
    return folder;
}

QString PresetNameOf(const QString& fileName) {
    const QList<uint> chars = fileName.toUcs4();
    const qsizetype n = chars.size();
    qsizetype end = n;
    for (qsizetype i = 0; i < n; ++i) {
        // Only one position can have exactly four characters after it, so the first match is the
        // only one: in "a.b.Nddt" the dot at index 3 matches and the one at index 1 does not.
        if (chars[i] == '.' && n - i - 1 == 4) {
            end = i;
            break;
        }
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), end);
}

QStringList ListPresetNames(const QString& folder) {
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.Nddt*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    names.reserve(files.size());
    for (const QString& file : files)
        names.append(PresetNameOf(file));
    return names;
}

}  // namespace cantovox
