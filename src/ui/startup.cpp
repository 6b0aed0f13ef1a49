/*
 * Builds the main window's controller and drives it. The constructor wires the link observer,
 * value entry, EQ graph, spectrum, edit history and file actions, and lists them as the window's
 * handler targets. FormShow finishes setup once, on the first show. Keys reach the controller
 * through an application-wide event filter, which offers them first to undo/redo and then to the
 * form shortcuts. The link reports through the LinkObserver methods, which update LinkLabel,
 * LinkBtn, the status dialog and the mode list, and clear the history whenever everything was read
 * again from the box.
 */
#include "ui/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>

#include "eq/graph_bands.h"
#include "link/link_window.h"
#include "model/catalogue.h"
#include "model/store_ops.h"
#include "ui/control_binding.h"
#include "ui/edit_history.h"
#include "ui/eq_file_actions.h"
#include "ui/eq_graph_widget.h"
#include "ui/graph_interaction.h"
#include "ui/hot_keys.h"
#include "ui/language.h"
#include "ui/link_button_role.h"
#include "ui/link_window_ui.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/mode_panel.h"
#include "ui/offline_look.h"
#include "ui/page_handlers.h"
#include "ui/spectrum_view.h"
#include "ui/status_dialog.h"
#include "ui/system_page.h"
#include "ui/value_entry.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/control.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/look.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"

