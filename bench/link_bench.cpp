// The device link's hot paths: a single write on the send path (at once and queued with
// merging) and the receive side over a long serial stream of noise with frames in it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "link/device_link.h"

namespace {

using namespace cantovox;

class SinkTransport : public Transport {
  public:
    explicit SinkTransport(LinkKind k) : kind_(k) {}
    LinkKind kind() const override { return kind_; }
    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool writeFrame(std::span<const std::uint8_t> frame) override {
        bytes += frame.size();
        return true;
    }
    std::size_t bytes = 0;

  private:
    LinkKind kind_;
};

class BufferInput : public SerialInput {
  public:
    std::size_t bytesWaiting() const override { return data.size() - pos; }
    std::size_t read(std::span<std::uint8_t> out) override {
        std::size_t n = std::min(out.size(), data.size() - pos);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pos), n, out.begin());
        pos += n;
        return n;
    }
    std::vector<std::uint8_t> data;
    std::size_t pos = 0;
};

struct OnlineLink {
    ModelContext model;
    SinkTransport usb{LinkKind::UsbHid}, com{LinkKind::Com}, tcp{LinkKind::Tcp};
    DeviceLink link{model, TransportSet{&usb, &com, &tcp}};
    OnlineLink() {
        link.context().linkKind = LinkKind::Com;
        link.RunLinkAction(LinkAction::Online);
    }
};

// Online and idle: every write goes out at once as a value frame.
void BM_SendParamImmediate(benchmark::State& state) {
    OnlineLink o;
    int v = 0;
    for (auto _ : state) {
        o.link.context().LinkReady = 1;  // the box acknowledged the last one
        benchmark::DoNotOptimize(o.link.SendParam(0x0215, v++ & 0xFF));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendParamImmediate);

// A frame in flight: a dragged slider's writes merge into the newest queue entry.
void BM_SendParamQueuedMerging(benchmark::State& state) {
    OnlineLink o;
    o.link.context().LinkReady = 0;
    int v = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(o.link.SendParam(0x0215, v++ & 0xFF));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendParamQueuedMerging);

// A frame in flight and writes to changing addresses: the ring fills, then the newest entry
// is overwritten.
void BM_SendParamQueuedDistinct(benchmark::State& state) {
    OnlineLink o;
    o.link.context().LinkReady = 0;
    int v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.link.SendParam(0x0200 + (v & 0x3F), v & 0xFF));
        ++v;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendParamQueuedDistinct);

// One value reply per TCP read (a 25-value USB-sized block).
void BM_ParseFrameTcpBlock(benchmark::State& state) {
    OnlineLink o;
    o.link.context().linkKind = LinkKind::Tcp;
    std::vector<std::uint8_t> payload(50);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i);
    const DeviceFrame f = encodeFrame(wire::KindRead, 0x0600, payload);
    for (auto _ : state)
        o.link.bytesReceived(LinkKind::Tcp, f.view());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.size));
}
BENCHMARK(BM_ParseFrameTcpBlock);

// The replies of a whole download over COM or TCP (groups 0 to 18, whole) as one TCP byte
// stream with acknowledgements between them, cut into reads of state.range(0) bytes.
void BM_TcpStreamReassembly(benchmark::State& state) {
    OnlineLink o;
    o.link.context().linkKind = LinkKind::Tcp;
    std::vector<std::uint8_t> stream;
    const std::uint8_t groupSizes[19] = {89, 43, 115, 115, 30, 30, 57, 57, 57, 57,
                                         57, 57, 57,  57,  30, 30, 30, 30, 7};
    for (int g = 0; g < 19; ++g) {
        std::vector<std::uint8_t> payload(2u * groupSizes[g]);
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<std::uint8_t>(i * 13 + g);
        const DeviceFrame f =
            encodeFrame(wire::KindRead, static_cast<std::uint16_t>(g << 8), payload);
        stream.insert(stream.end(), f.view().begin(), f.view().end());
        stream.push_back(wire::AckStart);
        stream.push_back(wire::AckBB);
    }
    const auto piece = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            const std::size_t n = std::min(piece, stream.size() - at);
            o.link.bytesReceived(LinkKind::Tcp,
                                 std::span<const std::uint8_t>(stream).subspan(at, n));
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_TcpStreamReassembly)->Arg(1)->Arg(7)->Arg(1460)->Unit(benchmark::kMicrosecond);

// A long serial stream: random noise with value frames and acknowledgements mixed in,
// delivered in receive events of up to 64 bytes. Bytes per second of the stream.
void BM_SerialStreamNoiseAndFrames(benchmark::State& state) {
    std::mt19937 rng(7);
    BufferInput in;
    std::size_t frames = 0;
    while (in.data.size() < (1u << 20)) {
        const int n = static_cast<int>(rng() % 24);
        for (int i = 0; i < n; ++i) {
            std::uint8_t b = static_cast<std::uint8_t>(rng());
            if (b == 0xF5 || b == 0xEE)
                b = 0x00;  // noise that does not start anything
            in.data.push_back(b);
        }
        if (rng() % 4 == 0) {
            in.data.push_back(0xEE);
            in.data.push_back(0xBB);
        } else {
            const DeviceFrame f = encodeValueFrame(wire::KindRead, 0x0200 + rng() % 100,
                                                   static_cast<std::uint16_t>(rng()));
            in.data.insert(in.data.end(), f.bytes.begin(), f.bytes.begin() + f.size);
            ++frames;
        }
    }
    OnlineLink o;
    for (auto _ : state) {
        in.pos = 0;
        o.link.parser().comRx().reset();
        std::size_t arrived = 0;
        while (in.pos < in.data.size()) {
            // The port has received up to 64 more bytes; one event per arrival, plus
            // events for what an event left behind.
            arrived = std::min(in.data.size(), std::max(arrived, in.pos) + 64);
            const std::size_t before = in.pos;
            o.link.serialReadyRead(in, arrived - in.pos);
            if (in.pos == before && arrived == in.data.size())
                break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(in.data.size()));
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_SerialStreamNoiseAndFrames)->Unit(benchmark::kMillisecond);

}  // namespace
