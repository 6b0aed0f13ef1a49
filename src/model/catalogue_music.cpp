// The music input page (page group 0): the slots outside its fifteen EQ bands (10 to 84).
#include "model/catalogue_rows.h"

namespace cantovox::catalogue_rows {

namespace {
// An alias for kHidden, used only on the edit boxes and spin buttons of the input 1 and input 2
// volumes. The optical volume at slot 2 has the same codec 5 and range 0 to 40 but no flag. The
// spin buttons go in band0, band-plane entry 0. The 0 just before them is the flags field, left
// clear, and is written out only so band0 can be reached.
constexpr std::uint8_t H = kHidden;

// clang-format off
constexpr SlotRow kMusicRows[] = {
//   slot parameter                         label zh      label en              control                          pane                            codec list                    range      default / binding ...
    {0,  "input 1 volume",                  "输入1音量",   "In1 Vol",            edit("MusGain1Edit", H),          none,                           5,    ItemList::None,          0, 40,     0, Binding::Registry, 0, spin("MusGain1UpDown", H)},
    {1,  "input 2 volume",                  "输入2音量",   "In2 Vol",            edit("MusGain2Edit", H),          none,                           5,    ItemList::None,          0, 40,     0, Binding::Registry, 0, spin("MusGain2UpDown", H)},
    {2,  "optical input volume",            "光纤音量",    "OPTI Vol",           edit("MusGain3Edit"),             none,                           5,    ItemList::None,          0, 40,     0, Binding::Registry, 0, spin("MusGain3UpDown")},
    {3,  "pitch shift (-7 to +7)",          "变调",        "  Key \\rcontrol",   bar("MusPitchBar"),               pane("MusPitchPane"),           21,   ItemList::None,          0, 14},
    {4,  "high-pass filter type",           "高通",        "HP",                 list("MusHPTypeBox"),             none,                           NC,   ItemList::FilterTypes,   0, 12},
    {5,  "high-pass frequency",             "高通",        "HPF",                bar("MusHPFREBar"),               pane("MusHPFREPane"),           6,    ItemList::None,          0, 361},
    {6,  "low-pass filter type",            "低通",        "LP",                 list("MusLPTypeBox"),             none,                           NC,   ItemList::FilterTypes,   0, 12},
    {7,  "low-pass frequency",              "低通",        "LPF",                bar("MusLPFREBar"),               pane("MusLPFREPane"),           6,    ItemList::None,          0, 361,    360},
    {8,  "none (registry binding point of the EQ pass button)", "", "",          eqPassButton(),                   none,                           NC,   ItemList::None,          0, 1,      0, Binding::Registry, kNoParameter},
    {9,  "EQ pass of the music EQ (0 active, 1 bypassed)", "EQ pass", "EQ pass", eqPassButton(),                   none,                           NC,   ItemList::None,          0, 1,      0, Binding::EqPassButton},
    {85, "ManualMode (0 automatic, 1 manual)", "",        "",                   none,                             none,                           NC,   ItemList::None,          0, 1,      1, Binding::FixedTag},
    {86, "Scene (0 sing, 1 disco)",         "",            "",                   none,                             none,                           NC,   ItemList::None,          0, 1,      0, Binding::FixedTag},
    {87, "analog input gain",               "模拟增益",    "Analog Gain",        list("SysMusInputLevelBox"),      none,                           NC,   ItemList::InputLevel,    0, 2},
    {88, "input selection",                 "输入选择",    "Input",              list("SysInputBox"),              none,                           NC,   ItemList::InputSource,   0, 2},
};
// clang-format on
}  // namespace

// Returns the music table as a static view. Rows ascend but jump from 9 to 85, skipping the band
// slots 10 to 84. Slots 85 and 86 are FixedTag rows whose values are also set by the Auto/Manual
// and Sing/Disco choice buttons among the fixed-address controls (group 0, values 0 and 1); manual
// mode defaults to 1. Slots 8 and 9 both name the EQ pass button. Slot 8 only gives its registry
// binding and is flagged kNoParameter, while slot 9 holds the EQ pass parameter.
std::span<const SlotRow> musicRows() {
    return kMusicRows;
}

}  // namespace cantovox::catalogue_rows
