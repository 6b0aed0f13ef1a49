#pragma once
// What preset loading and saving ask of the layers above them. The window shows messages as
// dialogs and starts the upload through the device link; the command-line tool prints the
// messages; tests record both.

#include <QString>

namespace cantovox {

// Messages to the user.
class LocalizedMessages {
  public:
    virtual ~LocalizedMessages() = default;
    // Shows `chinese` while the interface language is Chinese, else `english`, with one OK
    // button.
    virtual void ShowLocalizedMessage(const QString& chinese, const QString& english) = 0;
    // The application's general error report: a text of one language only and an OK button.
    virtual void ShowErrorReport(const QString& text) = 0;
};

// What a successful load needs from the device link.
class PresetLoadHooks {
  public:
    virtual ~PresetLoadHooks() = default;
    // True while LinkState is online.
    virtual bool linkOnline() const = 0;
    // Starts the Upload action: every group of ParamStore is sent to the box, then the link
    // goes online again and refreshes all controls.
    virtual void startUpload() = 0;
};

// For tools and tests that work on files without a box.
class OfflinePresetLoadHooks : public PresetLoadHooks {
  public:
    bool linkOnline() const override { return false; }
    void startUpload() override {}
};

}  // namespace cantovox
