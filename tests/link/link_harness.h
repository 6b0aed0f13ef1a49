#pragma once
// Test support for the device link: fake transports that record every frame, a serial input
// fed byte by byte, a scripted box that answers the way the program expects, a recording
// observer, and a virtual clock that fires the link's timers in order. Hours of link time
// run in milliseconds; nothing sleeps.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "link/device_frame.h"
#include "link/device_link.h"
#include "model/group_tables.h"
#include "model/model_context.h"

namespace cantovox::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::span<const std::uint8_t> s) {
    return Bytes(s.begin(), s.end());
}
inline Bytes bytesOf(const DeviceFrame& f) {
    return bytesOf(f.view());
}

// Upper-case hex with single spaces, for readable failure messages.
inline std::string hex(std::span<const std::uint8_t> b) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i)
            s.push_back(' ');
        s.push_back(d[b[i] >> 4]);
        s.push_back(d[b[i] & 15]);
    }
    return s;
}

// A transport that records what it is asked to do.
class FakeTransport : public Transport {
  public:
    explicit FakeTransport(LinkKind k) : kind_(k) {}

    LinkKind kind() const override { return kind_; }
    bool open() override {
        ++openCalls;
        if (kind_ == LinkKind::Com) {
            openedNames.push_back(portName);
            open_ = existingPorts.count(portName) > 0;
            return open_;
        }
        if (kind_ == LinkKind::Tcp) {
            open_ = connectSucceeds;  // connects at once unless told otherwise
            return true;
        }
        open_ = openResult;
        return open_;
    }
    void close() override {
        ++closeCalls;
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    bool writeFrame(std::span<const std::uint8_t> frame) override {
        if (!open_) {
            dropped.push_back(bytesOf(frame));
            return false;
        }
        written.push_back(bytesOf(frame));
        return true;
    }
    void setPortName(const std::string& name) override { portName = name; }

    void setOpen(bool on) { open_ = on; }

    LinkKind kind_;
    bool open_ = false;
    bool openResult = true;
    bool connectSucceeds = true;
    std::set<std::string> existingPorts;
    std::string portName;
    std::vector<std::string> openedNames;
    int openCalls = 0;
    int closeCalls = 0;
    std::vector<Bytes> written;
    std::vector<Bytes> dropped;
};

// The bytes waiting in a serial port.
class FakeSerialInput : public SerialInput {
  public:
    std::size_t bytesWaiting() const override { return data.size(); }
    std::size_t read(std::span<std::uint8_t> out) override {
        const std::size_t n = std::min(out.size(), data.size());
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = data.front();
            data.pop_front();
        }
        return n;
    }
    void add(std::span<const std::uint8_t> b) { data.insert(data.end(), b.begin(), b.end()); }
    std::deque<std::uint8_t> data;
};

class RecordingObserver : public LinkObserver {
  public:
    void showMessage(const LinkMessage& m) override {
        messages.push_back(m.text.english);
        messagesZh.push_back(m.text.chinese);
    }
    void refreshAll() override { ++refreshAllCount; }
    void refreshControls(int pageGroup) override { refreshed.push_back(pageGroup); }
    void modeNamesChanged(const std::array<std::string, wire::kModeCount>& n) override {
        modeList.clear();
        for (int i = 0; i < wire::kModeCount; ++i) {
            modeList.push_back(std::to_string(i + 1) + "-" + n[i]);
        }
    }
    void logLine(const std::string& text) override { log.push_back(text); }
    void progressChanged(int percent) override {
        if (progress.empty() || progress.back() != percent)
            progress.push_back(percent);
    }
    void linkStatusChanged(const LocalText& s) override { statuses.push_back(s.english); }

    std::vector<std::string> messages;
    std::vector<std::string> messagesZh;
    std::vector<std::string> statuses;
    std::vector<std::string> log;
    std::vector<std::string> modeList;
    std::vector<int> refreshed;
    std::vector<int> progress;  // each new value shown
    int refreshAllCount = 0;
};

// The box as the program expects it: acknowledges every write, answers block reads with its
// own cells, names and system values. Reply hooks let a test corrupt or drop replies.
class ScriptedBox {
  public:
    ScriptedBox() {
        for (int g = 0; g < 30; ++g) {
            for (int s = 0; s < kSlotCount; ++s)
                cells.set(g, s, (g * 1000 + s * 7) & 0xFFFF);
        }
        for (int i = 0; i < 6; ++i)
            names[i] = "name" + std::to_string(i);
        for (int s = 0; s < 21; ++s)
            cells.set(30, s, 0);
        cells.set(0, 86, 0);  // sing scene
    }

