/*
 * Turns a tab position into the page it shows and points the caller's ChannelSelection at the
 * matching device group, and works the other way from a device group to its tab and channel. A
 * caller starting from a device group calls tabOfDeviceGroup and SelectDeviceChannel. The
 * ChannelSelection passed in is the only state these functions touch.
 */
#include "model/page_selection.h"

namespace cantovox {

std::optional<PageAddress> SelectTabPage(ChannelSelection& sel, TabIndex t) {
    if (!isValidTab(t))
        return std::nullopt;
    if (t == tab::Music)
        return PageAddress{page::Music};
    if (t == tab::DynamicEq)
        return PageAddress{page::DynamicEq};
    if (t == tab::Mic1) {
        sel.MicChannel = grp::Mic1;
        // Choosing microphone 1 ends a "microphone 2 shown" state (2 becomes 0) but keeps a link
        // (1).
        if (sel.MicLinkState != 1)
            sel.MicLinkState = 0;
        return PageAddress{page::Mic};
    }
    if (t == tab::Mic2) {
        // While the microphones are linked both tabs show microphone 1.
        if (sel.MicLinkState == 1) {
            sel.MicChannel = grp::Mic1;
        } else {
            sel.MicChannel = grp::Mic2;
            sel.MicLinkState = 2;
        }
        return PageAddress{page::Mic};
    }
    if (t == tab::Effect)
        return PageAddress{sel.EffectEngine == grp::Reverb ? page::Reverb : page::Echo};
    if (isOutputTab(t)) {
        // Each output owns two device groups, so tabs map in steps of two: Main 5 gives 6,
        // Surround 6 gives 8, Centre 7 gives 10, Subwoofer 8 gives 12; Scene is left as it was.
        sel.OutputBase = grp::Main + 2 * (t.value - tab::Main.value);
        return PageAddress{page::Output};
    }
    // The only valid tab left here is 9, the hint tab.
    return PageAddress{page::Hint};
}

TabIndex tabOfDeviceGroup(int group) {
    switch (group) {
        case grp::DynamicEq:
            return tab::DynamicEq;
        case grp::Mic1:
            return tab::Mic1;
        case grp::Mic2:
            return tab::Mic2;
        case grp::EchoA:
        case grp::EchoB:
        case grp::Reverb:
            return tab::Effect;
        case grp::HintMusic:
        case grp::HintMic1:
        case grp::HintMic2:
            return tab::Hint;
        default:
            break;
    }
    // Groups 6 to 13 are the outputs' pairs: group 9 gives (9 - 6) / 2 = 1, so tab 6; group 13
    // gives 3, so tab 8.
    if (group >= grp::Main && group <= grp::Subwoofer + 1)
        return TabIndex{tab::Main.value + (group - grp::Main) / 2};
    // Music and every group not matched above (for example 18, 19, 30 or an unknown number) land
    // on the music tab.
    return tab::Music;
}

void SelectDeviceChannel(ChannelSelection& sel, int group) {
    if (group == grp::Mic1 || group == grp::Mic2)
        sel.MicChannel = group;
    if (group == grp::EchoA || group == grp::EchoB || group == grp::Reverb)
        sel.EffectEngine = group;
    if (group >= grp::Main && group <= grp::Subwoofer + 1) {
        // The pair's even group is the base and its low bit the scene: group 11 gives OutputBase
        // 10 and Scene 1.
        sel.OutputBase = group & ~1;
        sel.Scene = group & 1;
    }
    if (group >= grp::HintMusic && group <= grp::HintMic2)
        sel.HintChannel = group;
}

}  // namespace cantovox
