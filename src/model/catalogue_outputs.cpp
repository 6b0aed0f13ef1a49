// The output page (page group 6, device group OutputBase + Scene): the slots outside its ten
// EQ bands (23 to 72). The same controls show main, surround, centre and subwoofer.
#include "model/catalogue_rows.h"

namespace cantovox::catalogue_rows {

namespace {
// An alias for kStereoOnly, set on the right-channel delay bar and pane and on the right mute
// button. Those two rows also take kLabelStereoOnly, and the right delay uses Label157 as its
// label control. The left rows are kRetitled instead: the left delay points at OutLDelayLabel, and
// the left mute's caption is its label. The per-page captions rename both, for example to Center
// Delay and Cen Mute on page 7.
constexpr std::uint8_t S = kStereoOnly;

// clang-format off
constexpr SlotRow kOutputRows[] = {
//   slot parameter                         label zh          label en            control                      pane                         codec list                   range    default / binding / flags / band plane / label control
    {0,  "music mix level",                 "音乐电平",        "Music Level",      bar("MainMusLevelBar"),       pane("MainMusLevelPane"),     9,    ItemList::None,         0, 200},
    {1,  "music mix phase",                 "",                "",                 phase("MainMusPhaseBtn"),     none,                         NC,   ItemList::None,         0, 1},
    {2,  "microphone mix level",            "麦克风电平",      "Mic Level",        bar("MainMicLevelBar"),       pane("MainMicLevelPane"),     9,    ItemList::None,         0, 200},
    {3,  "microphone mix phase",            "",                "",                 phase("MainMicPhaseBtn"),     none,                         NC,   ItemList::None,         0, 1},
    {4,  "echo A mix level",                "回声A效果电平",   "EchoA Level",      bar("MainEchoALevelBar"),     pane("MainEchoALevelPane"),   9,    ItemList::None,         0, 200},
    {5,  "echo A mix phase",                "",                "",                 phase("MainEchoAPhaseBtn"),   none,                         NC,   ItemList::None,         0, 1},
    {6,  "echo B mix level",                "回声B效果电平",   "EchoB Level",      bar("MainEchoBLevelBar"),     pane("MainEchoBLevelPane"),   9,    ItemList::None,         0, 200},
    {7,  "echo B mix phase",                "",                "",                 phase("MainEchoBPhaseBtn"),   none,                         NC,   ItemList::None,         0, 1},
    {8,  "reverb mix level",                "混响效果电平",    "Rvb Effect Vol",   bar("MainRvbLevelBar"),       pane("MainRvbLevelPane"),     9,    ItemList::None,         0, 200},
    {9,  "reverb mix phase",                "",                "",                 phase("MainRvbPhaseBtn"),     none,                         NC,   ItemList::None,         0, 1},
    {10, "left (or only) channel delay (0.0 to 50.0 ms)", "左通道延时 ", "Left Delay", bar("MainLdelayBar"),   pane("MainLdelayPane"),       18,   ItemList::None,         0, 500,  0, Binding::Registry, kRetitled, none, "OutLDelayLabel"},
    // The mute button's caption is its label; SelectPage rewrites it per page.
    {11, "left (or only) channel mute",     "左静音",          "L Mute",           mute("MainLmuteBtn"),         none,                         NC,   ItemList::None,         0, 1,    0, Binding::Registry, kRetitled},
    {12, "right channel delay (0.0 to 50.0 ms)", "右通道延时 ", "Right Delay",     bar("MainRdelayBar", S),      pane("MainRdelayPane", S),    18,   ItemList::None,         0, 500,  0, Binding::Registry, kLabelStereoOnly, none, "Label157"},
    {13, "right channel mute",              "右静音",          "R Mute",           mute("MainRmuteBtn", S),      none,                         NC,   ItemList::None,         0, 1,    0, Binding::Registry, kLabelStereoOnly},
    {14, "limiter threshold",               "压限启动电平",    "Limit Level",      bar("MainRmsLevelBar"),       pane("MainRmsLevelPane"),     14,   ItemList::None,         0, 34},
    {15, "limiter attack",                  "压限启动时间",    "Attack Time",      bar("MainRmsAttackBar"),      pane("MainRmsAttackPane"),    17,   ItemList::None,         0, 19},
    {16, "limiter release",                 "压限释放时间",    "Release Time",     bar("MainRmsReleaseBar"),     pane("MainRmsReleasePane"),   16,   ItemList::None,         0, 7},
    {17, "limiter ratio",                   "压缩比例",        "Ratio",            bar("MainRmsRatioBar"),       pane("MainRmsRatioPane"),     15,   ItemList::None,         0, 40},
    {18, "high-pass filter type",           "高通",            "HP",               list("MainHPTypeBox"),        none,                         NC,   ItemList::FilterTypes,  0, 12},
    {19, "high-pass frequency",             "高通",            "HPF",              bar("MainMusHPFreBar"),       pane("MainMusHPFrePane"),     6,    ItemList::None,         0, 361},
    {20, "low-pass filter type",            " 低通",           "LP",               list("MainLPTypeBox"),        none,                         NC,   ItemList::FilterTypes,  0, 12},
    {21, "low-pass frequency",              " 低通",           "LPF",              bar("MainMusLPFreBar"),       pane("MainMusLPFrePane"),     6,    ItemList::None,         0, 361,  360},
    {22, "EQ pass of the output EQ (0 active, 1 bypassed)", "EQ pass", "EQ pass",  eqPassButton(),               none,                         NC,   ItemList::None,         0, 1,    0, Binding::EqPassButton},
};
// clang-format on
}  // namespace

// Returns the one output table that serves pages 5 to 8, which share page group 6 and address
// 0x0603. Slots 0 to 9 pair each mix level (raw 0 to 200, codec 9) with its phase in the next
// slot. The delays' raw 0 to 500 covers 0.0 to 50.0 ms, which is 0.1 ms per step by that text.
// Limiter rows 14 to 17 and filter rows 18 to 21 are the spans of the OutLimiteGroup and
// OutLHPGroup captions. The EQ pass at 22 sits one below band slot 23.
std::span<const SlotRow> outputRows() {
    // The limiter's attack, release and ratio share codecs 17, 16 and 15, and their ranges, with
    // the mic compressor. Its threshold has the same 0-to-34 range but uses codec 14, where the
    // mic uses 25.
    return kOutputRows;
}

}  // namespace cantovox::catalogue_rows
