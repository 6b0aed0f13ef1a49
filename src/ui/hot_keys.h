#pragma once
// When the window's volume and freeze keys (Q/A, W/S, E/D, P) stand aside: while the focused
// widget takes typed text, "aaa" typed into a frequency box must not lower the music volume,
// and while Ctrl, Alt or Meta is held the key is someone else's shortcut (Ctrl+A selects all).

#include <Qt>
#include <optional>

class QWidget;

namespace cantovox {

// Whether `focus` takes typed text: an editable line edit, spin box, text edit or combo box.
// The off-screen focus field Examplexx, which only keeps the focus away from the pages, does
// not count.
bool takesTypedText(const QWidget* focus);

// Whether a key with `modifiers` pressed while `focus` has the focus leaves the hot keys alone.
bool hotKeysStandAside(const QWidget* focus, Qt::KeyboardModifiers modifiers);

// The history keys: Ctrl+Z takes the last edit back, Ctrl+Shift+Z and Ctrl+Y make it again.
enum class HistoryKey { Undo, Redo };
std::optional<HistoryKey> historyKeyOf(int key, Qt::KeyboardModifiers modifiers);

// Whether the history keys leave a key to `focus`: a text field undoes its own typing (in a
// value box, a password, an address, a mode name) while it has typing to undo. A field that
// shows what was set in it, with nothing typed since, leaves Ctrl+Z to the history.
bool historyKeysStandAside(const QWidget* focus);

}  // namespace cantovox
