#pragma once
// The items of the memory-mode list box: "n-name" for the six modes of the box, the names as
// read from it (empty until then).

#include <QString>
#include <string>

namespace cantovox {

inline constexpr int kModeListSize = 6;

// The item of mode `index` (0 to 5) named `name`.
inline QString modeListItem(int index, const std::string& name) {
    return QStringLiteral("%1-%2").arg(index + 1).arg(QString::fromStdString(name));
}

}  // namespace cantovox
