/*
 * Drives one connection to a box as an ordered list of stages, each with a begin action, a done
 * test, an optional end action and a progress kind, over one TCP, serial or USB transport chosen
 * from the Connection. Received bytes and link observer callbacks pass through the session and
 * call poke(), which queues a single check() on the event loop; check() passes every stage whose
 * test holds and begins the next. A watchdog restarts whenever the progress key changes, and fails
 * the session once timeoutMs passes without a change. Stages are added before start(). finish()
 * emits finished through the event loop, where runSession waits for it, and leave() closes the
 * transport afterwards.
 */
#include "cli/box_session.h"

#include <QEventLoop>

#include <cmath>
#include <cstdio>
#include <string_view>

#include "cli/cli_common.h"
#include "cli/cli_model.h"
#include "cli/progress.h"
#include "link/hid_transport.h"
#include "link/qt_link_timers.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"

namespace cantovox::cli {

// Only the transport of the given kind is created. With Kind::None there is none, the link gets an
// empty set, and the connect stage later fails with "no connection given".
BoxSession::BoxSession(Connection where, SessionOptions options, QObject* parent)
    : QObject(parent), where_(std::move(where)), options_(options) {
    TransportSet set;
    switch (where_.kind) {
        case Connection::Kind::Tcp:
            tcp_ = std::make_unique<TcpTransport>();
            set.tcp = tcp_.get();
            break;
        case Connection::Kind::Serial:
            serial_ = std::make_unique<SerialTransport>();
            set.com = serial_.get();
            break;
        case Connection::Kind::Usb:
            hid_ = std::make_unique<HidTransport>();
            set.usb = hid_.get();
            break;
        case Connection::Kind::None:
            break;
    }
    // The link reports progress and messages back to this session through its LinkObserver base;
    // those callbacks are what call poke() and fail().
    link_ = std::make_unique<DeviceLink>(model_, set, static_cast<LinkObserver*>(this));
    link_->setFastMode(options_.fast);
    // The bytes pass through here on their way to the link, so that the stages are checked
    // after every reply.
    if (Transport* t = transport())
        t->setReceiver(this);
    ctx().linkKind = linkKind();
    timers_ = std::make_unique<QtLinkTimers>(*link_);

    watchdog_.setSingleShot(true);
    // Fires when nothing in the progress key has changed for timeoutMs. The message names the
    // current stage; 2500 ms, for example, gives "no answer within 2.5 s (handshake)".
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        const double seconds = options_.timeoutMs / 1000.0;
        char text[32];
        std::snprintf(text, sizeof text, "%g", seconds);
        const std::string what =
            current_ < stages_.size() ? " (" + stages_[current_].what + ")" : std::string();
        fail("no answer within " + std::string(text) + " s" + what);
    });
    // Resends the handshake every kHandshakeRepeatMs until the handshake stage's end action stops
    // the timer.
    connect(&handshake_, &QTimer::timeout, this,
            [this] { link_->SendSystemCommand(wire::CmdHandshake); });
    watchTransport();
}

// leaving_ is set first so that the disconnect and error signals raised while closing are not
// turned into failures. The receiver is cleared so that no bytes reach the link once it has been
// reset.
BoxSession::~BoxSession() {
    leaving_ = true;
    if (Transport* t = transport())
        t->setReceiver(nullptr);
    timers_.reset();
    link_.reset();
    // The transports go while this object is whole: closing them may still signal.
    tcp_.reset();
    serial_.reset();
    hid_.reset();
}

// At most one of the three transports exists, so the order only finds the one there is; it returns
// null when there is none.
Transport* BoxSession::transport() const {
    if (tcp_)
        return tcp_.get();
    if (serial_)
        return serial_.get();
    return hid_.get();
}

// Kind::None falls to Tcp as well.
LinkKind BoxSession::linkKind() const {
    switch (where_.kind) {
        case Connection::Kind::Serial:
            return LinkKind::Com;
        case Connection::Kind::Usb:
            return LinkKind::UsbHid;
        default:
            return LinkKind::Tcp;
    }
}

// Each handler ignores events once leaving_ is set. During a run, any close, socket error or lost
// port fails the session at once.
void BoxSession::watchTransport() {
    if (tcp_) {
        connect(tcp_.get(), &TcpTransport::connected, this, &BoxSession::poke);
        connect(tcp_.get(), &TcpTransport::disconnected, this, [this] {
            if (!leaving_)
                fail("the connection was closed");
        });
        // The program's search simply tries again after a socket error; the tool reports it
        // at once.
        connect(tcp_.get(), &TcpTransport::errorOccurred, this, [this](const QString& error) {
            if (!leaving_)
                fail(error.toStdString());
        });
    }
    if (serial_) {
        connect(serial_.get(), &SerialTransport::portLost, this, [this](const QString& error) {
            if (!leaving_)
                fail("the line went away: " + error.toStdString());
        });
    }
}

