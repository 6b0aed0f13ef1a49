#pragma once
// The traffic log of the device-link window (`HistoryListBox`): transport and parser errors
// as lines of text. The window shows it; the link only appends.
//
// Non-visual: the lines, the selected line and the horizontal scroll extent live here, and
// a view follows through the signals. The width of a text in pixels comes from the view's
// font (setTextWidth); without a view an estimate of 8 pixels per character stands in.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace cantovox {

class HistoryListBox : public QObject {
    Q_OBJECT
  public:
    using TextWidth = std::function<int(const QString&)>;

    // Lines kept; older lines are dropped so a long run with a failing device cannot fill
    // memory.
    static constexpr int kMaxLines = 5000;

    explicit HistoryListBox(QObject* parent = nullptr);

    // LogLine: appends `text` as a new line, selects it, and widens the horizontal extent to
    // the text's width plus 16 pixels when that is wider than before.
    void LogLine(const QString& text);
    // Button3 ("Clear"): empties the list; nothing else changes.
    void clear();

    const QStringList& lines() const { return lines_; }
    int count() const { return static_cast<int>(lines_.size()); }
    // The selected line, -1 when the list is empty.
    int currentRow() const { return currentRow_; }
    int horizontalExtent() const { return horizontalExtent_; }
    void setTextWidth(TextWidth width) { textWidth_ = std::move(width); }

  signals:
    void lineAdded(const QString& text);
    void linesDropped(int count);
    void cleared();
    void horizontalExtentChanged(int pixels);

  private:
    QStringList lines_;
    int currentRow_ = -1;
    int horizontalExtent_ = 0;
    TextWidth textWidth_;
};

}  // namespace cantovox
