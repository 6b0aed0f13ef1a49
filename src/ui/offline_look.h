#pragma once
// Until the first download from a box, the values on the pages are the program's own
// start-up values, not the room's: they are shown greyed, and a line beside the link status
// says so ("未从设备读取" / "Values not read from a box"). The first time the link comes online
// the values take their normal look and the line goes; they stay so for the rest of the run.

#include <QObject>
#include <QPointer>
#include <vector>

class QLabel;
class QWidget;

namespace cantovox {

class OfflineLook : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window with its pages built; `statusNeighbour` the link status
    // label the line is placed after.
    OfflineLook(QWidget& window, QWidget* statusNeighbour, QObject* parent = nullptr);

    // Shows the values greyed and the line, until read() is called.
    void apply();
    // The first download is complete: normal look from now on.
    void read();
    bool valuesRead() const { return read_; }
    // The line in the language (1 Chinese, 0 English).
    void setLanguage(int uiLanguage);

    QLabel* line() const { return line_; }

  private:
    QWidget& window_;
    QLabel* line_ = nullptr;
    std::vector<QPointer<QWidget>> greyed_;
    bool read_ = false;
};

}  // namespace cantovox
