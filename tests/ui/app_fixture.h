#pragma once
// The program's window, controller and device link on Qt's offscreen platform, with the
// link's TCP transport replaced by a virtual box inside the test. Every frame the program
// writes is recorded; the box's replies wait until pump() hands them to the link, and the
// link's timers run on a virtual clock (advance()), so nothing waits for real time.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "box/virtual_box.h"
#include "link/device_frame.h"
#include "link/device_link.h"
#include "link/link_window.h"
#include "model/addressing.h"
#include "ui/device_link_host.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/startup.h"
#include "ui_fixture.h"

namespace cantovox::test {

using Bytes = std::vector<std::uint8_t>;

// One value write as the box received it.
struct ValueWrite {
    int address;  // device address
    int value;
    bool operator==(const ValueWrite&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ValueWrite& w) {
    return os << "{0x" << std::hex << w.address << std::dec << ", " << w.value << "}";
}

// The TCP transport of the test: frames go to the virtual box, replies come back on pump().
class BoxTransport : public Transport {
  public:
    explicit BoxTransport(box::VirtualBox& b) : box(b) {
        box.setOutput([this](const box::BoxWrite& w) {
            replies.emplace_back(w.bytes.begin(), w.bytes.end());
        });
    }
    LinkKind kind() const override { return LinkKind::Tcp; }
    bool open() override {
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool writeFrame(std::span<const std::uint8_t> frame) override {
        if (!open_)
            return false;
        frames.emplace_back(frame.begin(), frame.end());
        box.receive(frame);
        return true;
    }
    // Hands every waiting reply to the link, one read each.
    void pump() {
        while (!replies.empty()) {
            const Bytes r = replies.front();
            replies.pop_front();
            if (receiver_ != nullptr)
                receiver_->bytesReceived(LinkKind::Tcp, r);
        }
    }

    box::VirtualBox& box;
    std::vector<Bytes> frames;
    std::deque<Bytes> replies;
    bool open_ = false;
};

// The link's three timers on a virtual clock.
class VirtualClock : public LinkTimerListener {
  public:
    void timerChanged(LinkTimer t, TimerState s) override {
        due[static_cast<int>(t)] = now + s.intervalMs;
    }
    long now = 0;
    std::array<long, kLinkTimerCount> due{};
};

struct AppFixture {
    // captureAudio: start the spectrum's audio capture as the program does. Off, nothing is
    // captured and the spectrum counts its input as available, so tests feed it blocks.
    explicit AppFixture(bool captureAudio = false)
        : boxMemory(box::BoxMemory::seeded(3)),
          virtualBox(boxMemory),
          wire(virtualBox),
          link((app(), std::make_unique<DeviceLinkWindow>(model))),
          messages(std::make_unique<MessageCentre>()),
          host(std::make_unique<DeviceLinkHost>(link->link())),
          window(std::make_unique<MainWindow>(model, *host)) {
        messages->setLanguageSource(&window->ui().UiLanguage);
        messages->setSink([this](const QString& caption, const QString& text) {
            shownMessages.push_back(caption + QStringLiteral(": ") + text);
        });
        // A question box would wait for a click no test makes: unless a test answers them
        // itself, questions are recorded and answered No.
        messages->setQuestionSink([this](const QString& caption, const QString& text) {
            askedQuestions.push_back(caption + QStringLiteral(": ") + text);
            return false;
        });
        StartupSettings settings;
        settings.machineSerialPorts = false;
        settings.captureAudio = captureAudio;
        controller = std::make_unique<MainFormController>(*window, *link, *messages, settings);
        LinkContext& c = link->link().context();
        c.transports = TransportSet{nullptr, nullptr, &wire};
        wire.setReceiver(&link->link());
        link->link().setTimerListener(&clock);
        for (int i = 0; i < kLinkTimerCount; ++i)
            clock.due[i] = link->link().timer(static_cast<LinkTimer>(i)).intervalMs;
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }

    ~AppFixture() {
        link->link().setTimerListener(nullptr);
        controller.reset();
        window.reset();
    }

    UiContext& ui() { return window->ui(); }
    LinkContext& ctx() { return link->link().context(); }
    bool online() { return ctx().online(); }

    template <class T>
    T* w(const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Runs link time forward, firing due timers in order; the box answers after each tick.
    void advance(long ms) {
        const long until = clock.now + ms;
        for (;;) {
            wire.pump();
            int next = -1;
            for (int i = 0; i < kLinkTimerCount; ++i) {
                if (!link->link().timer(static_cast<LinkTimer>(i)).enabled)
                    continue;
                if (next < 0 || clock.due[i] < clock.due[next])
                    next = i;
            }
            if (next < 0 || clock.due[next] > until)
                break;
            clock.now = clock.due[next];
            clock.due[next] += link->link().timer(static_cast<LinkTimer>(next)).intervalMs;
            link->link().tick(static_cast<LinkTimer>(next));
        }
        clock.now = until;
        wire.pump();
    }

    // LinkBtn, then link time until the link is online (at most two minutes of it).
    bool connect() {
        link->link().LinkBtnClick(LinkButton::Link);
        for (int i = 0; i < 1200 && !online(); ++i)
            advance(100);
        advance(100);
        return online();
    }

    // Lets every queued write go out and be acknowledged (half a second of link time).
    void settle() { advance(500); }
    // Link time until every queued write is out and acknowledged, however many there are (at
    // most a minute of it).
    void drain() {
        settle();
        for (int i = 0;
             i < 600 && !(ctx().LinkReady == 1 && link->link().sendPath().queue().empty()); ++i)
            advance(100);
    }

    // Parameter value writes the box received since `from` (frames index), in order.
    std::vector<ValueWrite> valueWrites(std::size_t from = 0) const {
        std::vector<ValueWrite> out;
        for (std::size_t i = from; i < wire.frames.size(); ++i) {
            const Bytes& f = wire.frames[i];
            if (f.size() != wire::kValueFrameSize || f[3] != wire::KindWrite ||
                f[4] >= wire::SystemGroup)
                continue;
            out.push_back({f[4] << 8 | f[5], f[6] | f[7] << 8});
        }
        return out;
    }
    std::size_t mark() const { return wire.frames.size(); }

    ModelContext model;
    box::BoxMemory boxMemory;
    box::VirtualBox virtualBox;
    BoxTransport wire;
    VirtualClock clock;
    std::unique_ptr<DeviceLinkWindow> link;
    std::unique_ptr<MessageCentre> messages;
    std::vector<QString> askedQuestions;
    std::unique_ptr<DeviceLinkHost> host;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MainFormController> controller;
    std::vector<QString> shownMessages;
};

}  // namespace cantovox::test
