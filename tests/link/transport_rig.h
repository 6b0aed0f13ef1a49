#pragma once
// The whole link over a real transport: the device-link window's objects (real TCP socket,
// real serial port on a pseudo-terminal, real HID code on the fake hidapi) talking to the
// virtual box in the same process.
//
// Time is virtual: the link's three timers fire in time order from a clock the test moves
// forward. Real I/O is not: after every tick the Qt event loop runs until the box has taken
// in every frame the link wrote and the link has taken in every byte the box wrote back
// ("settled"). Nothing sleeps; the waits end on events, with a generous bound that only
// stops a hung test.

#include <QHostAddress>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "box/box_server.h"
#include "box/fakehid/fake_hid_box.h"
#include "box/fakehid/fake_hidapi.h"
#include "box/virtual_box.h"
#include "link/link_window.h"
#include "model/group_tables.h"
#include "support/qt_wait.h"

namespace cantovox::test {

enum class Over { Tcp, Com, Usb };

inline const char* overName(Over o) {
    return o == Over::Tcp ? "TCP" : o == Over::Com ? "COM" : "USB";
}

class RecordingLinkObserver : public LinkObserver {
  public:
    void showMessage(const LinkMessage& m) override {
        messages.push_back(std::string(m.text.chinese) + " / " + m.text.english);
    }
    void linkStatusChanged(const LocalText& s) override { statuses.push_back(s.english); }
    void logLine(const std::string& text) override { log.push_back(text); }
    std::vector<std::string> messages;
    std::vector<std::string> statuses;
    std::vector<std::string> log;
};

inline const std::string kLinkFailedMessage = "连接失败! / Off Line!";
inline const std::string kDeviceLostMessage = "已断开连接! / Off Line!";

class TransportRig : public LinkTimerListener {
  public:
    explicit TransportRig(Over over, box::BoxMemory memory = box::BoxMemory::seeded(21))
        : box(std::move(memory)), over_(over) {
        ensureCoreApp();
        fakehid::reset();
        window = std::make_unique<DeviceLinkWindow>(model);
        window->setObserver(&observer);
        link().setTimerListener(this);
        for (int i = 0; i < kLinkTimerCount; ++i) {
            due[i] = link().timer(static_cast<LinkTimer>(i)).intervalMs;
        }
        switch (over) {
            case Over::Tcp:
                tcpServer = std::make_unique<box::BoxTcpServer>(box);
                tcpServer->listen();
                tcpServer->writes().setManualRelease(true);
                window->setNetworkFieldsSource(
                    [this] { return std::pair(QStringLiteral("127.0.0.1"), portText); });
                portText = QString::number(tcpServer->port());
                link().setSerialPorts({});
                break;
            case Over::Com:
                pty = std::make_unique<box::BoxPty>(box);
                pty->open();
                pty->writes().setManualRelease(true);
                link().setSerialPorts({pty->path().toStdString()});
                // Nothing listens here: should the search reach TCP, it is refused.
                window->setNetworkFieldsSource(
                    [] { return std::pair(QStringLiteral("127.0.0.1"), QStringLiteral("1")); });
                break;
            case Over::Usb:
                usb = std::make_unique<box::FakeHidBox>(box);
                link().setSerialPorts({});
                window->setNetworkFieldsSource(
                    [] { return std::pair(QStringLiteral("127.0.0.1"), QStringLiteral("1")); });
                break;
        }
    }

    ~TransportRig() override {
        link().setTimerListener(nullptr);
        window.reset();
        usb.reset();
        fakehid::reset();
    }

    DeviceLink& link() { return window->link(); }
    LinkContext& ctx() { return link().context(); }
    bool online() { return ctx().online(); }

    // Starts the connection the way the program does: the first device change (which finds
    // the box on USB, or starts the search over the serial ports and TCP).
    void start() {
        window->deviceChange();
        settle();
    }

