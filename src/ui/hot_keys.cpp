/*
 * Decides when the window's keyboard shortcuts give way to the focused widget. takesTypedText
 * sorts the focus into fields that take typing and everything else. hotKeysStandAside adds the
 * held Ctrl, Alt or Meta keys to that test. historyKeyOf turns a key press into Undo or Redo, and
 * historyKeysStandAside lets a text field keep Ctrl+Z only while it has typing of its own to take
 * back.
 */
#include "ui/hot_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace cantovox {

bool takesTypedText(const QWidget* focus) {
    if (focus == nullptr)
        return false;
    // Line edits are tested first, so the focus-parking field can be excluded by name even though
    // it is editable.
    if (const auto* line = qobject_cast<const QLineEdit*>(focus)) {
        if (line->objectName() == QLatin1String("Examplexx"))
            return false;
        return !line->isReadOnly();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(focus))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(focus))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return !plain->isReadOnly();
    // A combo box that only offers a list takes no typed text; only an editable one does.
    if (const auto* combo = qobject_cast<const QComboBox*>(focus))
        return combo->isEditable();
    return false;
}

bool hotKeysStandAside(const QWidget* focus, Qt::KeyboardModifiers modifiers) {
    constexpr Qt::KeyboardModifiers kShortcutModifiers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Ctrl+A over a plain button gives true through the modifier test alone, with the focus never
    // looked at.
    return (modifiers & kShortcutModifiers) != 0 || takesTypedText(focus);
}

std::optional<HistoryKey> historyKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // Only these four modifier bits are compared, so other bits such as the keypad flag do not
    // spoil a match. The comparison is exact, so Ctrl+Alt+Z gives no history key.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Z && held == Qt::ControlModifier)
        return HistoryKey::Undo;
    if (key == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier))
        return HistoryKey::Redo;
    if (key == Qt::Key_Y && held == Qt::ControlModifier)
        return HistoryKey::Redo;
    return std::nullopt;
}

bool historyKeysStandAside(const QWidget* focus) {
    // A focus that takes no typed text never keeps the history keys.
    if (!takesTypedText(focus))
        return false;
    // A line edit forgets its typing when its text is set: a value box showing a value sent
    // or read has nothing of its own to undo.
    if (const auto* line = qobject_cast<const QLineEdit*>(focus))
        return line->isUndoAvailable();
    return true;
}

}  // namespace cantovox
