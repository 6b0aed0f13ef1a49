#pragma once
// What the fuzz targets share: the check that stops a run on a broken property, a store whose
// every cell differs (so any write shows), and a transport that takes frames and checks their
// size.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "link/device_frame.h"
#include "link/transport.h"
#include "model/param_table.h"

namespace cantovox::fuzz {

// A broken property ends the run as a crash, which the fuzzer reports with its input.
inline void check(bool ok) {
    if (!ok)
        std::abort();
}

// Cell (g, s) holds g * 1000 + s.
inline ParamTable patternedStore() {
    ParamTable t;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            t.set(g, s, g * 1000 + s);
    }
    return t;
}

// Takes every frame; one longer than a frame may be (or than a USB report's data) is a fault.
class SinkTransport : public Transport {
  public:
    explicit SinkTransport(LinkKind k) : kind_(k) {}
    LinkKind kind() const override { return kind_; }
    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool writeFrame(std::span<const std::uint8_t> frame) override {
        check(frame.size() <= static_cast<std::size_t>(wire::kMaxFrameSize));
        check(kind_ != LinkKind::UsbHid ||
              frame.size() <= static_cast<std::size_t>(wire::kUsbReportData));
        return true;
    }

  private:
    LinkKind kind_;
};

}  // namespace cantovox::fuzz