    // Whether the box has answered everything and the link has taken the answers in.
    bool settled() {
        switch (over_) {
            case Over::Tcp: {
                TcpTransport& t = window->tcp();
                if (t.isActive() && !t.isOpen())
                    return false;  // a connect under way
                if (boxTook() < t.framesWritten())
                    return false;
                return streamDrained(*tcpServer, t.bytesIn(), 0);
            }
            case Over::Com: {
                SerialTransport& s = window->com();
                if (boxTook() < s.framesWritten())
                    return false;
                return !s.isOpen() || streamDrained(*pty, s.bytesIn(), s.bytesWaiting());
            }
            case Over::Usb: {
                HidTransport& h = window->hid();
                if (boxTook() < h.framesWritten())
                    return false;
                return !usb->plugged() || h.reportsIn() >= usb->reportsSent();
            }
        }
        return true;
    }

    bool settle(int boundMs = 20000) {
        const bool ok = waitUntil([this] { return settled(); }, boundMs);
        EXPECT_TRUE(ok) << "I/O over " << overName(over_) << " did not settle";
        return ok;
    }

    void timerChanged(LinkTimer t, TimerState s) override {
        due[static_cast<int>(t)] = now + s.intervalMs;
    }

    // Moves link time forward by `ms`: fires the due timers in time order, settling after
    // each tick.
    void advance(long ms) {
        const long until = now + ms;
        for (;;) {
            int next = -1;
            for (int i = 0; i < kLinkTimerCount; ++i) {
                if (!link().timer(static_cast<LinkTimer>(i)).enabled)
                    continue;
                if (next < 0 || due[i] < due[next])
                    next = i;
            }
            if (next < 0 || due[next] > until)
                break;
            now = due[next];
            due[next] += link().timer(static_cast<LinkTimer>(next)).intervalMs;
            ++ticks[next];
            link().tick(static_cast<LinkTimer>(next));
            if (!settle())
                return;
        }
        now = until;
    }

    // Advances until `done` holds or `limitMs` of link time pass; returns whether it held.
    bool runUntil(const std::function<bool()>& done, long limitMs) {
        const long until = now + limitMs;
        while (now < until) {
            if (done())
                return true;
            advance(10);
        }
        return done();
    }

    // Everything the download brought over equals the box.
    void expectStoreEqualsBox() {
        const ParamTable& store = model.ParamStore;
        for (int g = 0; g <= 18; ++g) {
            for (int s = 0; s < GroupSize[g]; ++s) {
                ASSERT_EQ(store.at(g, s), box.memory().value(g, s))
                    << overName(over_) << ": group " << g << " slot " << s;
            }
        }
        for (int m = 0; m < box::kModeCount; ++m) {
            EXPECT_EQ(ctx().ModeNames[m], box.memory().modeName(m)) << "mode " << m;
        }
        for (int code = 1; code <= 4; ++code) {
            EXPECT_EQ(store.at(30, code), box.memory().systemValue(code)) << "system " << code;
        }
        EXPECT_EQ(ctx().PanelPasswordText, box.memory().panelPassword());
    }

    ModelContext model;
    RecordingLinkObserver observer;
    std::unique_ptr<DeviceLinkWindow> window;
    box::VirtualBox box;
    std::unique_ptr<box::BoxTcpServer> tcpServer;
    std::unique_ptr<box::BoxPty> pty;
    std::unique_ptr<box::FakeHidBox> usb;
    QString portText;

    long now = 0;
    std::array<long, kLinkTimerCount> due{};
    std::array<long, kLinkTimerCount> ticks{};

  private:
    std::uint64_t boxTook() const {
        return static_cast<std::uint64_t>(box.counters().framesReceived + box.counters().badFrames);
    }
    // The link has read everything the front end sent. A held-back part of a split reply is
    // let go once everything before it has reached the program's side, so that it arrives on
    // its own.
    template <typename FrontEnd>
    bool streamDrained(FrontEnd& frontEnd, std::uint64_t bytesIn, std::uint64_t waiting) {
        if (!frontEnd.idle() && bytesIn + waiting >= frontEnd.bytesSent()) {
            frontEnd.writes().release();
            return false;
        }
        return frontEnd.idle() && bytesIn >= frontEnd.bytesSent();
    }

    Over over_;
};

}  // namespace cantovox::test