// Run by the connect stage. A failure here finishes the session before the stage's done test is
// ever consulted.
void BoxSession::openTransport() {
    if (tcp_) {
        tcp_->setHost(where_.host);
        tcp_->setPortText(QString::number(where_.port));
        if (!tcp_->open())
            fail(tcp_->lastError().toStdString());
    } else if (serial_) {
        serial_->setPortName(where_.device.toStdString());
        if (!serial_->open())
            fail("cannot open the port: " + serial_->lastError().toStdString());
    } else if (hid_) {
        // The session marks hidFound only when deviceChange() reports the box's USB device.
        if (!hid_->deviceChange()) {
            char text[64];
            std::snprintf(text, sizeof text, "no box on USB (vendor %04x, product %04x)",
                          DeviceVendorId, DeviceProductId);
            fail(text);
            return;
        }
        ctx().hidFound = true;
        if (!hid_->open())
            fail("cannot open the box's USB device");
    } else {
        fail("no connection given");
    }
}

bool BoxSession::transportOpen() const {
    const Transport* t = transport();
    return t != nullptr && t->isOpen();
}

void BoxSession::addConnect() {
    addStage({"connect", [this] { openTransport(); }, [this] { return transportOpen(); }});
    addStage({"handshake",
              [this] {
                  ctx().linkKind = linkKind();
                  // Answered is cleared before the first handshake, so only a reply that arrives
                  // during this stage can satisfy its test.
                  ctx().Answered = 0;
                  link_->SendSystemCommand(wire::CmdHandshake);
                  handshake_.start(kHandshakeRepeatMs);
              },
              [this] { return ctx().Answered == 1; }, Progress::None,
              [this] { handshake_.stop(); }});
    // The search step that sees the answer: the Linking action, at the transfer pace of the
    // transport in use.
    addStage({"download", [this] { link_->searchTick(); }, [this] { return ctx().online(); },
              Progress::Download});
}

bool BoxSession::linkIdle() const {
    return link_->idle();
}

void BoxSession::addWaitIdle() {
    addStage({"waiting for the box", [] {}, [this] { return linkIdle(); }});
}

// The expired flag is shared, because the timer and the done test both outlive the begin call. The
// stage ends on until() or on timeout, whichever comes first; the poke wakes check() when the time
// runs out.
void BoxSession::addLinger(std::string what, int ms, std::function<bool()> until) {
    auto expired = std::make_shared<bool>(false);
    addStage({std::move(what),
              [this, ms, expired] {
                  QTimer::singleShot(ms, this, [this, expired] {
                      *expired = true;
                      poke();
                  });
              },
              [expired, until = std::move(until)] { return *expired || until(); }});
}

void BoxSession::addStage(Stage stage) {
    stages_.push_back(std::move(stage));
}

// The done test waits for LinkReady and an empty send queue, so the next stage starts only after
// this value has been handled.
void BoxSession::addWrite(std::string what, int address, std::int32_t value) {
    addStage({std::move(what),
              [this, address, value] {
                  // Show the address's group, so that the page address names exactly this
                  // device address.
                  showDeviceGroup(model(), groupOf(address));
                  // StoredOnly means that the value reached only the local store, which is
                  // reported as the link being offline.
                  if (link().SendParamAndWait(address, value) == SendOutcome::StoredOnly)
                      fail("the link is not online");
              },
              [this] { return ctx().LinkReady == 1 && link().sendPath().queue().empty(); }});
}

// Indices outside 0..kModeCount-1 give an empty string. Trailing spaces and NULs are both trimmed.
std::string BoxSession::modeName(int i) const {
    if (i < 0 || i >= wire::kModeCount)
        return {};
    std::string name = link_->context().ModeNames[static_cast<std::size_t>(i)];
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
        name.pop_back();
    return name;
}

// Runs only once. A session with no stages succeeds at once. The poke after beginStage lets
// check() pass a stage whose test already holds.
void BoxSession::start() {
    if (started_)
        return;
    started_ = true;
    current_ = 0;
    if (stages_.empty()) {
        succeed();
        return;
    }
    beginStage();
    poke();
}

void BoxSession::restartWatchdog() {
    if (!finished_)
        watchdog_.start(options_.timeoutMs);
}

// lastKey_ is taken before begin(), so whatever begin() changes counts as progress at the next
// check. begin() may itself call fail(), which is why finished_ is tested before any progress is
// shown.
void BoxSession::beginStage() {
    Stage& stage = stages_[current_];
    lastKey_ = progressKey();
    restartWatchdog();
    stage.begin();
    if (finished_)
        return;
    if (progress_ != nullptr && stage.progress != Progress::None) {
        progress_->begin(stage.progress == Progress::Download ? "download" : "upload");
        progress_->update(link_->sequence().progressPercent());
    }
}

// At most one check is queued at a time; pokes that arrive before it runs are merged into it.
void BoxSession::poke() {
    if (checkQueued_ || finished_)
        return;
    checkQueued_ = true;
    // Checked from the event loop, never from inside the link's own call chain.
    QMetaObject::invokeMethod(
        this,
        [this] {
            checkQueued_ = false;
            check();
        },
        Qt::QueuedConnection);
}

