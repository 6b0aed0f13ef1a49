#pragma once
// Mapping page addresses to device addresses and the geometry of EQ bands.

#include "model/model_context.h"

namespace cantovox {

// The device address that page address `pageAddress` names under the current selection.
int ToDeviceAddress(const ChannelSelection& sel, int pageAddress);

// LocateBand's answer: band * 256 + in-band index, or kNoBand.
inline constexpr int kNoBand = 0x00FF;

// The EQ band (and in-band index 0 to 4) that a page address belongs to, or kNoBand.
// High-pass and low-pass filters are reported as the extra bands of the filter table.
int LocateBand(int pageAddress);

// Slot of in-band index k (0 to 4) of band `band` of `group`; -1 for a group without bands.
int BandSlot(int group, int band, int k);

// For a Q address (in-band index 3 or 4): the shelf-Q address when the band's type in
// PageImage is a shelf (2 or more), else the peaking-Q address. Others come back unchanged.
int ResolveQSlot(const ModelContext& ctx, int pageAddress);

}  // namespace cantovox
