#pragma once
// The window's port to the device link: the send path, the link's state and the texts read
// from the box. The program plugs in the device link (DeviceLinkHost); tests plug in the same,
// or StoreOnlyLink, which only writes the images. Messages to the user do not go through
// here: the window's context holds the one route for them (UiContext::showMessage).

#include <cstdint>
#include <string>

#include "model/model_context.h"
#include "model/store_ops.h"

namespace cantovox {

class LinkPort {
  public:
    virtual ~LinkPort() = default;

    // SendParam of the send path: store in both images and send while online and not
    // suppressed (or queue).
    virtual void sendParam(int pageAddress, std::int32_t value) = 0;
    // SendParamAndWait (EQ reset commands).
    virtual void sendParamAndWait(int pageAddress, std::int32_t value) {
        sendParam(pageAddress, value);
    }
    // SendTextCommand (panel password).
    virtual void sendTextCommand(int /*address*/, const std::string& /*text*/) {}
    // SendSystemCommand (0xAA on close).
    virtual void sendSystemCommand(std::uint8_t /*code*/) {}
    // LinkState is online.
    virtual bool online() const { return false; }
    // Name of memory mode `index` (0 to 5) as read from the box (ModeNames).
    virtual std::string modeName(int /*index*/) const { return {}; }
    // The panel password as read from or sent to the box (PanelPasswordText).
    virtual std::string panelPassword() const { return {}; }
    virtual void setPanelPassword(const std::string& /*text*/) {}
    // The first-connection marker of the download sequence: 1 after the first Online that
    // followed a Link action; the refresh moves it on when it hands over to the unlock panel.
    virtual int firstConnectionMarker() const { return 0; }
    virtual void setFirstConnectionMarker(int /*value*/) {}
};

// A host without a link: values are only stored in the images.
class StoreOnlyLink : public LinkPort {
  public:
    explicit StoreOnlyLink(ModelContext& model) : model_(model) {}
    void sendParam(int pageAddress, std::int32_t value) override {
        WriteParam(model_, pageAddress, value);
    }

  private:
    ModelContext& model_;
};

}  // namespace cantovox
