/*
 * Forwards each LinkPort call to the DeviceLink. Sends go straight to its send methods, and the
 * online state, mode names, panel password and first-connection marker are read from or written to
 * the link's context.
 */
#include "ui/device_link_host.h"

#include "link/device_link.h"

namespace cantovox {

DeviceLinkHost::DeviceLinkHost(DeviceLink& link) : link_(link) {}

void DeviceLinkHost::sendParam(int pageAddress, std::int32_t value) {
    link_.SendParam(pageAddress, value);
}

void DeviceLinkHost::sendParamAndWait(int pageAddress, std::int32_t value) {
    link_.SendParamAndWait(pageAddress, value);
}

void DeviceLinkHost::sendTextCommand(int address, const std::string& text) {
    // Only the low 16 bits of the address are sent; for example, 0x12345 goes out as 0x2345.
    link_.SendTextCommand(static_cast<std::uint16_t>(address & 0xFFFF), text);
}

void DeviceLinkHost::sendSystemCommand(std::uint8_t code) {
    link_.SendSystemCommand(code);
}

bool DeviceLinkHost::online() const {
    return link_.context().online();
}

std::string DeviceLinkHost::modeName(int index) const {
    const auto& names = link_.context().ModeNames;
    // An index outside the context's name list gives an empty string.
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

std::string DeviceLinkHost::panelPassword() const {
    return link_.context().PanelPasswordText;
}

void DeviceLinkHost::setPanelPassword(const std::string& text) {
    link_.context().PanelPasswordText = text;
}

int DeviceLinkHost::firstConnectionMarker() const {
    return link_.context().firstConnectionMarker;
}

void DeviceLinkHost::setFirstConnectionMarker(int value) {
    link_.context().firstConnectionMarker = value;
}

}  // namespace cantovox
