#pragma once
// Page selection: which page a tab of the tab bar shows and which device groups the shared
// pages then stand for. Pure model logic, shared by the window's tab bar and by cantovox-cli,
// which selects the page of a device group before it shows or parses a value.
//
// Three numbers meet here and each has its own type: the position of a tab on the tab bar
// (TabIndex), the page address a tab selects (PageAddress: page group * 256 + the group's
// band family, the values of page::) and the position of that page in the window's stack of
// pages (StackIndex, the page address's low byte).

#include <optional>

#include "model/model_context.h"

namespace cantovox {

// A tab of the tab bar, 0 to 9 (tab:: names them).
struct TabIndex {
    int value = 0;
    friend constexpr bool operator==(TabIndex, TabIndex) = default;
};

// The page address of a page (page::).
struct PageAddress {
    int value = page::Music;
    constexpr int group() const { return value / 256; }
    friend constexpr bool operator==(PageAddress, PageAddress) = default;
};

// The position of a page in the window's stack of pages.
struct StackIndex {
    int value = 0;
    friend constexpr bool operator==(StackIndex, StackIndex) = default;
};

namespace tab {
inline constexpr TabIndex Music{0};
inline constexpr TabIndex DynamicEq{1};
inline constexpr TabIndex Mic1{2};
inline constexpr TabIndex Mic2{3};
inline constexpr TabIndex Effect{4};
inline constexpr TabIndex Main{5};
inline constexpr TabIndex Surround{6};
inline constexpr TabIndex Centre{7};
inline constexpr TabIndex Subwoofer{8};
inline constexpr TabIndex Hint{9};
inline constexpr int kCount = 10;
}  // namespace tab

constexpr bool isValidTab(TabIndex t) {
    return t.value >= 0 && t.value < tab::kCount;
}
// The four output tabs share the output page.
constexpr bool isOutputTab(TabIndex t) {
    return t.value >= tab::Main.value && t.value <= tab::Subwoofer.value;
}
// The two stereo outputs (main and surround) show their right channel's controls.
constexpr bool isStereoOutputTab(TabIndex t) {
    return t == tab::Main || t == tab::Surround;
}
// The two microphone tabs share the microphone page.
constexpr bool isMicTab(TabIndex t) {
    return t == tab::Mic1 || t == tab::Mic2;
}

// The page a page address is shown on.
constexpr StackIndex stackIndexOf(PageAddress p) {
    return StackIndex{p.value & 0xFF};
}

// Tab `t`'s channel selection (microphone, output, with the microphone link kept) and page
// address. Nothing for a position that is not a tab: the selection is left as it was.
std::optional<PageAddress> SelectTabPage(ChannelSelection& sel, TabIndex t);

// The tab that shows device group `group` (the system groups: the music tab, beside which
// the system panel sits).
TabIndex tabOfDeviceGroup(int group);

// Points the shared pages' channels at device group `group` (microphone, effect engine,
// output and scene, hint channel), so that the page address of a cell of `group` names exactly
// that cell. Other groups need no channel: the selection is left as it was for them.
void SelectDeviceChannel(ChannelSelection& sel, int group);

}  // namespace cantovox
