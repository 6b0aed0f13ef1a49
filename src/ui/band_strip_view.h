#pragma once
// The scrolling EQ band strips of the music, microphone and output pages: a row of band
// columns in a scroll box with its scroll bar below. The strip shows as many whole columns as
// its width holds (at least its design count) and scrolls one column per scroll bar step, so
// an enlarged window shows more bands.

#include <QWidget>
#include <span>

class QScrollArea;
class QScrollBar;

namespace cantovox {

// Every band column is this wide.
inline constexpr int kBandColumnWidth = 65;

// One scrolling strip: its page group and band family, the columns it shows at the design
// size, and the names of its parts.
struct BandStripInfo {
    int group;
    int family;
    int designVisible;
    const char* view;
    const char* scrollBox;
    const char* scrollBar;
};

// The music (0), microphone (1) and output (2) strips.
std::span<const BandStripInfo> bandStrips();
// The strip of a band family; nullptr for families without a scrolling strip.
const BandStripInfo* bandStripOfFamily(int family);

class BandStripView : public QWidget {
    Q_OBJECT
  public:
    // `strip` (the row of `bands` columns) goes into the view's scroll box.
    BandStripView(const BandStripInfo& info, QWidget* strip, int bands, QWidget* parent = nullptr);

    QScrollArea* scrollBox() const { return scroll_; }
    QScrollBar* scrollBar() const { return bar_; }
    // Whole columns in view.
    int visibleBands() const { return visible_; }
    int bandCount() const { return bands_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    QScrollArea* scroll_;
    QScrollBar* bar_;
    QWidget* strip_;
    int bands_;
    int designVisible_;
    int visible_;
};

}  // namespace cantovox
