#pragma once
// The status dialog (`TForm2`, caption "设备状态"): shown while the link searches for the box
// and while parameter groups are transferred. It shows a copy of the main window's link
// status (`LinkLabel`), the transport being tried (`ComLabel`), the progress in percent
// (`RzProgressStatus1`), a request to wait (`WarnLabel`) and a "取消" / "Cancel" button
// (`CancelBtn`) that stops the search or transfer (cancelRequested). Asking it to close only
// hides it; the link decides when it is shown.

#include <QWidget>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cantovox {

class StatusDialog : public QWidget {
    Q_OBJECT
  public:
    // `owner` is the window it is centred over when shown; the dialog is a window of its own.
    explicit StatusDialog(QWidget* owner = nullptr);

    // Caption and `WarnLabel` in the language (1 Chinese, 0 English).
    void setLanguage(int uiLanguage);
    // The copy of the main window's `LinkLabel`: its text and its text colour (0xRRGGBB).
    void setLinkText(const QString& text);
    void setLinkColour(std::uint32_t rgb);
    void setComText(const QString& text);
    void setProgress(int percent);
    // Shows it centred over the main window (when it has one) and raises it; hides it.
    void setShown(bool shown);

    QString linkText() const;
    QString comText() const;
    int progress() const;
    QPushButton* cancelButton() const { return cancel_; }

  signals:
    // The Cancel button was clicked: stop what the link is doing.
    void cancelRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* linkLabel_;
    QLabel* comLabel_;
    QProgressBar* progress_;
    QLabel* warnLabel_;
    QPushButton* cancel_;
    QWidget* owner_;
};

}  // namespace cantovox
