#pragma once
// The main window's own logic on top of the pages: start-up (FormShow), the tab bar
// (FormMusTabBtnClick), the language button, the keyboard shortcuts of the system panel's
// first page, closing, and the window side of the device link: the link status label and
// buttons, the device ID, the mode list, the status dialog and the device-link window.
//
// The window must have its pages built; the controller finds the controls it needs by name.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "link/link_observer.h"
#include "ui/ui_context.h"

class QKeyEvent;
class QLineEdit;

namespace cantovox {

class DeviceLinkWindow;
class DeviceLinkView;
class EditHistory;
class EqFileActions;
class MainWindow;
class MessageCentre;
class OfflineLook;
class SpectrumView;
class StatusDialog;
class SystemPage;
class ValueEntry;

// Where FormShow takes the serial ports and the preset folder from.
struct StartupSettings {
    // List this machine's serial ports (off in the demo mode).
    bool machineSerialPorts = true;
    // Ports named on the command line, tried after the machine's.
    QStringList extraSerialPorts;
    // Computes and creates the preset folders; returns the preset folder (FormShow).
    std::function<QString()> preparePresetFolder;
    // The audio input the spectrum captures from, by id, description or index (empty: the
    // default input).
    QString audioInput;
    // Off: no capture is started (tests feed the spectrum's blocks themselves).
    bool captureAudio = true;
};

class MainFormController : public QObject, public LinkObserver {
    Q_OBJECT
  public:
    MainFormController(MainWindow& window, DeviceLinkWindow& link, MessageCentre& messages,
                       StartupSettings settings = {}, QObject* parent = nullptr);
    ~MainFormController() override;

    MainWindow& window() { return window_; }
    UiContext& ui() { return ui_; }
    StatusDialog& statusDialog() { return *status_; }
    DeviceLinkView& linkView() { return *linkView_; }
    ValueEntry& valueEntry() { return *entry_; }
    // The preset files, memory modes, passwords and access codes of the system panel.
    SystemPage& systemPage() { return *system_; }
    // The greyed values and the "not read from a box" line until the first download.
    OfflineLook* offlineLook() { return offline_.get(); }

    // FormShow: registry twice, every EQ band to its defaults, the preset folder, the music
    // page, the serial port list; then the window counts as shown. Runs once, at the first
    // show of the window (or when called before it).
    void FormShow();
    bool formShown() const { return shown_; }
    QString presetFolder() const { return presetFolder_; }

    // The tab bar: `tag` is the tab's channel type 0 to 9.
    void FormMusTabBtnClick(int tag);
    // The language button: switches to the language in its tag, then 1 - tag.
    void RzToolButton11Click();
    int languageButtonTag() const { return languageTag_; }
    // LinkLabel's text colour (0xRRGGBB): dark blue online, black while linking, red after a
    // loss or failure.
    Rgb linkLabelColour() const { return linkColour_; }

    // LinkBtn: searches for the box; while a search or transfer runs the button reads "Cancel"
    // and stops it, as the status dialog's Cancel button does.
    void LinkBtnClick();
    // UnLinkBtn: leaves the box.
    void UnLinkBtnClick();

    // Keyboard shortcuts: key preview follows the system panel's page (on for page 0).
    void AdvPageControl1Change(int index);
    bool keyPreview() const { return keyPreview_; }
    // FormKeyDown: Q/A, W/S, E/D step the three working volumes, P freezes the spectrum.
    // Returns whether the key was a shortcut.
    bool FormKeyDown(int key);
    bool spectrumFrozen() const;
    // The live spectrum: its buttons, its capture and its bars on the graph.
    SpectrumView& spectrum() { return *spectrum_; }
    // Undo and redo of the user's edits.
    EditHistory& history() { return *history_; }
    // Filter import and curve export of the shown channel.
    EqFileActions& eqFiles() { return *eqFiles_; }

  signals:
    // The main window was closed: the program ends.
    void mainWindowClosed();

  public:
    // --- LinkObserver ---
    void linkStatusChanged(const LocalText& status) override;
    void linkStatusColourChanged(Rgb colour) override;
    void comLabelChanged(const std::string& text) override;
    void progressChanged(int percent) override;
    void statusDialogVisibleChanged(bool visible) override;
    void showMessage(const LinkMessage& message) override;
    void refreshAll() override;
    void refreshControls(int pageGroup) override;
    void linkButtonsLookChanged(bool linked) override;
    void deviceIdChanged(const std::string& text) override;
    void modeNamesChanged(const std::array<std::string, wire::kModeCount>& names) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void wireControls();
    // LinkBtn's caption: "Cancel" while connecting, "Unlink" online, "Link" otherwise.
    void showLinkButtonRole();
    QWidget* named(const QString& name) const;
    QLineEdit* offscreenFocusField();
    // Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y: whether the key was taken for the history.
    bool historyKeyPressed(const QKeyEvent& key);

    MainWindow& window_;
    UiContext& ui_;
    DeviceLinkWindow& link_;
    MessageCentre& messages_;
    StartupSettings settings_;
    std::unique_ptr<ValueEntry> entry_;
    std::unique_ptr<StatusDialog> status_;
    std::unique_ptr<DeviceLinkView> linkView_;
    std::unique_ptr<SystemPage> system_;
    std::unique_ptr<OfflineLook> offline_;
    std::unique_ptr<SpectrumView> spectrum_;
    // Last: it stands in front of the window's link port until it goes.
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<EqFileActions> eqFiles_;
    QLineEdit* examplexx_ = nullptr;
    QString presetFolder_;
    bool shown_ = false;
    bool keyPreview_ = true;
    int languageTag_ = 0;
    Rgb linkColour_ = link_colour::Black;
};

}  // namespace cantovox
