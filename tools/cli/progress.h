#pragma once
// Progress of a download or upload on standard error: a bar redrawn in place when standard
// error is a terminal, otherwise the percentages on one line ("download: 0% 4% 8% ... 100%").

#include <ostream>
#include <string>
#include <string_view>

namespace cantovox::cli {

class ProgressDisplay {
  public:
    ProgressDisplay(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
    ~ProgressDisplay() { end(); }
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    // Starts a display named `label` ("download", "upload"); ends one still running.
    void begin(std::string_view label);
    // Shows `percent` (0 to 100) when it differs from the last one shown.
    void update(int percent);
    // Ends the line.
    void end();
    bool active() const { return active_; }

    static constexpr int kBarWidth = 30;

  private:
    void draw(int percent);

    std::ostream& err_;
    bool terminal_;
    bool active_ = false;
    std::string label_;
    int shown_ = -1;
};

}  // namespace cantovox::cli
