#pragma once
// The device-link window (`TForm3`, caption "系统") as a window: the USB devices found
// (`DevListBox`), the traffic log (`HistoryListBox`) with its "Clear" button (`Button3`),
// and the "TCP连接" button (`TcpBtn`) that runs the TCP connect action. It is hidden at
// start and a close only hides it; the main window shows it for diagnostics (F12).

#include <QWidget>

class QListWidget;
class QPushButton;

namespace cantovox {

class DeviceLinkWindow;

class DeviceLinkView : public QWidget {
    Q_OBJECT
  public:
    explicit DeviceLinkView(DeviceLinkWindow& link, QWidget* parent = nullptr);

    // Re-reads the found devices from the HID controller.
    void refreshDevices();
    // Shows it (raised) when hidden, hides it when shown.
    void toggle();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    DeviceLinkWindow& link_;
    QListWidget* devices_;
    QListWidget* history_;
    QPushButton* tcpButton_;
    QPushButton* clearButton_;
};

}  // namespace cantovox
