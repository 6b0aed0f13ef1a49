#include "presets/preset_list.h"

#include "presets/preset_folder.h"

namespace cantovox {

void PresetList::refill(const QString& folder) {
    // No folder is no list (an empty path would name the working folder).
    names_ = folder.isEmpty() ? QStringList() : ListPresetNames(folder);
}

QString PresetList::nameAt(int row) const {
    return row >= 0 && row < count() ? names_.at(row) : QString();
}

int PresetList::countEqual(const QString& name) const {
    int n = 0;
    for (const QString& listed : names_) {
        if (listed.compare(name, Qt::CaseSensitive) == 0)
            ++n;
    }
    return n;
}

}  // namespace cantovox
