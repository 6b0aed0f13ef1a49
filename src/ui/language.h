#pragma once
// The display language. `UiLanguage` (UiContext) is 1 for Chinese, the start, and 0 for
// English. A switchable control shows the current language as its caption and keeps the
// other as its hint, so switching exchanges the two on every control of a switched class
// (plain labels, buttons, group boxes, tool buttons, tab sheets). Bitmap buttons keep their
// state in the hint; those that carry text take it from a fixed table.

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

// The text of one language: Chinese while `uiLanguage` is 1, else English.
inline QString localText(int uiLanguage, const char* chinese, const char* english) {
    return QString::fromUtf8(uiLanguage == 1 ? chinese : english);
}

// SwitchLanguage: when `language` differs from UiLanguage, sets it, exchanges caption and
// hint on every switched control of `window` (in creation order), writes the fixed table's
// captions and LinkBtn's caption (by the link state), and sets the status dialog's caption
// and warning and its copy of LinkLabel. Returns whether anything changed.
bool SwitchLanguage(UiContext& ui, QWidget* window, int language, StatusDialog* dialog);

// The caption of LinkBtn for the link state and language: "断开"/"Unlink" online,
// "联机"/"Link" otherwise.
QString linkButtonCaption(int uiLanguage, bool online);

}  // namespace cantovox