namespace cantovox {

MainFormController::MainFormController(MainWindow& window, DeviceLinkWindow& link,
                                       MessageCentre& messages, StartupSettings settings,
                                       QObject* parent)
    : QObject(parent),
      window_(window),
      ui_(window.ui()),
      link_(link),
      messages_(messages),
      settings_(std::move(settings)),
      entry_(std::make_unique<ValueEntry>(ui_)),
      status_(std::make_unique<StatusDialog>(&window)),
      linkView_(std::make_unique<DeviceLinkView>(link)),
      system_(std::make_unique<SystemPage>(ui_, link.link(), messages)) {
    messages_.setOwner(&window_);
    ui_.messages = &messages_;
    status_->setLanguage(ui_.UiLanguage);
    link_.setObserver(this);
    // The link asks for the host and port whenever it needs them; the edit boxes are read and
    // trimmed, and a box that can't be found falls back to the value the TCP link already holds.
    link_.setNetworkFieldsSource([this] {
        auto* host = qobject_cast<QLineEdit*>(named(QStringLiteral("IPstrEdit")));
        auto* port = qobject_cast<QLineEdit*>(named(QStringLiteral("IPPortStrEdit")));
        return std::pair<QString, QString>(
            host != nullptr ? host->text().trimmed() : link_.tcp().host(),
            port != nullptr ? port->text().trimmed() : link_.tcp().portText());
    });
    // FormShow also guards itself with shown_, so an explicit earlier call is not repeated when
    // the window first appears.
    connect(&window_, &MainWindow::firstShown, this, &MainFormController::FormShow);
    // The window's own filter catches its Close event; the application-wide filter for keys is
    // installed later.
    window_.installEventFilter(this);
    wireControls();
    entry_->attach(&window_);
    // installEqGraph can return null; the spectrum then gets a null graph and interaction, which
    // it checks before use.
    EqGraphWidget* graph = installEqGraph(ui_, window_.graphArea(), *entry_);
    spectrum_ = std::make_unique<SpectrumView>(
        ui_, graph, graph != nullptr ? graph->findChild<GraphInteraction*>() : nullptr, messages_);
    // With captureAudio off, no capture thread runs and the spectrum's blocks must be fed from
    // outside.
    if (settings_.captureAudio)
        spectrum_->start(settings_.audioInput);
    history_ = std::make_unique<EditHistory>(ui_);
    ui_.history = history_.get();
    eqFiles_ = std::make_unique<EqFileActions>(ui_, *history_, messages_, &window_);
    // The window's controls dispatch their handlers to these objects; without a graph, the
    // interaction entry is null.
    window_.handlerTargets() = {
        &window_,        this,
        entry_.get(),    system_.get(),
        spectrum_.get(), graph != nullptr ? graph->findChild<GraphInteraction*>() : nullptr,
        history_.get(),  eqFiles_.get()};
    // A marker held on the graph (band, Q or volume handle) is one step however far it goes.
    if (auto* interaction = graph != nullptr ? graph->findChild<GraphInteraction*>() : nullptr)
        connect(interaction, &GraphInteraction::draggingChanged, history_.get(),
                [this](bool dragging) {
                    dragging ? history_->beginGesture() : history_->endGesture();
                });
    // After value entry's filter, so the shortcuts see a key before an edit box drops it.
    qApp->installEventFilter(this);
    // Starts in the neutral black, and copies LinkLabel's caption so the dialog and the label
    // agree before the link reports anything.
    linkStatusColourChanged(link_colour::Black);
    if (Control* label = Control::of(named(QStringLiteral("LinkLabel"))))
        status_->setLinkText(label->caption());
}

// Teardown runs in reverse order of wiring: the handler table goes first so no control reaches a
// member being destroyed; eqFiles_ goes before history_ because it was given *history_;
// ui_.history is cleared before the object it points to goes.
MainFormController::~MainFormController() {
    // The window's controls reach only the window itself from now on.
    window_.handlerTargets() = {&window_};
    // qApp is null once the application object has gone, and then there is no filter left to
    // remove.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
    eqFiles_.reset();
    ui_.history = nullptr;
    history_.reset();
    link_.setObserver(nullptr);
}

// The control registry wins; an object-name search under the window is the fallback, and null
// means neither found it.
QWidget* MainFormController::named(const QString& name) const {
    if (QWidget* w = ui_.byName.value(name, nullptr))
        return w;
    return window_.findChild<QWidget*>(name);
}

void MainFormController::wireControls() {
    // The window's controls reach this controller through the window's handler table.
    connect(status_.get(), &StatusDialog::cancelRequested, this, [this] {
        // A Cancel from the status dialog acts only while LinkBtn's role is Cancel; at any other
        // time it does nothing.
        if (linkButtonRole(link_.link().context()) == LinkButtonRole::Cancel)
            link_.link().LinkBtnClick(LinkButton::UnLink);
    });
    // Key preview starts on only when the system panel shows its first page or none: index 0 or -1
    // gives on, index 2 gives off.
    if (auto* panel = qobject_cast<QTabWidget*>(named(QStringLiteral("AdvPageControl1"))))
        keyPreview_ = panel->currentIndex() <= 0;
    // The device-link window, for diagnostics.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F12), &window_);
    connect(shortcut, &QShortcut::activated, linkView_.get(), &DeviceLinkView::toggle);
}

QLineEdit* MainFormController::offscreenFocusField() {
    // Cached after the first call: an existing "Examplexx" control is reused, and one is created
    // only if the window has none.
    if (examplexx_ == nullptr)
        examplexx_ = qobject_cast<QLineEdit*>(named(QStringLiteral("Examplexx")));
    if (examplexx_ == nullptr) {
        // A field that takes the focus away from the page controls without being seen.
        examplexx_ = new QLineEdit(&window_);
        examplexx_->setObjectName(QStringLiteral("Examplexx"));
        // Placed at (-100,-100), outside the window, yet shown, so it can take the keyboard focus
        // while staying invisible.
        examplexx_->setGeometry(-100, -100, 20, 20);
        examplexx_->show();
    }
    return examplexx_;
}

void MainFormController::FormShow() {
    if (shown_)
        return;
    shown_ = true;
    BuildControlRegistry(ui_);
    BuildControlRegistry(ui_);
    // All EQ groups return to their defaults before the first page is shown, so the music page
    // draws from known values.
    ResetEqGroup(ui_.model, link_.link(), kAllGroups);
    // An empty preparePresetFolder leaves presetFolder_ empty, and that empty folder is what the
    // presets receive.
    if (settings_.preparePresetFolder)
        presetFolder_ = settings_.preparePresetFolder();
    system_->presets().setFolder(presetFolder_);
    FormMusTabBtnClick(0);
    // The offline look exists only if the box was not online at first show; refreshAll later reads
    // through it.
    if (!link_.link().context().online()) {
        offline_ = std::make_unique<OfflineLook>(window_, named(QStringLiteral("LinkLabel")));
        offline_->setLanguage(ui_.UiLanguage);
        offline_->apply();
    }
    if (settings_.machineSerialPorts) {
        link_.fillSerialPorts(settings_.extraSerialPorts);
    } else {
        // In the demo mode, only the command line's ports are offered, converted to std::string.
        std::vector<std::string> names;
        for (const QString& port : settings_.extraSerialPorts)
            names.push_back(port.toStdString());
        link_.link().setSerialPorts(std::move(names));
    }
    // The start-up defaults are where the history begins.
    history_->clear();
    // Set last, so windowShown is true only once every start-up step is done.
    ui_.state.windowShown = true;
}

void MainFormController::FormMusTabBtnClick(int tag) {
    const TabIndex t{tag};
    if (!isValidTab(t))
        return;
    // While the unlock panel is up, the tab does not change; a pressed tab other than Music loses
    // the selected look its click gave it.
    if (unlockPanelVisible(ui_)) {
        if (TabButton* pressed = ui_.registry.pageTabs[tag]; t != tab::Music && pressed != nullptr)
            pressed->setSelectedLook(false);
        return;
    }
    // The effects tab comes back to the sub-tab chosen last, whose engine picks its page.
    if (t == tab::Effect)
        ShowEffectEngine(ui_, ui_.state.lastEffectTab);
    // If SelectTab yields no page, nothing is refreshed or redrawn.
    const std::optional<PageAddress> page = SelectTab(ui_, t);
    if (!page)
        return;
    ShowCurveColour(ui_);
    RefreshControls(ui_, page->group());
    ui_.drawEqGraph(kAllBands, ui_.currentPageGroup());
    ui_.state.WheelArmed = false;
    // Parks the focus off-screen, so no page control keeps the keyboard after a tab change.
    offscreenFocusField()->setFocus(Qt::OtherFocusReason);
}

void MainFormController::RzToolButton11Click() {
    SwitchLanguage(ui_, &window_, languageTag_, status_.get());
    // Worked case: tag 0 switches to language 0 (English), then the tag becomes 1, so the next
    // press switches back to Chinese.
    languageTag_ = 1 - languageTag_;
    if (Control* lang = Control::of(named(QStringLiteral("RzToolButton11"))))
        lang->setTag(languageTag_);
    // The page is selected again and refreshed, so its controls show captions in the new language.
    RefreshControls(ui_, ReselectPage(ui_).group());
    showLinkButtonRole();
    if (offline_)
        offline_->setLanguage(ui_.UiLanguage);
}

void MainFormController::showLinkButtonRole() {
    if (Control* b = Control::of(named(QStringLiteral("LinkBtn")))) {
        const LinkButtonRole role = linkButtonRole(link_.link().context());
        b->setCaption(linkButtonCaption(role, ui_.UiLanguage));
        // Both captions are stored, so a later language switch finds the other one ready.
        b->setOtherCaption(linkButtonCaption(role, 1 - ui_.UiLanguage));
    }
}

void MainFormController::LinkBtnClick() {
    // Only the Cancel role is turned into an unlink; every other role asks the link to Link.
    link_.link().LinkBtnClick(linkButtonRole(link_.link().context()) == LinkButtonRole::Cancel
                                  ? LinkButton::UnLink
                                  : LinkButton::Link);
}

void MainFormController::UnLinkBtnClick() {
    link_.link().LinkBtnClick(LinkButton::UnLink);
}

void MainFormController::AdvPageControl1Change(int index) {
    // Only page 0 of the system panel enables the form shortcuts.
    keyPreview_ = index == 0;
}

namespace {

// The volume keys of the form: each steps one working-volume bar of the system panel.
struct VolumeKey {
    int key;
    const char* bar;
    int delta;
};
// Each key pair moves one bar by one step: Q, W and E step up, A, S and D step down.
constexpr VolumeKey kVolumeKeys[] = {
    {Qt::Key_Q, "SysMusNormalVolBar", 1}, {Qt::Key_A, "SysMusNormalVolBar", -1},
    {Qt::Key_W, "SysMicNormalVolBar", 1}, {Qt::Key_S, "SysMicNormalVolBar", -1},
    {Qt::Key_E, "SysEffNormalVolBar", 1}, {Qt::Key_D, "SysEffNormalVolBar", -1},
};

}  // namespace

bool MainFormController::FormKeyDown(int key) {
    // With key preview off, no key is a shortcut, P included.
    if (!keyPreview_)
        return false;
    if (key == Qt::Key_P) {
        spectrum_->toggleFreeze();
        return true;
    }
    for (const VolumeKey& k : kVolumeKeys) {
        if (k.key != key)
            continue;
        if (auto* b = qobject_cast<TrackBar*>(named(QString::fromLatin1(k.bar))))
            b->setPosition(b->position() + k.delta);
        // A volume key counts as taken even when its bar can't be found.
        return true;
    }
    return false;
}

bool MainFormController::historyKeyPressed(const QKeyEvent& key) {
    const std::optional<HistoryKey> k = historyKeyOf(key.key(), key.modifiers());
    // Keys that aren't history keys, and keys the focused widget keeps for itself, are left to
    // pass on.
    if (!k || historyKeysStandAside(QApplication::focusWidget()))
        return false;
    if (*k == HistoryKey::Undo)
        history_->undo();
    else
        history_->redo();
    return true;
}

bool MainFormController::spectrumFrozen() const {
    return spectrum_->display().state().SpectrumFrozen;
}

bool MainFormController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close) {
        // However the window is closed, the box is left politely.
        link_.link().mainWindowClosing();
        status_->hide();
        linkView_->hide();
        emit mainWindowClosed();
        // Returning false lets the close go ahead after the link has been told.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter sees keys for every window of the application; only widgets inside the main
        // window count.
        if (w == nullptr || w->window() != &window_)
            return false;
        QWidget* focus = QApplication::focusWidget();
        // The key's first receiver only: a key a control ignores travels on to its parents.
        const auto* key = static_cast<QKeyEvent*>(event);
        // A history key is consumed here; otherwise the focused control would see it too.
        if ((w == focus || (focus == nullptr && w == &window_)) && historyKeyPressed(*key))
            return true;
        if ((w == focus || (focus == nullptr && w == &window_)) &&
            !hotKeysStandAside(focus, key->modifiers()))
            FormKeyDown(key->key());
    }
    return false;
}

