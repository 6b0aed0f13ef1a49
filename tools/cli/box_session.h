#pragma once
// One conversation with one box: the device link of one program instance over the chosen
// transport, driven by the link's Qt timers on the event loop, and a list of stages run one
// after the other.
//
// The connection goes straight to the given transport, without the search: open it (for TCP
// the connect), send the handshake (again once a second until the box answers), then read
// everything as the Linking action does. Then the command's own stages follow. Each stage
// starts something and names the condition that ends it; the session checks the condition
// after every reply from the box and every report of the link.
//
// Every wait is bounded: when nothing moves for the time-out (no reply that takes a
// transfer on, no acknowledgement, no connect), the session fails. It also fails when the
// link gives up (LinkFailed, DeviceLost) or the transport goes away. A failure reads
// "Off Line! (<where>: <what happened>)".
//
// Sessions share nothing: many run side by side in one event loop (push).

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_args.h"
#include "link/device_link.h"
#include "link/link_observer.h"
#include "link/transport.h"
#include "model/model_context.h"

namespace cantovox {
class HidTransport;
class QtLinkTimers;
class SerialTransport;
class TcpTransport;
}  // namespace cantovox

namespace cantovox::cli {

struct CliIo;

class ProgressDisplay;

struct SessionOptions {
    bool fast = false;  // the link's fast mode: each step as soon as the reply is in
    int timeoutMs = static_cast<int>(kDefaultTimeoutSeconds * 1000);
};

class BoxSession : public QObject, private LinkObserver, private LinkReceiver {
    Q_OBJECT
  public:
    // The period of the handshake while the box does not answer (Timer1's period).
    static constexpr int kHandshakeRepeatMs = 1000;

    enum class Progress { None, Download, Upload };

    struct Stage {
        std::string what;  // names the stage in a failure: "download", "set 0/84", ...
        std::function<void()> begin;
        std::function<bool()> done;
        Progress progress = Progress::None;
        std::function<void()> end = {};  // after done() held
    };

    BoxSession(Connection where, SessionOptions options, QObject* parent = nullptr);
    ~BoxSession() override;
    BoxSession(const BoxSession&) = delete;
    BoxSession& operator=(const BoxSession&) = delete;

    // Open the transport, handshake, download everything.
    void addConnect();
    // Wait until the link is online with nothing in flight or queued and no action pending.
    void addWaitIdle();
    // Keep the link open up to `ms` for frames the box sends on its own after a transfer
    // (its device ID), ending early once `until` holds.
    void addLinger(std::string what, int ms, std::function<bool()> until);
    void addStage(Stage stage);
    // Write `value` at device `address` and wait for the box's acknowledgement; `what` names
    // the step in a failure.
    void addWrite(std::string what, int address, std::int32_t value);

    // Runs the stages; finished() comes from the event loop, never from inside start().
    void start();
    // Ends the session as failed; the first failure counts.
    void fail(const std::string& detail);

    bool isFinished() const { return finished_; }
    bool succeeded() const { return finished_ && ok_; }
    // "Off Line! (<where>: <detail>)", and the detail alone.
    const std::string& failure() const { return failure_; }
    const std::string& failureDetail() const { return failureDetail_; }

    // Leaves the box politely (the disconnect command when online) and closes the transport.
    void leave();

    void setProgressDisplay(ProgressDisplay* display) { progress_ = display; }

    ModelContext& model() { return model_; }
    DeviceLink& link() { return *link_; }
    LinkContext& ctx() { return link_->context(); }
    const Connection& where() const { return where_; }

    // Whether the box acknowledged a mode save (the ModeSaved action ran).
    bool modeSaved() const { return modeSaved_; }
    // Mode name i (0 to 5) as read from the box, without the padding spaces.
    std::string modeName(int i) const;
    // Online, nothing in flight or queued, no recall or save pending.
    bool linkIdle() const;

  signals:
    void finished(bool ok);

  private:
    // LinkObserver
    void progressChanged(int percent) override;
    void showMessage(const LinkMessage& message) override;
    void refreshAll() override;
    void linkStatusChanged(const LocalText& status) override;

    // LinkReceiver: the transport's bytes go to the link, then the stages are checked.
    void bytesReceived(LinkKind kind, std::span<const std::uint8_t> bytes) override;
    void serialReadyRead(SerialInput& port, std::size_t count) override;

    Transport* transport() const;
    LinkKind linkKind() const;
    void openTransport();
    bool transportOpen() const;
    void watchTransport();

    void poke();
    void check();
    void beginStage();
    void succeed();
    void finish(bool ok);
    void stopLinkTimers();
    void restartWatchdog();

    using ProgressKey = std::tuple<int, int, int, int, int, int, int, int, bool>;
    ProgressKey progressKey() const;

    Connection where_;
    SessionOptions options_;
    ModelContext model_;
    std::unique_ptr<TcpTransport> tcp_;
    std::unique_ptr<SerialTransport> serial_;
    std::unique_ptr<HidTransport> hid_;
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<QtLinkTimers> timers_;
    QTimer watchdog_;
    QTimer handshake_;

    std::vector<Stage> stages_;
    std::size_t current_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool ok_ = false;
    bool leaving_ = false;
    bool checkQueued_ = false;
    bool modeSaved_ = false;
    std::string failure_;
    std::string failureDetail_;
    ProgressKey lastKey_{};
    ProgressDisplay* progress_ = nullptr;
};

// Runs the event loop until the session has finished; returns whether it succeeded.
bool runSession(BoxSession& session);
// Runs the session with progress on standard error, then leaves the box. Throws on failure.
void runOrFail(BoxSession& session, CliIo& io);

}  // namespace cantovox::cli
