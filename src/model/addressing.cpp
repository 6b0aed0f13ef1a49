/*
 * Maps page addresses to device addresses by replacing the group according to the current
 * ChannelSelection. LocateBand packs a page cell's band number and position within the band as
 * band*256+k, returning kNoBand for cells outside any band. BandSlot turns a group, band and
 * position back into a slot. ResolveQSlot uses LocateBand and the band's type cell in PageImage to
 * choose which of the two Q cells applies.
 */
#include "model/addressing.h"

#include "model/group_tables.h"

namespace cantovox {

int ToDeviceAddress(const ChannelSelection& sel, int pageAddress) {
    int g = groupOf(pageAddress);
    const int s = slotOf(pageAddress);
    if (g == 2 || g == 3) {
        if (s != 13)
            g = sel.MicChannel;  // the link cell always lives in group 2
    } else if (g == 4 || g == 14) {
        // EffectEngine 5 leaves the page's own group (4 or 14) in place.
        if (sel.EffectEngine != 5)
            g = sel.EffectEngine;
    } else if (g >= 6 && g <= 13) {
        // Every group from 6 to 13 lands on the same device group, OutputBase plus Scene.
        g = sel.OutputBase + sel.Scene;
    } else if (g >= 15 && g <= 17) {
        g = sel.HintChannel;
    }
    return makeAddress(g, s);
}

int LocateBand(int pageAddress) {
    const int g = groupOf(pageAddress);
    const int s = slotOf(pageAddress);
    // For example, group 0 slot 23 gives (23-10)/5 = 2 and remainder 3, so 2*256+3 = 515.
    auto band = [](int b, int k) { return b * 256 + k; };

    switch (g) {
        case 0:
            if (s == 4 || s == 5)
                return band(15, 0);
            if (s == 6 || s == 7)
                return band(16, 0);
            if (s >= 10 && s <= 84)
                return band((s - 10) / 5, (s - 10) % 5);
            return kNoBand;
        case 1:
            // Group 1 bands start 10 slots apart (2, 12, 22), five cells each; slot 14 gives band
            // 1, k 2. Slots 7 to 11 fall between bands and return kNoBand.
            for (int b = 0; b < 3; ++b) {
                const int first = 2 + 10 * b;
                if (s >= first && s <= first + 4)
                    return band(b, s - first);
            }
            return kNoBand;
        case 2:
        case 4:
        case 5:
        case 6: {
            const auto f = filterSlotsOf(g);
            if (s == f->hpType || s == f->hpFreq)
                return band(f->hpBand, 0);
            if (s == f->lpType || s == f->lpFreq)
                return band(f->lpBand, 0);
            const int first = FirstBandSlot[g];
            if (s >= first)
                return band((s - first) / 5, (s - first) % 5);
            return kNoBand;
        }
        case 15:
            if (s == 0)
                return kNoBand;
            // Group 15 bands start at slot 1, with slot 0 outside them.
            return band((s - 1) / 5, (s - 1) % 5);
        default:
            return kNoBand;
    }
}

int BandSlot(int group, int band, int k) {
    // Group 1 uses the same stride of 10 as LocateBand, so BandSlot(1,1,2) = 14, matching its
    // example.
    if (group == 1)
        return 2 + 10 * band + k;
    if (group < 0 || group >= kGroupCount || FirstBandSlot[group] < 0)
        return -1;
    return FirstBandSlot[group] + 5 * band + k;
}

int ResolveQSlot(const ModelContext& ctx, int pageAddress) {
    const int located = LocateBand(pageAddress);
    if (located == kNoBand)
        return pageAddress;
    // The low byte is the cell's position within the band.
    const int k = located & 0xFF;
    if (k != 3 && k != 4)
        return pageAddress;
    // The band's type cell sits k slots before this one; the two Q cells follow at 3 and 4.
    const int typeAddress = pageAddress - k;
    const bool shelf = ctx.PageImage.at(typeAddress) >= 2;
    // A type value of 2 or more selects the cell at offset 4, otherwise the one at offset 3; Q
    // cells in other bands, or cells that are not Q, come back unchanged.
    return typeAddress + (shelf ? 4 : 3);
}

}  // namespace cantovox
