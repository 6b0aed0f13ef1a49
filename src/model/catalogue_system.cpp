// The system page: the volumes (page group 18) and the system group (page group 30), and the
// controls outside the registry that carry a fixed address of their own.
#include "model/catalogue_rows.h"

namespace cantovox {

namespace catalogue_rows {
namespace {
// The panes of the volumes have codec 0: the system page's own handler writes their text and
// keeps every working volume at or below its maximum.
// clang-format off
constexpr SlotRow kSystemVolumeRows[] = {
//   slot parameter                         label zh          label en               control                    pane                          codec list               range   default / binding
    {0,  "microphone working volume",       "话筒音量",        "Mic Vol",             bar("SysMicNormalVolBar"),  pane("SysMicNormalVolPane"),  0,    ItemList::None,     0, 84},
    {1,  "music working volume",            "音乐音量",        "Music Vol",           bar("SysMusNormalVolBar"),  pane("SysMusNormalVolPane"),  0,    ItemList::None,     0, 84},
    {2,  "effect working volume",           "效果音量",        "Effect Vol",          bar("SysEffNormalVolBar"),  pane("SysEffNormalVolPane"),  0,    ItemList::None,     0, 84},
    {3,  "microphone maximum volume",       "话筒最大音量",    "Max mic volume ",     bar("SysMicMaxVolBar"),     pane("SysMicMaxVolPane"),     0,    ItemList::None,     0, 84},
    {4,  "music maximum volume",            "音乐最大音量",    "Max music volume ",   bar("SysMusMaxVolBar"),     pane("SysMusMaxVolPane"),     0,    ItemList::None,     0, 84},
    {5,  "effect maximum volume",           "效果最大音量",    "Max effect volume ",  bar("SysEffMaxVolBar"),     pane("SysEffMaxVolPane"),     0,    ItemList::None,     0, 84},
    {6,  "volume limit (0 off, 1 on)",      "",                "",                    none,                       none,                         NC,   ItemList::None,     0, 1,   0, Binding::FixedTag},
};

constexpr SlotRow kSystemRows[] = {
//   slot parameter                         label zh            label en      control               pane   codec list                   range   default / binding
    {2,  "current memory mode (0 to 5)",    "模式",              "Mode",       list("SysModeBox"),   none,  NC,   ItemList::MemoryModes,  0, 5},
    {4,  "front-panel key lock (0 off, 1 on)", " 联机密码/键盘锁", "",         none,                 none,  NC,   ItemList::None,         0, 1,   0, Binding::FixedTag},
    {8,  "user or administrator (0 user, 1 administrator)", "", "",            none,                 none,  NC,   ItemList::None,         0, 1,   0, Binding::FixedTag},
};
// clang-format on
}  // namespace

std::span<const SlotRow> systemVolumeRows() {
    return kSystemVolumeRows;
}
std::span<const SlotRow> systemRows() {
    return kSystemRows;
}
}  // namespace catalogue_rows

namespace {
constexpr ControlClass Choice = ControlClass::ChoiceButton;
constexpr ControlClass Img = ControlClass::Image;

// Tags of the images and of the volume-limit pair are replaced by the registry builder: their
// design-time tags in group 29 become the addresses of the volume group.
// clang-format off
constexpr FixedAddressControl kFixedControls[] = {
//   name              class   running   design   value  caption zh  caption en
    {"AutoModeBtn",    Choice, 0,  85,   0,  85,  0,     "自动",      "Auto"},
    {"ManulModeBtn",   Choice, 0,  85,   0,  85,  1,     "手动",      "Manual"},
    {"SingModeBtn",    Choice, 0,  86,   0,  86,  0,     "唱歌",      "Sing"},
    {"DiscoModeBtn",   Choice, 0,  86,   0,  86,  1,     "热舞",      "Disco"},
    {"SysRemoteBtn1",  Choice, 9,  17,   9,  17,  0,     "",          ""},
    {"SysRemoteBtn2",  Choice, 9,  17,   9,  17,  1,     "",          ""},
    {"SysPanelBtn1",   Choice, 30, 4,    30, 4,   0,     "禁用",      "Disable"},
    {"SysPanelBtn2",   Choice, 30, 4,    30, 4,   1,     "启用",      "Enable"},
    {"SysUserBtn",     Choice, 30, 8,    30, 8,   0,     "",          ""},
    {"SysManagerBtn",  Choice, 30, 8,    30, 8,   1,     "",          ""},
    {"MicStartImage",  Img,    29, 3,    29, 3,   -1,    "",          ""},
    {"MusStartImage",  Img,    29, 5,    29, 5,   -1,    "",          ""},
    {"EffStartImage",  Img,    29, 7,    29, 7,   -1,    "",          ""},
    {"MicMaxImage",    Img,    18, 3,    29, 4,   -1,    "",          ""},
    {"MusMaxImage",    Img,    18, 4,    29, 6,   -1,    "",          ""},
    {"EffMaxImage",    Img,    18, 5,    29, 8,   -1,    "",          ""},
    {"SysVolRunBtn1",  Choice, 18, 6,    29, 9,   0,     "禁用",      "Disable"},
    {"SysVolRunBtn2",  Choice, 18, 6,    29, 9,   1,     "启用",      "Enable"},
};
// clang-format on
}  // namespace

std::span<const FixedAddressControl> fixedAddressControls() {
    return kFixedControls;
}

std::vector<FixedAddressControl> fixedControlsAt(int group, int slot) {
    std::vector<FixedAddressControl> out;
    for (const auto& c : kFixedControls) {
        if (c.group == group && c.slot == slot)
            out.push_back(c);
    }
    return out;
}

}  // namespace cantovox
