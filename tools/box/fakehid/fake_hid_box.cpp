#include "box/fakehid/fake_hid_box.h"

namespace cantovox::box {

fakehid::DeviceSpec boxDeviceSpec(const std::string& path) {
    fakehid::DeviceSpec spec;
    spec.path = path;
    spec.vendorId = wire::UsbVendorId;
    spec.productId = wire::UsbProductId;
    spec.manufacturer = L"Cantovox";
    spec.product = L"Cantovox DSP";
    spec.serial = L"";
    spec.inputReportLength = wire::kUsbReportData;
    spec.outputReportLength = wire::kUsbReportData;
    return spec;
}

FakeHidBox::FakeHidBox(VirtualBox& box, fakehid::DeviceSpec spec)
    : box_(box), spec_(std::move(spec)) {
    plug();
}

FakeHidBox::~FakeHidBox() {
    unplug();
}

void FakeHidBox::plug() {
    if (id_ != 0)
        return;
    id_ = fakehid::addDevice(spec_);
    const int id = id_;
    box_.setCarriage(Carriage::Usb);
    box_.setOutput([this, id](const BoxWrite& w) {
        ++reportsSent_;
        fakehid::queueInputReport(id, w.bytes);
    });
    fakehid::setWriteHandler(id, [this](std::span<const std::uint8_t> report) {
        if (report.size() > 1)
            box_.receiveReport(report.subspan(1));
    });
}

void FakeHidBox::unplug() {
    if (id_ == 0)
        return;
    fakehid::setWriteHandler(id_, nullptr);
    fakehid::removeDevice(id_);
    box_.setOutput(nullptr);
    id_ = 0;
}

}  // namespace cantovox::box
