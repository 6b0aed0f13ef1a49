#pragma once
// Where preset files live and what they are called.
//
// The preset folder is <program folder>/Mode/Z7Mode when the program's folder is writable
// (a build tree, an unpacked copy) and is not an installed one, else
// $XDG_DATA_HOME/cantovox/Mode/Z7Mode; a folder given on the command line replaces both.
// An installed program's folder is a bin folder beside share/applications/cantovox.desktop:
// even where it is writable (for root, or with a prefix in the home folder) preset files are
// the user's data and do not go among the installed programs. Missing folders are created
// one level at a time; a failure to create them is not reported (saving into a missing folder
// then fails with the file's error).

#include <QString>
#include <QStringList>

namespace cantovox {

struct PresetFolderChoice {
    // The folder that holds the program (QCoreApplication::applicationDirPath()).
    QString programFolder;
    // The data home; empty means $XDG_DATA_HOME, or ~/.local/share when that is unset.
    QString dataHome;
    // --preset-dir: used as the preset folder itself when not empty.
    QString overrideFolder;
};

// <base>/Mode/Z7Mode
QString PresetFolderUnder(const QString& base);

// Whether `programFolder` holds the installed programs (the rule above).
bool IsInstalledProgramFolder(const QString& programFolder);

// Chooses the preset folder by the rule above and creates what is missing of it.
QString PreparePresetFolder(const PresetFolderChoice& choice);

// Creates the missing folders of `path` one level at a time, outermost first. Returns
// whether `path` is a folder afterwards.
bool CreateFolderLevels(const QString& path);

// The preset name of a file name: the name up to a "." that is followed by exactly four
// more characters to its end; any other "." stays. "abc.Nddt" gives "abc", "a.b.Nddt" gives
// "a.b", and "abc.Nddtx" stays "abc.Nddtx".
QString PresetNameOf(const QString& fileName);

// The preset names of the files in `folder` that match "*.Nddt*", sorted by file name with
// letter case ignored, as the designed platform lists a folder.
// An absent folder gives an empty list.
QStringList ListPresetNames(const QString& folder);

}  // namespace cantovox
