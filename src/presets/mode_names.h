#pragma once
// The names of the box's six memory modes as the program shows and takes them. The box keeps
// 20 bytes of ASCII per name and pads it with spaces; the window's mode box and cantovox-cli
// show "n-name" without the padding, and both refuse a name the box cannot keep.

#include <QString>
#include <string>

namespace cantovox {

// What the box keeps of a mode's name.
inline constexpr int kModeNameLength = 20;

// "n-name": mode number n (1 to 6) and the mode's name without the box's padding spaces.
QString modeItemText(int number, const std::string& name);

// Why the box cannot keep `name` as a mode name; empty when it can. Both languages.
struct ModeNameRefusal {
    QString chinese;
    QString english;
    bool refused() const { return !english.isEmpty(); }
};
ModeNameRefusal checkModeName(const QString& name);

}  // namespace cantovox
