/*
 * Resolves the network address (command line first, then the remembered one), starts the demo box
 * if asked, and builds the link window, device-link host, main window and controller in dependency
 * order, each needing the ones before it. It also fills the network fields. A close of the main
 * window triggers rememberSettings, which writes the settings back. start() must follow
 * construction, and the destructor tears the parts down in an explicit order.
 */
#include "app/program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "box/loopback_box.h"
#include "link/link_window.h"
#include "presets/preset_folder.h"
#include "ui/device_link_host.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/startup.h"

namespace cantovox {

Program::Program(const AppOptions& options)
    : messages_(std::make_unique<MessageCentre>()),
      remembered_(loadSettings()),
      demo_(options.demo) {
    // The command line overrides the address remembered from the last run.
    QString host = options.host.isEmpty() ? remembered_.host : options.host;
    QString port = options.port.isEmpty() ? remembered_.port : options.port;
    // The demo box must be listening before the fields are filled, so its own address wins. If it
    // fails, host and port keep their resolved values and error_ holds the reason.
    if (options.demo) {
        demoBox_ = std::make_unique<box::LoopbackBox>(box::BoxMemory::room());
        if (demoBox_->start()) {
            host = demoBox_->host();
            port = demoBox_->portText();
        } else {
            error_ = "The virtual box cannot listen: " + demoBox_->errorString();
        }
    }

    // The order matters: host_ wraps link_->link(), window_ takes host_, and the controller takes
    // the window, link and message centre.
    link_ = std::make_unique<DeviceLinkWindow>(model_);
    // The box inside the program needs no pacing; a real one may be told it needs none.
    link_->link().setFastMode(options.fast || options.demo);
    host_ = std::make_unique<DeviceLinkHost>(link_->link());
    window_ = std::make_unique<MainWindow>(model_, *host_);
    messages_->setLanguageSource(&window_->ui().UiLanguage);

    StartupSettings settings;
    settings.machineSerialPorts = !options.demo;
    settings.extraSerialPorts = options.serial;
    // The remembered serial port is added only outside the demo and only once, so the list never
    // holds it twice.
    if (!options.demo && !remembered_.serialPort.isEmpty() &&
        !settings.extraSerialPorts.contains(remembered_.serialPort))
        settings.extraSerialPorts.append(remembered_.serialPort);
    // Writing the command-line input into remembered_ makes it the value saved at close.
    if (!options.audioInput.isEmpty())
        remembered_.audioInput = options.audioInput;
    settings.audioInput = remembered_.audioInput;
    const QString presetDir = options.presetDir;
    // The lambda copies the folder text, so it does not depend on the lifetime of `options`.
    settings.preparePresetFolder = [presetDir] {
        PresetFolderChoice choice;
        choice.programFolder = QCoreApplication::applicationDirPath();
        choice.overrideFolder = presetDir;
        return PreparePresetFolder(choice);
    };
    controller_ = std::make_unique<MainFormController>(*window_, *link_, *messages_, settings);
    // The controller is the connection's context, so the connection ends when the controller is
    // destroyed.
    QObject::connect(controller_.get(), &MainFormController::mainWindowClosed, controller_.get(),
                     [this] { rememberSettings(); });

    // The network fields: the demo box, or what the command line says.
    if (!host.isEmpty()) {
        // Both the transport and the visible field get the value. The field is looked up by object
        // name and skipped when absent.
        link_->tcp().setHost(host);
        if (auto* field = window_->findChild<QLineEdit*>(QStringLiteral("IPstrEdit")))
            field->setText(host);
    }
    if (!port.isEmpty()) {
        link_->tcp().setPortText(port);
        if (auto* field = window_->findChild<QLineEdit*>(QStringLiteral("IPPortStrEdit")))
            field->setText(port);
    }
}

Program::~Program() {
    // Parts go in reverse of their dependencies: the controller first, then the window, the host
    // that wraps the link, the link, and the demo box last.
    controller_.reset();
    window_.reset();
    host_.reset();
    link_.reset();
    demoBox_.reset();
}

void Program::start() {
    // The last place of the window, when it is still on a screen.
    const QRect g = remembered_.geometry;
    // Geometry whose centre lies on no present screen is ignored, so the window opens at its
    // default place.
    if (g.isValid() && QGuiApplication::screenAt(g.center()) != nullptr)
        window_->setGeometry(g);
    window_->show();
    controller_->FormShow();
    // Only a remembered 0 against a non-zero window language triggers the button handler.
    if (remembered_.language == 0 && window_->ui().UiLanguage != 0)
        controller_->RzToolButton11Click();
    if (remembered_.maximised && !window_->maximised())
        window_->RzBmpButton1Click();
    // Timers and the device watch start last, after show and FormShow, so the first device change
    // finds the window ready.
    link_->startTimers();
    link_->startDeviceWatch();
}

void Program::rememberSettings() {
    // This works on a copy, so fields not set here, such as audioInput, keep their remembered
    // values. remembered_ changes only after the save.
    RememberedSettings r = remembered_;
    r.geometry = window_->restoredGeometry();
    r.maximised = window_->maximised();
    // Any non-zero UiLanguage is stored as 1.
    r.language = window_->ui().UiLanguage == 0 ? 0 : 1;
    // In the demo the loopback address is not saved, so the next normal run keeps the real
    // address.
    if (!demo_) {
        if (auto* field = window_->findChild<QLineEdit*>(QStringLiteral("IPstrEdit")))
            r.host = field->text().trimmed();
        if (auto* field = window_->findChild<QLineEdit*>(QStringLiteral("IPPortStrEdit")))
            r.port = field->text().trimmed();
        const LinkContext& c = link_->link().context();
        // The serial port is taken only while the link is serial and names a port; otherwise the
        // remembered one stays.
        if (c.linkKind == LinkKind::Com && !c.serialPorts.text().empty())
            r.serialPort = QString::fromStdString(c.serialPorts.text());
    }
    saveSettings(r);
    remembered_ = r;
}

}  // namespace cantovox
