#pragma once
// The window's host in the program: sending goes through the device link, the link state and
// the texts read from the box come from its context, messages go to the message centre. The
// graph and the mode list plug in through the hooks below.

#include <QColor>
#include <functional>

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
    void drawEqGraph(int band, int pageGroup) override;
    void setCurveColour(const QColor& colour) override;
    void modeBoxChanged(int index) override;
    void showMessage(const QString& chinese, const QString& english) override;

    // The graph's and the mode list's handlers, set by whoever provides them.
    std::function<void(int band, int pageGroup)> onDrawEqGraph;
    std::function<void(const QColor&)> onCurveColour;
    std::function<void(int index)> onModeBoxChanged;

    QColor curveColour() const { return curveColour_; }

  private:
    DeviceLink& link_;
    MessageCentre& messages_;
    QColor curveColour_{255, 102, 0};
};

}  // namespace cantovox
