#pragma once
// The program's parts and their start-up order: the parameter model, the device-link window
// (TForm3: transports, timers, traffic log), the main window (TForm1) with its controller,
// the status dialog (TForm2), and in the demo mode a virtual box on a free loopback port.

#include <QString>
#include <memory>

#include "app/app_options.h"
#include "model/model_context.h"
#include "ui/settings.h"

namespace cantovox {

class DeviceLinkHost;
class DeviceLinkWindow;
class MainFormController;
class MainWindow;
class MessageCentre;

namespace box {
class LoopbackBox;
}  // namespace box

class Program {
  public:
    // Builds every window (nothing is shown yet). In the demo mode the virtual box listens
    // before the network fields are filled; `error()` tells when it could not.
    explicit Program(const AppOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window (which runs FormShow), then lets the link's timers run and
    // posts the first device change, which starts the search for the box.
    void start();

    QString error() const { return error_; }

    // What is remembered between runs: read when the program is built, written when the
    // main window closes (window, language, network fields unless in the demo mode, the
    // serial port the link last used).
    const RememberedSettings& remembered() const { return remembered_; }
    void rememberSettings();

    ModelContext& model() { return model_; }
    MainWindow& window() { return *window_; }
    MainFormController& controller() { return *controller_; }
    DeviceLinkWindow& link() { return *link_; }
    MessageCentre& messages() { return *messages_; }
    // The demo mode's virtual box on its loopback port; nullptr without --demo.
    box::LoopbackBox* demoBox() { return demoBox_.get(); }

  private:
    ModelContext model_;
    std::unique_ptr<box::LoopbackBox> demoBox_;
    std::unique_ptr<MessageCentre> messages_;
    std::unique_ptr<DeviceLinkWindow> link_;
    std::unique_ptr<DeviceLinkHost> host_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<MainFormController> controller_;
    QString error_;
    RememberedSettings remembered_;
    bool demo_ = false;
};

}  // namespace cantovox