// --- the window side of the device link ----------------------------------------------

void MainFormController::linkStatusChanged(const LocalText& status) {
    const QString zh = QString::fromUtf8(status.chinese);
    const QString en = QString::fromUtf8(status.english);
    const bool chinese = ui_.UiLanguage == 1;
    if (Control* label = Control::of(named(QStringLiteral("LinkLabel")))) {
        label->setCaption(chinese ? zh : en);
        // The caption in the current language is shown, and the other is kept for a language
        // switch.
        label->setOtherCaption(chinese ? en : zh);
    }
    status_->setLinkText(chinese ? zh : en);
    showLinkButtonRole();
}

void MainFormController::linkStatusColourChanged(Rgb colour) {
    linkColour_ = colour;
    if (QWidget* label = named(QStringLiteral("LinkLabel"))) {
        // Dark blue, black and red need a light ground to be read on the dark tab bar.
        label->setStyleSheet(QStringLiteral("color:%1;background:#f4f5f7;border-radius:3px;"
                                            "padding:1px 6px;")
                                 .arg(look::fromRgb(colour).name()));
    }
    // The status dialog takes the same colour through its palette rather than a style sheet.
    status_->setLinkColour(colour);
}

void MainFormController::comLabelChanged(const std::string& text) {
    status_->setComText(QString::fromStdString(text));
}

