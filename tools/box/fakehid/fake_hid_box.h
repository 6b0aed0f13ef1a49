#pragma once
// The virtual box as a USB HID device of the fake hidapi: vendor 0x1984, product 0x0419,
// 64-byte reports. Every output report the program writes goes to the box at once (on the
// writing thread); every reply comes back as one input report, the frame at byte 0 and
// zeros after it, for the program's read thread to pick up.

#include <string>

#include "box/fakehid/fake_hidapi.h"
#include "box/virtual_box.h"

namespace cantovox::box {

// The identity the box presents on USB.
fakehid::DeviceProfile boxDeviceProfile(const std::string& path = "/dev/hidraw7");

class FakeHidBox {
  public:
    explicit FakeHidBox(VirtualBox& box, fakehid::DeviceProfile profile = boxDeviceProfile());
    ~FakeHidBox();
    FakeHidBox(const FakeHidBox&) = delete;
    FakeHidBox& operator=(const FakeHidBox&) = delete;

    // Plugs the box in (a new device of the fake) or pulls it out; the program notices on
    // its next device change.
    void plug();
    void unplug();
    bool plugged() const { return id_ != 0; }
    // The fake's device id while plugged, else 0.
    int deviceId() const { return id_; }
    // Input reports the box has sent so far.
    std::uint64_t reportsSent() const { return reportsSent_; }

  private:
    VirtualBox& box_;
    fakehid::DeviceProfile profile_;
    int id_ = 0;
    std::uint64_t reportsSent_ = 0;
};

}  // namespace cantovox::box
