/*
 * Keeps the log lines, capped at kMaxLines, always selecting the newest, and tracks the widest
 * line's pixel extent, which only grows. A view follows through the signals.
 */
#include "link/traffic_log.h"

namespace cantovox {

HistoryListBox::HistoryListBox(QObject* parent) : QObject(parent) {}

void HistoryListBox::LogLine(const QString& text) {
    if (lines_.size() >= kMaxLines) {
        // Makes room for the new line: at 5000 lines, one is dropped.
        const int drop = static_cast<int>(lines_.size()) - kMaxLines + 1;
        lines_.remove(0, drop);
        emit linesDropped(drop);
    }
    lines_.append(text);
    currentRow_ = static_cast<int>(lines_.size()) - 1;
    // With no measurer, a 10-character text gives 8*10+16 = 96 pixels.
    const int width = (textWidth_ ? textWidth_(text) : 8 * static_cast<int>(text.size())) + 16;
    emit lineAdded(text);
    if (width > horizontalExtent_) {
        horizontalExtent_ = width;
        emit horizontalExtentChanged(width);
    }
}

void HistoryListBox::clear() {
    // The horizontal extent is kept, so the scroll width stays as wide as before.
    lines_.clear();
    currentRow_ = -1;
    emit cleared();
}

}  // namespace cantovox
