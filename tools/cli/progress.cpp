/*
 * Draws the progress display: begin resets the state and writes the label, update clamps the value
 * and skips repeats, and draw writes either a bar redrawn after a carriage return or a percentage
 * appended to the line. end writes the newline only once per begin.
 */
#include "cli/progress.h"

#include <algorithm>

namespace cantovox::cli {

void ProgressDisplay::begin(std::string_view label) {
    end();
    label_ = std::string(label);
    active_ = true;
    // Setting -1, which no clamped percent equals, makes the update(0) below always draw.
    shown_ = -1;
    if (!terminal_)
        err_ << label_ << ":";
    update(0);
}

void ProgressDisplay::update(int percent) {
    if (!active_)
        return;
    percent = std::clamp(percent, 0, 100);
    if (percent == shown_)
        return;
    shown_ = percent;
    draw(percent);
}

void ProgressDisplay::draw(int percent) {
    if (terminal_) {
        // Integer division rounds down, so 50% fills 15 of 30 cells.
        const int filled = percent * kBarWidth / 100;
        err_ << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] ";
        // The padding keeps the number three characters wide, so each redraw covers the previous
        // digits exactly.
        if (percent < 100)
            err_ << ' ';
        if (percent < 10)
            err_ << ' ';
        err_ << percent << '%';
    } else {
        err_ << ' ' << percent << '%';
    }
    err_.flush();
}

void ProgressDisplay::end() {
    if (!active_)
        return;
    active_ = false;
    err_ << '\n';
    err_.flush();
}

}  // namespace cantovox::cli