void MainFormController::progressChanged(int percent) {
    status_->setProgress(percent);
}

void MainFormController::statusDialogVisibleChanged(bool visible) {
    status_->setShown(visible);
}

void MainFormController::showMessage(const LinkMessage& message) {
    messages_.showLinkMessage(message);
}

void MainFormController::refreshAll() {
    if (offline_)
        offline_->read();
    RefreshAllPages(ui_);
    // Everything was read from the box (after linking, a mode recall or an upload): earlier
    // steps would take back values the box no longer holds.
    history_->clear();
}

void MainFormController::refreshControls(int pageGroup) {
    RefreshControls(ui_, pageGroup);
}

void MainFormController::linkButtonsLookChanged(bool linked) {
    ShowLinkButtons(ui_, linked);
    showLinkButtonRole();
}

void MainFormController::deviceIdChanged(const std::string& text) {
    if (Control* label = Control::of(named(QStringLiteral("DeviceIDLabel"))))
        label->setCaption(QString::fromStdString(text));
}

void MainFormController::modeNamesChanged(const std::array<std::string, wire::kModeCount>& names) {
    auto* box = qobject_cast<ListBox*>(named(QStringLiteral("SysModeBox")));
    if (box == nullptr)
        return;
    // Blocking signals keeps clear and addItem from sending selection changes; the earlier index
    // is restored afterwards, and items are numbered from 1.
    const QSignalBlocker block(box);
    const int index = box->currentIndex();
    box->clear();
    for (int i = 0; i < wire::kModeCount; ++i)
        box->addItem(modeItemText(i + 1, names[i]));
    box->setCurrentIndex(index);
}

}  // namespace cantovox
