#pragma once
// The display language. `UiLanguage` (UiContext) is 1 for Chinese, the start, and 0 for
// English. A switchable control shows the current language as its caption and keeps the
// other as its other-language caption (shown as its tool tip), so switching exchanges the two
// on every control of a switched class (plain labels, buttons, group boxes, tool buttons, tab
// sheets). Bitmap buttons that carry text take both from a fixed table.

#include <QString>
#include <span>

#include "ui/ui_context.h"

class QWidget;

namespace cantovox {

class StatusDialog;

// One row of the fixed caption table.
struct FixedCaption {
    const char* control;
    const char* chinese;
    const char* english;
};

// The captions of the bitmap buttons that carry text, in both languages.
std::span<const FixedCaption> fixedCaptions();

// The fixed table's caption of `control` in language `uiLanguage`; a null string for a control
// that has no row.
QString fixedCaption(const QString& control, int uiLanguage);

// Writes the fixed table's captions in the current language, with the other language's as
// other-language caption, and LinkBtn's caption for the link state.
void ShowFixedCaptions(UiContext& ui, QWidget* window);

// The text of one language: Chinese while `uiLanguage` is 1, else English.
inline QString localText(int uiLanguage, const char* chinese, const char* english) {
    return QString::fromUtf8(uiLanguage == 1 ? chinese : english);
}

// SwitchLanguage: when `language` differs from UiLanguage, sets it, exchanges caption and
// other-language caption on every switched control of `window` (in creation order), writes the
// fixed table's captions and LinkBtn's caption (by the link state), and sets the status dialog's
// caption and warning and its copy of LinkLabel. Returns whether anything changed.
bool SwitchLanguage(UiContext& ui, QWidget* window, int language, StatusDialog* dialog);

}  // namespace cantovox