    // The reply to one frame the program wrote (empty: no reply).
    Bytes replyTo(std::span<const std::uint8_t> frame, LinkKind kind) {
        ++requests;
        const DecodeResult r = decodeFrame(frame);
        if (r.status != DecodeStatus::Ok || silent)
            return {};
        const FrameView& f = r.frame;
        Bytes reply;
        if (f.kind == wire::KindWrite) {
            if (f.address() == wire::AddrBlockWrite && f.payload.size() >= 2) {
                const int g = f.payload[0], first = f.payload[1];
                for (std::size_t i = 0; 2 + 2 * i + 1 < f.payload.size(); ++i) {
                    cells.set(g, first + static_cast<int>(i),
                              f.payload[2 + 2 * i] | f.payload[3 + 2 * i] << 8);
                }
                blockWrites.push_back({g, first});
            } else if (f.address() == wire::AddrModeSave && f.payload.size() == 22) {
                names[f.payload[0] % 6] = std::string(f.payload.begin() + 2, f.payload.end());
            } else if (f.address() != wire::AddrSystemCommand) {
                cells.set(f.address(), f.value());
            }
            if (!ackWrites)
                return {};
            const AckFrame ack = makeAckFrame();
            reply.assign(ack.begin(), ack.end());
        } else if (f.address() == wire::AddrBlockRead) {
            const int g = f.value() & 0xFF, first = f.value() >> 8;
            blockReads.push_back({g, first});
            const int count = kind == LinkKind::UsbHid
                                  ? std::min(wire::BlockChunk, std::max(0, kSlotCount - first))
                                  : groupSizeOf(g);
            std::vector<std::uint8_t> payload;
            for (int i = 0; i < count; ++i) {
                const int v = cells.at(g, first + i);
                payload.push_back(v & 0xFF);
                payload.push_back((v >> 8) & 0xFF);
            }
            reply = bytesOf(encodeFrame(
                wire::KindRead, static_cast<std::uint16_t>(g << 8 | (first & 0xFF)), payload));
        } else if (f.address() == wire::AddrModeName) {
            const int i = f.payload.empty() ? 0 : f.payload[0];
            nameRequests.push_back(i);
            std::string n = i < 6 ? names[i] : std::string();
            n.resize(20, ' ');
            reply = bytesOf(encodeFrame(wire::KindRead, wire::AddrModeName,
                                        {reinterpret_cast<const std::uint8_t*>(n.data()), 20}));
        } else if (f.address() == wire::AddrPanelPassword) {
            reply =
                bytesOf(encodeFrame(wire::KindRead, wire::AddrPanelPassword,
                                    {reinterpret_cast<const std::uint8_t*>(panelPassword.data()),
                                     panelPassword.size()}));
        } else if (f.group == 30 && f.slot >= 1 && f.slot <= 4) {
            const int v = cells.at(30, f.slot);
            const std::uint8_t p[2] = {static_cast<std::uint8_t>(v & 0xFF),
                                       static_cast<std::uint8_t>(v >> 8)};
            reply = bytesOf(encodeFrame(wire::KindRead, f.address(), p));
            systemRequests.push_back(f.slot);
        }
        if (mangle)
            mangle(f, reply);
        return reply;
    }

    ParamTable cells;
    std::array<std::string, 6> names;
    std::string panelPassword = "1234";
    bool silent = false;
    bool ackWrites = true;
    int requests = 0;
    // Called with each request and its reply; may change or clear the reply.
    std::function<void(const FrameView&, Bytes&)> mangle;
    std::vector<std::pair<int, int>> blockReads;   // (group, first slot)
    std::vector<std::pair<int, int>> blockWrites;  // (group, first slot)
    std::vector<int> nameRequests;
    std::vector<int> systemRequests;
};

// A link with three fake transports, a scripted box behind one of them and a virtual clock.
class LinkHarness : public LinkTimerListener {
  public:
    explicit LinkHarness(LinkKind boxOn = LinkKind::UsbHid)
        : link(model, TransportSet{&usb, &com, &tcp}, &observer), boxKind(boxOn) {
        link.setTimerListener(this);
        for (int i = 0; i < kLinkTimerCount; ++i) {
            due[i] = link.timer(static_cast<LinkTimer>(i)).intervalMs;
        }
    }

    FakeTransport& transportOf(LinkKind k) {
        return k == LinkKind::UsbHid ? usb : k == LinkKind::Com ? com : tcp;
    }

    void timerChanged(LinkTimer t, TimerState s) override {
        // Like a QTimer: (re)starting or re-timing counts the interval from now.
        due[static_cast<int>(t)] = now + s.intervalMs;
    }

    // Delivers the box's replies to every frame written since the last call, in order: at
    // once, or `replyDelayMs` later (a slow box; its replies keep their order).
    void deliver() {
        for (FakeTransport* t : {&usb, &com, &tcp}) {
            while (seen[static_cast<int>(t->kind())] < t->written.size()) {
                const Bytes frame = t->written[seen[static_cast<int>(t->kind())]++];
                if (!boxAttached || t->kind() != boxKind)
                    continue;
                if (t->kind() == LinkKind::Com && t->portName != boxPort)
                    continue;
                Bytes reply = box.replyTo(frame, t->kind());
                if (reply.empty())
                    continue;
                const long delay = delayOf ? delayOf(frame) : replyDelayMs;
                if (delay > 0 && !isHandshake(frame))
                    late.push_back({now + delay, t->kind(), std::move(reply)});
                else
                    inject(t->kind(), reply);
            }
        }
    }

