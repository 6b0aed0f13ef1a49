#pragma once
// Store-level operations on the two images.

#include <cstdint>

#include "model/model_context.h"
#include "model/model_hooks.h"

namespace cantovox {

// PageImage[pageAddress] := value and ParamStore[ToDeviceAddress(pageAddress)] := value.
void WriteParam(ModelContext& ctx, int pageAddress, std::int32_t value);

// Refills the rows of the twelve page groups of PageImage from ParamStore.
void SyncPageImage(ModelContext& ctx);

// Resets the EQ bands of the device group that page group `pageGroup` shows (or of every
// group for kAllGroups) to their defaults. A single group's reset is sent to the box as its
// reset command; the reset of all groups only touches memory. Ends in refreshControls.
void ResetEqGroup(ModelContext& ctx, ModelHooks& hooks, int pageGroup);

// Copies microphone 1's cells (device group 2) onto microphone 2 (device group 3).
void CopyMicChannel(ModelContext& ctx);

// The start-up values of every parameter: zeros, low-pass filters at 20200 Hz, manual mode.
void InitParamDefaults(ModelContext& ctx);

}  // namespace cantovox
