#pragma once
// The window's host in the program: sending goes through the device link, the link state and
// the texts read from the box come from its context, messages go to the message centre.

#include "ui/ui_host.h"

namespace cantovox {

class DeviceLink;
class MessageCentre;

class DeviceLinkHost : public UiHost {
  public:
    DeviceLinkHost(DeviceLink& link, MessageCentre& messages);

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
    void showMessage(const QString& chinese, const QString& english) override;

  private:
    DeviceLink& link_;
    MessageCentre& messages_;
};

}  // namespace cantovox