// A change in any of these fields counts as progress and restarts the watchdog.
BoxSession::ProgressKey BoxSession::progressKey() const {
    const LinkContext& c = link_->context();
    const DownloadSequence& seq = link_->sequence();
    return {c.Answered,
            c.LinkReady,
            c.LinkState,
            seq.position(),
            seq.chunk(),
            c.nameCounter,
            link_->sendPath().queue().waiting(),
            static_cast<int>(c.PendingAction),
            transportOpen()};
}

void BoxSession::check() {
    if (!started_ || finished_)
        return;
    const ProgressKey key = progressKey();
    if (key != lastKey_) {
        lastKey_ = key;
        restartWatchdog();
    }
    // Several stages can pass in one check when their tests already hold. The first stage whose
    // test fails stops the loop until the next poke.
    while (current_ < stages_.size()) {
        Stage& stage = stages_[current_];
        if (progress_ != nullptr && stage.progress != Progress::None)
            progress_->update(link_->sequence().progressPercent());
        if (!stage.done())
            return;
        if (progress_ != nullptr && stage.progress != Progress::None) {
            progress_->update(100);
            progress_->end();
        }
        // The end action runs before the index moves on; the handshake stage uses it to stop
        // resending.
        if (stage.end)
            stage.end();
        ++current_;
        if (current_ == stages_.size())
            break;
        beginStage();
        if (finished_)
            return;
    }
    succeed();
}

void BoxSession::stopLinkTimers() {
    LinkContext& c = ctx();
    c.setTimerEnabled(LinkTimer::Search, false);
    c.setTimerEnabled(LinkTimer::Transfer, false);
    c.setTimerEnabled(LinkTimer::Hold, false);
}

// finished is emitted through the event loop, so a failure raised inside a link callback, or
// before the loop runs, still reaches the loop that runSession runs.
void BoxSession::finish(bool ok) {
    finished_ = true;
    ok_ = ok;
    watchdog_.stop();
    handshake_.stop();
    if (progress_ != nullptr)
        progress_->end();
    QMetaObject::invokeMethod(
        this, [this] { emit finished(ok_); }, Qt::QueuedConnection);
}

void BoxSession::succeed() {
    if (!finished_)
        finish(true);
}

// Only the first failure is kept; later calls do nothing. failure_ holds the full message for
// boxError, and failureDetail_ holds the bare detail that push shows in its table.
void BoxSession::fail(const std::string& detail) {
    if (finished_)
        return;
    failureDetail_ = detail;
    failure_ = std::string(kMsgOffLine) + " (" + where_.describe() + ": " + detail + ")";
    stopLinkTimers();
    finish(false);
}

// Repeated calls do nothing. mainWindowClosing() is called only while the link is online; the
// timers are stopped and the transport is closed in every case.
void BoxSession::leave() {
    if (leaving_)
        return;
    leaving_ = true;
    watchdog_.stop();
    handshake_.stop();
    if (ctx().online())
        link_->mainWindowClosing();
    stopLinkTimers();
    if (Transport* t = transport())
        t->close();
}

// --- LinkObserver ---------------------------------------------------------------------------

void BoxSession::progressChanged(int) {
    poke();
}

// Messages are told apart by their Chinese text. ModeSaved sets the flag that the mode save stage
// waits for, LinkFailed gets its own detail, and any other message fails the session as a box that
// stopped answering.
void BoxSession::showMessage(const LinkMessage& message) {
    const std::string_view chinese = message.text.chinese;
    if (chinese == link_message::ModeSaved.text.chinese) {
        modeSaved_ = true;
        poke();
        return;
    }
    // LinkFailed and DeviceLost: the link has given up on the box.
    if (chinese == link_message::LinkFailed.text.chinese) {
        fail("no reply; the link failed");
    } else {
        fail("the box stopped answering");
    }
}

void BoxSession::refreshAll() {
    poke();
}

void BoxSession::linkStatusChanged(const LocalText&) {
    poke();
}

// --- LinkReceiver ---------------------------------------------------------------------------

void BoxSession::bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) {
    link_->bytesReceived(kind, bytes);
    poke();
}

void BoxSession::serialReadyRead(SerialInput& port, std::size_t count) {
    link_->serialReadyRead(port, count);
    poke();
}

bool runSession(BoxSession& session) {
    // A session that has already finished returns its result without running the loop.
    if (session.isFinished())
        return session.succeeded();
    QEventLoop loop;
    QObject::connect(&session, &BoxSession::finished, &loop, &QEventLoop::quit);
    session.start();
    loop.exec();  // finished() always comes through the event loop
    return session.succeeded();
}

void runOrFail(BoxSession& session, CliIo& io) {
    // The progress display is detached before it goes out of scope. The session leaves in every
    // case, and only after that is a failure reported.
    ProgressDisplay progress(io.err, io.errIsTerminal);
    session.setProgressDisplay(&progress);
    const bool ok = runSession(session);
    session.setProgressDisplay(nullptr);
    progress.end();
    session.leave();
    if (!ok)
        boxError(session.failure());
}

}  // namespace cantovox::cli
