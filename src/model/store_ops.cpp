/*
 * Keeps ParamStore and PageImage consistent. A page address reaches ParamStore through
 * ToDeviceAddress under the context's Selection, so the selection must be set before WriteParam or
 * SyncPageImage runs. Other functions reset EQ bands, copy microphone 1 onto microphone 2, and
 * load start-up values.
 */
#include "model/store_ops.h"

#include "model/addressing.h"
#include "model/group_tables.h"

namespace cantovox {

void WriteParam(ModelContext& ctx, int pageAddress, std::int32_t value) {
    // An address outside the table is dropped by each image on its own.
    ctx.PageImage.set(pageAddress, value);
    ctx.ParamStore.set(ToDeviceAddress(ctx.Selection, pageAddress), value);
}

void SyncPageImage(ModelContext& ctx) {
    for (int p : kPageGroups) {
        for (int s = 0; s < GroupSize[p]; ++s) {
            const int address = makeAddress(p, s);
            ctx.PageImage.set(address, ctx.ParamStore.at(ToDeviceAddress(ctx.Selection, address)));
        }
    }
}

namespace {

// Default of in-band index k of band b of device group i.
std::int32_t bandDefault(int group, int band, int k) {
    // k walks a band's five cells: type, frequency, gain, then both Q cells.
    switch (k) {
        case 0:
            return 1;  // peaking
        case 1:
            return DefaultBandFrequency[BandFamily[group]][band];
        case 2:
            return 120;  // 0 dB
        default:
            return 16;  // Q "1.00", for both Q cells
    }
}

}  // namespace

void ResetEqGroup(ModelContext& ctx, ModelHooks& hooks, int pageGroup) {
    const ChannelSelection& sel = ctx.Selection;
    int p = pageGroup;
    if (p != kAllGroups) {
        // A shared page group becomes the device group its channel points at: page group 2 with
        // MicChannel 3 resets group 3.
        if (p == 4)
            p = sel.EffectEngine;
        else if (p == 2)
            p = sel.MicChannel;
        else if (p == 6)
            p = sel.OutputBase;
        else if (p == 15)
            p = sel.HintChannel;
    }
    for (int i = 0; i <= 17; ++i) {
        if (p != kAllGroups && i != p)
            continue;
        for (int b = 0; b < BandCount[i]; ++b) {
            for (int k = 0; k < 5; ++k) {
                const int s = BandSlot(i, b, k);
                const std::int32_t v = bandDefault(i, b, k);
                // Group i's own cells are written in both images, under the device group number.
                ctx.ParamStore.set(i, s, v);
                ctx.PageImage.set(i, s, v);
                if (p != kAllGroups) {
                    // The cell that page address (i, s) names under the current selection gets the
                    // default too.
                    ctx.ParamStore.set(ToDeviceAddress(sel, makeAddress(i, s)), v);
                }
            }
        }
        if (p != kAllGroups) {
            // A single group sends one reset command (EqResetSlot[i] of the command group); a
            // kAllGroups reset sends nothing.
            hooks.sendParamAndWait(makeAddress(grp::Commands, EqResetSlot[i]), 1);
        }
    }
    // The hook gets the resolved device group (or 100), not the page group passed in.
    hooks.refreshControls(p);
}

void CopyMicChannel(ModelContext& ctx) {
    // Only slots 0 to 115 are copied; higher slots of group 3 keep their values, and nothing is
    // sent or refreshed.
    for (int s = 0; s <= 115 && s < kSlotCount; ++s) {
        ctx.ParamStore.set(grp::Mic2, s, ctx.ParamStore.at(grp::Mic1, s));
    }
}

void InitParamDefaults(ModelContext& ctx) {
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < GroupSize[g]; ++s) {
            // Dynamic EQ slots 4, 14 and 24 keep their current values; cells beyond GroupSize are
            // not touched.
            const bool dynamicGain = g == grp::DynamicEq && (s == 4 || s == 14 || s == 24);
            if (!dynamicGain)
                ctx.ParamStore.set(g, s, 0);
        }
    }
    constexpr std::int32_t k20200Hz = 360;
    ctx.ParamStore.set(0, 7, k20200Hz);
    for (int g : {2, 3, 4, 14})
        ctx.ParamStore.set(g, 12, k20200Hz);
    ctx.ParamStore.set(5, 9, k20200Hz);
    for (int g = 6; g <= 13; ++g)
        ctx.ParamStore.set(g, 21, k20200Hz);
    ctx.ParamStore.set(0, 85, 1);
}

}  // namespace cantovox
