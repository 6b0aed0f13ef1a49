/*
 * Adapts the device link to the window's UiHost. Sends are forwarded to the DeviceLink. The online
 * state, mode names, panel password and first-connection marker are read from and written to the
 * link's context. Graph drawing, curve colour, mode-box changes and messages go to public
 * std::function hooks, and each call is dropped while its hook is empty.
 */
#pragma once
// The window's host on top of the device link: values go through the send path, texts and
// flags come from the link's context. The graph and message hooks stay empty unless set.

#include <functional>

#include "link/device_link.h"
#include "ui/ui_host.h"

namespace cantovox {

class LinkUiHost : public UiHost {
  public:
    explicit LinkUiHost(DeviceLink& link) : link_(link) {}

    void sendParam(int pageAddress, std::int32_t value) override {
        link_.SendParam(pageAddress, value);
    }
    void sendParamAndWait(int pageAddress, std::int32_t value) override {
        link_.SendParamAndWait(pageAddress, value);
    }
    void sendTextCommand(int address, const std::string& text) override {
        // The cast keeps only the low 16 bits of the address.
        link_.SendTextCommand(static_cast<std::uint16_t>(address), text);
    }
    void sendSystemCommand(std::uint8_t code) override { link_.SendSystemCommand(code); }
    bool online() const override { return link_.context().online(); }
    std::string modeName(int index) const override {
        const auto& names = link_.context().ModeNames;
        // A negative index, or one past the names read, gives an empty string. With six names,
        // index 6 gives an empty string.
        return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
    }
    std::string panelPassword() const override { return link_.context().PanelPasswordText; }
    // Changes only the context's copy; reaching the box takes a separate sendTextCommand, as the
    // lock panel does.
    void setPanelPassword(const std::string& text) override {
        link_.context().PanelPasswordText = text;
    }
    int firstConnectionMarker() const override { return link_.context().firstConnectionMarker; }
    void setFirstConnectionMarker(int value) override {
        link_.context().firstConnectionMarker = value;
    }

    void drawEqGraph(int band, int pageGroup) override {
        // An unset hook makes the redraw request a no-op.
        if (onDrawEqGraph)
            onDrawEqGraph(band, pageGroup);
    }
    void setCurveColour(const QColor& colour) override {
        if (onCurveColour)
            onCurveColour(colour);
    }
    void modeBoxChanged(int index) override {
        if (onModeBoxChanged)
            onModeBoxChanged(index);
    }
    void showMessage(const QString& chinese, const QString& english) override {
        if (onMessage)
            onMessage(chinese, english);
    }

    // Set by the owner after construction. They can be replaced at any time, since each call tests
    // the hook it is about to run.
    std::function<void(int, int)> onDrawEqGraph;
    std::function<void(const QColor&)> onCurveColour;
    std::function<void(int)> onModeBoxChanged;
    std::function<void(const QString&, const QString&)> onMessage;

  private:
    // Held by reference, so the DeviceLink must outlive this host.
    DeviceLink& link_;
};

}  // namespace cantovox
