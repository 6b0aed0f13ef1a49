#pragma once
// The parameter model's state for one program instance: both images, the channel selection
// that maps page addresses to device addresses, the visible page and the re-entrancy flags.
// Nothing here is global; every window, tool and test owns its own context.

#include <cstdint>

#include "model/param_address.h"
#include "model/param_table.h"

namespace cantovox {

// Which device groups the shared pages currently show. Start values are the program's.
struct ChannelSelection {
    std::int32_t MicChannel = 2;    // 2 or 3
    std::int32_t EffectEngine = 4;  // 4 echo A, 14 echo B, 5 reverb
    std::int32_t OutputBase = 6;    // 6 main, 8 surround, 10 centre, 12 subwoofer
    std::int32_t Scene = 1;         // 0 sing, 1 disco
    std::int32_t HintChannel = 15;  // 15, 16, 17
    std::int32_t MicLinkState = 0;  // 0 microphone 1 shown, 1 linked, 2 microphone 2 shown
    std::int32_t ManualMode = 1;    // 0 automatic, 1 manual
};

// The page address and raw value of the last value edit that the EQ graph follows.
struct LastEditRecord {
    std::int32_t address = 0;
    std::int32_t value = 0;
};

// Page addresses of the pages (page group * 256 + the group's BandFamily).
namespace page {
inline constexpr int Music = 0x0000;
inline constexpr int DynamicEq = 0x0108;
inline constexpr int Mic = 0x0201;
inline constexpr int Echo = 0x0402;
inline constexpr int Reverb = 0x0502;
inline constexpr int Output = 0x0603;
inline constexpr int Hint = 0x0F04;
}  // namespace page

struct ModelContext {
    ParamTable ParamStore;  // indexed by device address
    ParamTable PageImage;   // indexed by page address
    ChannelSelection Selection;

    std::int32_t CurrentPage = page::Music;
    std::int32_t CurrentPageIndex = 0;  // visible tab 0 to 9

    bool Refreshing = false;
    bool SendSuppressed = false;
    bool ProgrammaticMove = false;
    LastEditRecord LastEdit;

    int currentPageGroup() const { return CurrentPage / 256; }
};

}  // namespace cantovox
