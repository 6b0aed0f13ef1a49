// Time from the Link action to online against the virtual box, over a real TCP connection
// on loopback and over a real pseudo-terminal, driven by real Qt timers:
//   - designed pacing: one transfer step per Timer2 tick (50 ms over COM, 160 ms over TCP);
//   - fast mode: the next step goes out as soon as the reply is in.
// Counters: frames the program wrote, ticks of each timer, the time from "Linking..." to
// online (the transfer without the search), bytes each way, and what those bytes would take
// on a 115200-baud 8N1 line (10 bits a byte), the physical floor of a download over COM.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <memory>
#include <string_view>

#include "bench_app.h"
#include "box/box_server.h"
#include "link/device_link.h"
#include "link/serial_transport.h"
#include "link/tcp_transport.h"

namespace cantovox {
namespace {

// The link's three timers as QTimers, counting their ticks.
class CountingTimers : public LinkTimerListener {
  public:
    explicit CountingTimers(DeviceLink& link) : link_(link) {
        for (int i = 0; i < kLinkTimerCount; ++i) {
            timers_[i].setTimerType(Qt::PreciseTimer);
            QObject::connect(&timers_[i], &QTimer::timeout, [this, i] {
                ++ticks[i];
                link_.tick(static_cast<LinkTimer>(i));
            });
        }
    }
    void timerChanged(LinkTimer t, TimerState s) override {
        QTimer& timer = timers_[static_cast<int>(t)];
        if (s.enabled) {
            timer.start(s.intervalMs);
        } else {
            timer.stop();
        }
    }
    std::array<long, kLinkTimerCount> ticks{};

  private:
    DeviceLink& link_;
    std::array<QTimer, kLinkTimerCount> timers_;
};

// Notes when the transfer starts (the status turns to "Linking...").
class LinkingClock : public LinkObserver {
  public:
    explicit LinkingClock(const QElapsedTimer& clock) : clock_(clock) {}
    void linkStatusChanged(const LocalText& s) override {
        if (std::string_view(s.english) == link_status::Linking.english)
            linkingAt = clock_.elapsed();
    }
    qint64 linkingAt = 0;

  private:
    const QElapsedTimer& clock_;
};

enum class Over { Tcp, Com };

void linkToOnline(benchmark::State& state, Over over, bool fast) {
    ensureApp();
    double frames = 0, search = 0, transfer = 0, hold = 0, toBox = 0, fromBox = 0, transferMs = 0;
    QElapsedTimer clock;
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        ModelContext model;
        box::VirtualBox box(box::BoxMemory::seeded(21));
        std::unique_ptr<box::BoxTcpServer> server;
        std::unique_ptr<box::BoxPty> pty;
        TcpTransport tcp;
        SerialTransport com;
        DeviceLink link(model, TransportSet{nullptr, &com, &tcp});
        CountingTimers timers(link);
        link.setTimerListener(&timers);
        link.setFastMode(fast);
        LinkingClock observer(clock);
        link.setObserver(&observer);
        if (over == Over::Tcp) {
            server = std::make_unique<box::BoxTcpServer>(box);
            server->listen();
            tcp.setHost("127.0.0.1");
            tcp.setPortText(QString::number(server->port()));
            link.setSerialPorts({});
        } else {
            pty = std::make_unique<box::BoxPty>(box);
            pty->open();
            link.setSerialPorts({pty->path().toStdString()});
        }
        state.ResumeTiming();

        clock.start();
        link.LinkBtnClick(LinkButton::Link);
        const QDeadlineTimer bound(60'000);
        QTimer wake;  // wakes the loop at the bound
        wake.start(60'000);
        while (!link.context().online() && !bound.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        const qint64 total = clock.elapsed();

        state.PauseTiming();
        failed = failed || !link.context().online();
        transferMs += static_cast<double>(total - observer.linkingAt);
        frames +=
            static_cast<double>(over == Over::Tcp ? tcp.framesWritten() : com.framesWritten());
        search += static_cast<double>(timers.ticks[0]);
        transfer += static_cast<double>(timers.ticks[1]);
        hold += static_cast<double>(timers.ticks[2]);
        toBox += static_cast<double>(box.counters().bytesReceived);
        fromBox += static_cast<double>(over == Over::Tcp ? server->bytesSent() : pty->bytesSent());
        link.setTimerListener(nullptr);
        state.ResumeTiming();
    }
    if (failed)
        state.SkipWithError("the link did not come online");
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / n;
    state.counters["search_ticks"] = search / n;
    state.counters["transfer_ticks"] = transfer / n;
    state.counters["hold_ticks"] = hold / n;
    state.counters["transfer_ms"] = transferMs / n;
    state.counters["bytes_to_box"] = toBox / n;
    state.counters["bytes_from_box"] = fromBox / n;
    // Stop-and-wait: requests and replies never overlap on the line, so both directions add.
    state.counters["wire_ms_115200"] = (toBox + fromBox) / n * 10.0 / 115200.0 * 1000.0;
}

void BM_LinkToOnline_Tcp_Paced(benchmark::State& s) {
    linkToOnline(s, Over::Tcp, false);
}
void BM_LinkToOnline_Tcp_Fast(benchmark::State& s) {
    linkToOnline(s, Over::Tcp, true);
}
void BM_LinkToOnline_Pty_Paced(benchmark::State& s) {
    linkToOnline(s, Over::Com, false);
}
void BM_LinkToOnline_Pty_Fast(benchmark::State& s) {
    linkToOnline(s, Over::Com, true);
}

BENCHMARK(BM_LinkToOnline_Tcp_Paced)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinkToOnline_Tcp_Fast)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinkToOnline_Pty_Paced)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinkToOnline_Pty_Fast)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cantovox
