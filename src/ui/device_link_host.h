#pragma once
// The window's link port in the program: sending goes through the device link, the link state
// and the texts read from the box come from its context.

#include "ui/link_port.h"

namespace cantovox {

class DeviceLink;

class DeviceLinkHost : public LinkPort {
  public:
    explicit DeviceLinkHost(DeviceLink& link);

    void sendParam(int pageAddress, std::int32_t value) override;
    void sendParamAndWait(int pageAddress, std::int32_t value) override;
    void sendTextCommand(int address, const std::string& text) override;
    void sendSystemCommand(std::uint8_t code) override;
    bool online() const override;
    std::string modeName(int index) const override;
    std::string panelPassword() const override;
    void setPanelPassword(const std::string& text) override;
    int firstConnectionMarker() const override;
    void setFirstConnectionMarker(int value) override;

  private:
    DeviceLink& link_;
};

}  // namespace cantovox
