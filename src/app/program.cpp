#include "app/program.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "box/loopback_box.h"
#include "link/link_window.h"
#include "presets/preset_folder.h"
#include "ui/device_link_host.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/startup.h"

namespace cantovox {

namespace {
// The demo box's parameter set: always the same plausible one.
constexpr std::uint32_t kDemoSeed = 7;
}  // namespace

Program::Program(const AppOptions& options) : messages_(std::make_unique<MessageCentre>()) {
    QString host = options.host;
    QString port = options.port;
    if (options.demo) {
        demoBox_ = std::make_unique<box::LoopbackBox>(box::BoxMemory::seeded(kDemoSeed));
        if (demoBox_->start()) {
            host = demoBox_->host();
            port = demoBox_->portText();
        } else {
            error_ = "The virtual box cannot listen: " + demoBox_->errorString();
        }
    }

    link_ = std::make_unique<DeviceLinkWindow>(model_);
    host_ = std::make_unique<DeviceLinkHost>(link_->link(), *messages_);
    window_ = std::make_unique<MainWindow>(model_, *host_);
    messages_->setLanguageSource(&window_->ui().UiLanguage);

    StartupSettings settings;
    settings.machineSerialPorts = !options.demo;
    settings.extraSerialPorts = options.serial;
    settings.audioInput = options.audioInput;
    const QString presetDir = options.presetDir;
    settings.preparePresetFolder = [presetDir] {
        PresetFolderChoice choice;
        choice.programFolder = QCoreApplication::applicationDirPath();
        choice.overrideFolder = presetDir;
        return PreparePresetFolder(choice);
    };
    controller_ = std::make_unique<MainFormController>(*window_, *link_, *messages_, settings);

    // The network fields: the demo box, or what the command line says.
    if (!host.isEmpty()) {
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
    controller_.reset();
    window_.reset();
    host_.reset();
    link_.reset();
    demoBox_.reset();
}

void Program::start() {
    window_->show();
    controller_->FormShow();
    link_->startTimers();
    link_->startDeviceWatch();
}

}  // namespace cantovox
