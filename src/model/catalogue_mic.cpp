// The microphone page (page group 2, device group 2 or 3): the slots outside its twenty EQ
// bands (15 to 114).
#include "model/catalogue_rows.h"

namespace cantovox::catalogue_rows {

namespace {
// A short alias for kHidden, so the noise-gate attack row fits its column. Only that row uses it,
// on both its bar and its pane, and the row also sets kLabelHidden, so its label, control and pane
// are all flagged. Its codec 17 and range 0 to 19 match the compressor attack row. The two release
// rows likewise share codec 16 and range 0 to 7.
constexpr std::uint8_t H = kHidden;

// clang-format off
constexpr SlotRow kMicRows[] = {
//   slot parameter                         label zh        label en          control                     pane                          codec list                    range    default / binding ...
    {0,  "input gain (-10 to +10 dB)",      "输入电平",      "Input Level",    bar("MicInputGainBar"),      pane("MicInputGainPane"),      22,   ItemList::None,          0, 40},
    {1,  "feedback eliminator",             "啸叫抑制",      "Feedback",       bar("MicFBEBar"),            pane("MicFBEPane"),            23,   ItemList::None,          0, 4},
    {2,  "noise gate threshold",            "启动电平",      "Threshold\\n",   bar("MicNoiseLevelBar"),     pane("MicNoiseLevelPane"),     24,   ItemList::None,          0, 60},
    {3,  "noise gate attack",               "启动时间",      "Attack Time",    bar("MicNoiseAttackBar", H), pane("MicNoiseAttackPane", H), 17,   ItemList::None,          0, 19,   0, Binding::Registry, kLabelHidden},
    {4,  "noise gate release",              "释放时间",      "Release Time",   bar("MicNoiseReleaseBar"),   pane("MicNoiseReleasePane"),   16,   ItemList::None,          0, 7},
    {5,  "compressor threshold",            "压限启动电平",  "Limit Level",    bar("MicRmsLevelBar"),       pane("MicRmsLevelPane"),       25,   ItemList::None,          0, 34},
    {6,  "compressor attack",               "压限启动时间",  "Attack Time",    bar("MicRmsAttackBar"),      pane("MicRmsAttackPane"),      17,   ItemList::None,          0, 19},
    {7,  "compressor release",              "压限释放时间",  "Release Time",   bar("MicRmsReleaseBar"),     pane("MicRmsReleasePane"),     16,   ItemList::None,          0, 7},
    {8,  "compressor ratio",                "压缩比例",      "Ratio",          bar("MicRmsRatioBar"),       pane("MicRmsRatioPane"),       15,   ItemList::None,          0, 40},
    {9,  "high-pass filter type",           "高通",          "HP",             list("MicHPTypeBox"),        none,                          NC,   ItemList::FilterTypes,   0, 12},
    {10, "high-pass frequency",             "高通",          "HPF",            bar("MicHPFreBar"),          pane("MicHPFrePane"),          6,    ItemList::None,          0, 361},
    {11, "low-pass filter type",            "低通",          "LP",             list("MicLPTypeBox"),        none,                          NC,   ItemList::FilterTypes,   0, 12},
    {12, "low-pass frequency",              "低通",          "LPF",            bar("MicLPFreBar"),          pane("MicLPFrePane"),          6,    ItemList::None,          0, 361,  360},
    {13, "microphone link (1 linked; always device group 2)", "", "",          none,                        none,                          NC,   ItemList::None,          0, 1,    0, Binding::Unbound},
    {14, "EQ pass of the microphone EQ (0 active, 1 bypassed)", "EQ pass", "EQ pass", eqPassButton(),       none,                          NC,   ItemList::None,          0, 1,    0, Binding::EqPassButton},
};
// clang-format on
}  // namespace

// Returns a view of the mic table, which has static lifetime. Slots 0 to 14 are contiguous and
// stop one below band slot 15. The noise-gate rows 2 to 4 and compressor rows 5 to 8 are the spans
// given by the Mic 1 noise and limit section captions. Slot 13 has no control and uses
// Binding::Unbound, so no on-screen control is tied to it. The input gain's raw 0 to 40 stands for
// the 20 dB span in its parameter text.
std::span<const SlotRow> micRows() {
    return kMicRows;
}

}  // namespace cantovox::catalogue_rows