    // The search's handshake is answered at once even by a slow box: how long the search
    // waits is another matter than how replies are matched.
    static bool isHandshake(const Bytes& frame) {
        const DecodeResult r = decodeFrame(frame);
        return r.status == DecodeStatus::Ok && r.frame.address() == wire::AddrSystemCommand &&
               r.frame.value() == wire::CmdHandshake;
    }

    // Bytes from the box as the transport would hand them over. Over TCP a reply may be cut
    // into reads of `tcpPiece` bytes.
    void inject(LinkKind kind, Bytes bytes) {
        if (kind == LinkKind::UsbHid) {
            bytes.resize(std::max<std::size_t>(bytes.size(), wire::kUsbReportData), 0);
            link.bytesReceived(kind, bytes);
        } else if (kind == LinkKind::Tcp) {
            const std::size_t piece = tcpPiece > 0 ? tcpPiece : bytes.size();
            for (std::size_t at = 0; at < bytes.size(); at += piece) {
                const std::size_t n = std::min(piece, bytes.size() - at);
                link.bytesReceived(kind, std::span<const std::uint8_t>(bytes).subspan(at, n));
            }
        } else {
            // Like the serial transport: another event while the link takes something and
            // bytes are left (it completes at most one frame per event).
            serial.add(bytes);
            std::size_t waiting = 0;
            do {
                waiting = serial.bytesWaiting();
                link.serialReadyRead(serial, waiting);
            } while (serial.bytesWaiting() > 0 && serial.bytesWaiting() < waiting);
        }
    }

    // Runs link time forward by `ms`, firing due timers and late replies in time order and
    // letting the box answer after every tick. Late replies due at the same moment arrive
    // together: over TCP as one read.
    void advance(long ms) {
        const long until = now + ms;
        for (;;) {
            int next = -1;
            for (int i = 0; i < kLinkTimerCount; ++i) {
                if (!link.timer(static_cast<LinkTimer>(i)).enabled)
                    continue;
                if (next < 0 || due[i] < due[next])
                    next = i;
            }
            const long timerDue = next < 0 ? until + 1 : due[next];
            if (!late.empty() && late.front().due <= until && late.front().due <= timerDue) {
                now = late.front().due;
                const LinkKind kind = late.front().kind;
                Bytes bytes;
                while (!late.empty() && late.front().due == now && late.front().kind == kind) {
                    bytes.insert(bytes.end(), late.front().bytes.begin(), late.front().bytes.end());
                    late.pop_front();
                    if (kind != LinkKind::Tcp)
                        break;
                }
                inject(kind, bytes);
                deliver();
                continue;
            }
            if (next < 0 || due[next] > until)
                break;
            now = due[next];
            due[next] += link.timer(static_cast<LinkTimer>(next)).intervalMs;
            link.tick(static_cast<LinkTimer>(next));
            deliver();
        }
        now = until;
    }

    // Advances until `done` holds or `limitMs` passes; returns whether it held.
    bool runUntil(const std::function<bool()>& done, long limitMs) {
        for (long t = 0; t < limitMs; t += 10) {
            if (done())
                return true;
            advance(10);
        }
        return done();
    }

    LinkContext& ctx() { return link.context(); }
    bool online() const { return link.context().online(); }

    ModelContext model;
    FakeTransport usb{LinkKind::UsbHid};
    FakeTransport com{LinkKind::Com};
    FakeTransport tcp{LinkKind::Tcp};
    FakeSerialInput serial;
    RecordingObserver observer;
    DeviceLink link;
    ScriptedBox box;
    LinkKind boxKind;
    std::string boxPort = "/dev/ttyBOX";
    bool boxAttached = true;
    long replyDelayMs = 0;  // a slow box: each reply this long after its request
    std::function<long(const Bytes& request)> delayOf;  // or a delay per request
    std::size_t tcpPiece = 0;  // > 0: TCP replies arrive in reads of this many bytes
    struct LateReply {
        long due;
        LinkKind kind;
        Bytes bytes;
    };
    std::deque<LateReply> late;
    long now = 0;
    std::array<long, kLinkTimerCount> due{};
    std::array<std::size_t, kLinkKindCount> seen{};
};

// Starts the search the way the program does at start-up: the first HID device change.
inline void startOn(LinkHarness& h, LinkKind kind) {
    switch (kind) {
        case LinkKind::UsbHid:
            h.usb.setOpen(true);
            h.link.hidDeviceChanged(true);
            break;
        case LinkKind::Com:
            h.link.setSerialPorts({h.boxPort});
            h.com.existingPorts = {h.boxPort};
            h.link.hidDeviceChanged(false);
            break;
        case LinkKind::Tcp:
            h.link.setSerialPorts({});
            h.link.hidDeviceChanged(false);
            break;
    }
}

}  // namespace cantovox::test
