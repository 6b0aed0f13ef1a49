// Bytes from the box into the receive side of the link: ParseFrame over USB HID and TCP, the
// serial reassembly over COM, with transfer and HoldTimer ticks in between so the parser's
// flags drive the download sequence and the send path as they would on a real link.
//
// The input is a little program: each operation byte picks what happens next.
//   op % 5 == 0: one USB report  (next byte: length, then that many bytes)
//   op % 5 == 1: one TCP read    (next byte: length, then that many bytes)
//   op % 5 == 2: serial bytes arrive (next byte: length, then bytes); an event reports a
//                count that may be less than what waits
//   op % 5 == 3: a Timer2 tick and a HoldTimer tick
//   op % 5 == 4: a SendParam of the next two bytes as address, value
// The first byte chooses the link kind and fast mode.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>

#include "fuzz_support.h"
#include "link/device_link.h"

namespace {

using namespace cantovox;
using fuzz::SinkTransport;

class QueueInput : public SerialInput {
  public:
    std::size_t bytesWaiting() const override { return bytes.size(); }
    std::size_t read(std::span<std::uint8_t> out) override {
        std::size_t n = 0;
        while (n < out.size() && !bytes.empty()) {
            out[n++] = bytes.front();
            bytes.pop_front();
        }
        return n;
    }
    std::deque<std::uint8_t> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    ModelContext model;
    SinkTransport usb(LinkKind::UsbHid), com(LinkKind::Com), tcp(LinkKind::Tcp);
    DeviceLink link(model, TransportSet{&usb, &com, &tcp});
    QueueInput serial;

    LinkContext& ctx = link.context();
    ctx.linkKind = static_cast<LinkKind>(data[0] % 3);
    link.setFastMode((data[0] & 0x80) != 0);
    // Mid-download, so replies move the sequence.
    link.RunLinkAction(LinkAction::Linking);

    std::size_t i = 1;
    auto take = [&]() -> std::span<const std::uint8_t> {
        if (i >= size)
            return {};
        std::size_t n = data[i++];
        if (n > size - i)
            n = size - i;
        std::span<const std::uint8_t> s(data + i, n);
        i += n;
        return s;
    };

    while (i < size) {
        const std::uint8_t op = data[i++];
        switch (op % 5) {
            case 0:
                link.bytesReceived(LinkKind::UsbHid, take());
                break;
            case 1:
                link.bytesReceived(LinkKind::Tcp, take());
                break;
            case 2: {
                const auto s = take();
                serial.bytes.insert(serial.bytes.end(), s.begin(), s.end());
                const std::size_t count =
                    (op / 5) % 2 ? serial.bytesWaiting() : serial.bytesWaiting() / 2;
                link.serialReadyRead(serial, count);
                break;
            }
            case 3:
                link.transferTick();
                link.holdTick();
                break;
            case 4:
                if (i + 1 < size) {
                    link.SendParam(data[i] << 8 | data[i + 1], data[i + 1]);
                    i += 2;
                }
                break;
        }
        const ComRxState& rx = link.parser().comRx();
        if (rx.phase > 2 || rx.size > rx.buffer.size())
            std::abort();
        if (link.sequence().position() > 26)
            std::abort();
        for (int n = 0; n < wire::kModeCount; ++n) {
            if (ctx.ModeNames[n].size() > wire::kModeNameBytes)
                std::abort();
        }
    }
    return 0;
}
