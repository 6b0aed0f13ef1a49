// The effect page: echo (page group 4, device group 4 or 14) and reverb (page group 5), the
// slots outside their seven EQ bands (echo 14 to 48, reverb 11 to 45).
#include "model/catalogue_rows.h"

namespace cantovox::catalogue_rows {

namespace {
// clang-format off
constexpr SlotRow kEchoRows[] = {
//   slot parameter                         label zh          label en             control                      pane                         codec list                   range    default / binding ...
    {0,  "effect level",                    "回声音量",        "Echo Effect Vol",   bar("EchoEffLevelBar"),       pane("EchoEffLevelPane"),     8,    ItemList::None,         0, 100},
    {1,  "effect phase",                    "",                "",                  phase("EchoEffPhaseBtn"),     none,                         NC,   ItemList::None,         0, 1},
    {2,  "direct level",                    "回声直达声",      "Echo Direct Vol",   bar("EchoDirectLevelBar"),    pane("EchoDirectLevelPane"),  8,    ItemList::None,         0, 100},
    {3,  "direct phase",                    "",                "",                  phase("EchoDirectPhaseBtn"),  none,                         NC,   ItemList::None,         0, 1},
    {4,  "pre-delay (-100 to +150 ms)",     "回声预延时",      "Echo Pre-Delay",    bar("EchoPreDelayBar"),       pane("EchoPreDelayPane"),     26,   ItemList::None,         0, 250},
    {5,  "echo delay (0 to 500 ms)",        "回声延时",        "Echo Delay",        bar("EchoTimeBar"),           pane("EchoTimePane"),         11,   ItemList::None,         0, 250},
    {6,  "repeat ratio",                    "回声重复比率",    "Echo Repeat",       bar("EchoRepeatBar"),         pane("EchoRepeatPane"),       8,    ItemList::None,         0, 90},
    {7,  "right-channel pre-delay",         "右通道预延时",    "Right Pre-delay",   bar("EchoRPreDelayBar"),      pane("EchoRPreDelayPane"),    8,    ItemList::None,         0, 50},
    {8,  "right-channel delay (-50 to +50 %)", "右通道延时",   "Right delay",       bar("EchoRTimeBar"),          pane("EchoRTimePane"),        10,   ItemList::None,         0, 100},
    {9,  "high-pass filter type",           "高通",            "HP",                list("EchoHPTypeBox"),        none,                         NC,   ItemList::FilterTypes,  0, 12},
    {10, "high-pass frequency",             "高通",            "HPF",               bar("EchoHPFreBar"),          pane("EchoHPFrePane"),        6,    ItemList::None,         0, 361},
    {11, "low-pass filter type",            " 低通",           "LP",                list("EchoLPTypeBox"),        none,                         NC,   ItemList::FilterTypes,  0, 12},
    {12, "low-pass frequency",              " 低通",           "LPF",               bar("EchoLPFreBar"),          pane("EchoLPFrePane"),        6,    ItemList::None,         0, 361,  360},
    {13, "EQ pass of the echo EQ (0 active, 1 bypassed)", "EQ pass", "EQ pass",     eqPassButton(),               none,                         NC,   ItemList::None,         0, 1,    0, Binding::EqPassButton},
};

// Reverb has no echo-delay, repeat or right-channel slots. After the level, phase and pre-delay
// rows, its filter quartet sits at slots 6 to 9, the span of the reverb high/low-pass section
// caption. Its EQ pass sits at 10, one below the first reverb band slot, 11. The filter-type rows
// take raw 0 to 12 from FilterTypes and have neither pane nor codec. The low-pass frequency starts
// at 360 of a 0-to-361 range. Pre-delay's raw 0 to 100 stands for a 200 ms span, and reverb time's
// raw 0 to 80 for 0 to 5000 ms.
constexpr SlotRow kReverbRows[] = {
//   slot parameter                         label zh          label en             control                      pane                         codec list                   range    default / binding ...
    {0,  "effect level",                    "混响音量",        "Echo Effect Vol",   bar("RvbEffLevelBar"),        pane("RvbEffLevelPane"),      8,    ItemList::None,         0, 100},
    {1,  "effect phase",                    "",                "",                  phase("RvbEffPhaseBtn"),      none,                         NC,   ItemList::None,         0, 1},
    {2,  "direct level",                    "混响直达声",      "Rvb Direct Vol",    bar("RvbDirectLevelBar"),     pane("RvbDirectLevelPane"),   8,    ItemList::None,         0, 100},
    {3,  "direct phase",                    "",                "",                  phase("RvbDirectPhaseBtn"),   none,                         NC,   ItemList::None,         0, 1},
    {4,  "pre-delay (0 to 200 ms)",         "混响预延时",      "Rvb PreDelay",      bar("RvbPreDelayBar"),        pane("RvbPreDelayPane"),      11,   ItemList::None,         0, 100},
    {5,  "reverb time (0 to 5000 ms)",      "混响时间",        "Rvb Time",          bar("RvbTimeBar"),            pane("RvbTimePane"),          12,   ItemList::None,         0, 80},
    {6,  "high-pass filter type",           "高通",            "HP",                list("RvbHPTypeBox"),         none,                         NC,   ItemList::FilterTypes,  0, 12},
    {7,  "high-pass frequency",             "高通",            "HPF",               bar("RvbHPFreBar"),           pane("RvbHPFrePane"),         6,    ItemList::None,         0, 361},
    {8,  "low-pass filter type",            " 低通",           "LP",                list("RvbLPTypeBox"),         none,                         NC,   ItemList::FilterTypes,  0, 12},
    {9,  "low-pass frequency",              " 低通",           "LPF",               bar("RvbLPFreBar"),           pane("RvbLPFrePane"),         6,    ItemList::None,         0, 361,  360},
    {10, "EQ pass of the reverb EQ (0 active, 1 bypassed)", "EQ pass", "EQ pass",   eqPassButton(),               none,                         NC,   ItemList::None,         0, 1,    0, Binding::EqPassButton},
};
// clang-format on
}  // namespace

// Hands out the echo table in place. The span views a namespace-scope constexpr array that lives
// for the whole program, so callers may keep it. The table runs from slot 0 to 13 with no gaps and
// ends one below the first echo band slot, 14. Its filter rows 9 to 12 are the span the echo
// high/low-pass section caption covers. The pre-delay text's -100 to +150 ms and its raw 0 to 250
// both span 250. The echo-delay text gives 500 ms against a raw maximum of 250.
std::span<const SlotRow> echoRows() {
    return kEchoRows;
}
// Works like echoRows, over the reverb table, with rows in ascending slot order from 0 to 10. In
// both tables the EQ pass row binds through Binding::EqPassButton. Every other row keeps the
// default Binding::Registry. Phase rows carry NC and take only 0 or 1.
std::span<const SlotRow> reverbRows() {
    return kReverbRows;
}

}  // namespace cantovox::catalogue_rows
