#pragma once
// What the parameter model asks of the layers above it. The device link supplies
// sendParamAndWait, the window supplies refreshControls; tools and tests plug in their own.

#include <cstdint>

namespace cantovox {

class ModelHooks {
  public:
    virtual ~ModelHooks() = default;
    // Store `value` at page address `address`, send it, and hold queued writes until the box
    // acknowledges it.
    virtual void sendParamAndWait(int address, std::int32_t value) = 0;
    // Show the stored values on the controls of page group `pageGroup` (100: every page).
    virtual void refreshControls(int pageGroup) = 0;
};

// Hooks that do nothing: for tools and tests that only need the store.
class NullModelHooks : public ModelHooks {
  public:
    void sendParamAndWait(int, std::int32_t) override {}
    void refreshControls(int) override {}
};

}  // namespace cantovox
