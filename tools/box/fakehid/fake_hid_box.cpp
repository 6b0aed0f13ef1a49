/*
 * Presents a VirtualBox as a device of the fake hidapi. plug registers the profile as a new fake
 * device, routes each box reply into that device's input queue, and passes each output report the
 * program writes to the box without its first byte. unplug undoes all three.
 */
#include "box/fakehid/fake_hid_box.h"

namespace cantovox::box {

fakehid::DeviceProfile boxDeviceProfile(const std::string& path) {
    fakehid::DeviceProfile profile;
    profile.path = path;
    profile.vendorId = wire::UsbVendorId;
    profile.productId = wire::UsbProductId;
    profile.manufacturer = L"Cantovox";
    profile.product = L"Cantovox DSP";
    profile.serial = L"";
    profile.inputReportLength = wire::kUsbReportData;
    profile.outputReportLength = wire::kUsbReportData;
    return profile;
}

FakeHidBox::FakeHidBox(VirtualBox& box, fakehid::DeviceProfile profile)
    : box_(box), profile_(std::move(profile)) {
    // Plugs in at once, so the device exists as soon as the object does.
    plug();
}

FakeHidBox::~FakeHidBox() {
    unplug();
}

void FakeHidBox::plug() {
    if (id_ != 0)
        return;
    id_ = fakehid::addDevice(profile_);
    // The id is captured by value, so each output callback keeps the device it was made for.
    const int id = id_;
    box_.setCarriage(Carriage::Usb);
    box_.setOutput([this, id](const BoxWrite& w) {
        ++reportsSent_;
        fakehid::queueInputReport(id, w.bytes);
    });
    fakehid::setWriteHandler(id, [this](std::span<const std::uint8_t> report) {
        // A report of one byte or less carries nothing after its leading byte and is ignored.
        if (report.size() > 1)
            box_.receiveReport(report.subspan(1));
    });
}

void FakeHidBox::unplug() {
    if (id_ == 0)
        return;
    // The write handler is cleared before the device is removed, so later writes no longer reach
    // this box.
    fakehid::setWriteHandler(id_, nullptr);
    fakehid::removeDevice(id_);
    box_.setOutput(nullptr);
    id_ = 0;
}

}  // namespace cantovox::box
