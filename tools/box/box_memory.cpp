/*
 * Holds the virtual box's stored state and builds its three starting points: factory defaults, a
 * fixed room preset and a seeded random state. The constructor fills the working ModelContext and
 * copies its ParamStore into all six modes, and room() and seeded() start from that before
 * overwriting the working set and the modes. Reads and writes go through value and setValue. These
 * send group System to the system_ cells, where a write to cell 2 recalls a mode instead of
 * storing a value, and they ignore the Commands group. resetEq points the model's selection at
 * each matching group in turn, then clears the selection.
 */
#include "box/box_memory.h"

#include <random>

#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/model_hooks.h"
#include "model/store_ops.h"

namespace cantovox::box {

namespace {

// Cuts the name to kModeNameBytes and pads it with spaces to exactly that length. For example
// "KTV" becomes "KTV" followed by 17 spaces, and an empty view gives 20 spaces.
std::string padName(std::string_view name) {
    std::string out(name.substr(0, kModeNameBytes));
    out.resize(kModeNameBytes, ' ');
    return out;
}

// True only when text has exactly count characters and each one is an ASCII '0' to '9'.
bool allDigits(std::string_view text, std::size_t count) {
    if (text.size() != count)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A selection under which ToDeviceAddress maps device group g onto itself, so the model's
// ResetEqGroup resets exactly that group.
ChannelSelection identitySelectionFor(int g) {
    ChannelSelection sel;
    // Each field takes g when g is of that field's kind, and otherwise a fixed first choice, so
    // only the field matching g's kind carries g.
    sel.MicChannel = (g == grp::Mic1 || g == grp::Mic2) ? g : grp::Mic1;
    sel.EffectEngine = (g == grp::EchoA || g == grp::EchoB) ? g : grp::EchoA;
    // For an output group the base is g with its low bit cleared and the scene is that low bit.
    // For g = 11 the selection holds base 10 and scene 1.
    sel.OutputBase = (g >= grp::Main && g <= 13) ? (g & ~1) : grp::Main;
    sel.Scene = (g >= grp::Main && g <= 13) ? (g & 1) : 0;
    sel.HintChannel = (g >= grp::HintMusic && g <= grp::HintMic2) ? g : grp::HintMusic;
    return sel;
}

// Small deterministic generator: the same seed gives the same box on every platform.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : rng_(seed) {}
    // A value in lo..hi inclusive.
    int in(int lo, int hi) { return lo + static_cast<int>(rng_() % (hi - lo + 1)); }

  private:
    std::mt19937 rng_;
};

// For each band of groups 0 to 17, fills type, frequency, gain, Q and slope into the band's first
// slot and the four slots after it. For DynamicEq, the slot just before each band also gets a
// dynamic type.
void randomiseSet(ParamTable& t, Dice& dice) {
    for (int g = 0; g <= 17; ++g) {
        for (int b = 0; b < BandCount[g]; ++b) {
            const int type = BandSlot(g, b, 0);
            t.set(g, type, dice.in(0, 3));
            t.set(g, type + 1, dice.in(0, 361));   // FreqTable index
            t.set(g, type + 2, dice.in(60, 180));  // gain, 0.2 dB steps from -24 dB
            t.set(g, type + 3, dice.in(0, 100));   // peaking Q, QTable index
            t.set(g, type + 4, dice.in(0, 24));    // shelf slope
            if (g == grp::DynamicEq)
                t.set(g, type - 1, dice.in(0, 2));  // dynamic type
        }
        // Only groups with filter slots get filters. The high-pass index is drawn from 0..120 and
        // the low-pass from 240..361, so the high-pass always sits below the low-pass.
        if (const auto f = filterSlotsOf(g)) {
            t.set(g, f->hpFreq, dice.in(0, 120));
            t.set(g, f->lpFreq, dice.in(240, 361));
        }
        // A group whose bands start after slot 0 keeps its EQ pass switch in the slot just before
        // the first band.
        if (FirstBandSlot[g] > 0)
            t.set(g, FirstBandSlot[g] - 1, dice.in(0, 1));  // EQ pass
    }
    t.set(grp::Music, 3, dice.in(0, 14));  // pitch shift, -7 to +7
    t.set(grp::Music, 86, dice.in(0, 1));  // scene
}

// Names drawn for seeded modes; each draw is independent, so two modes may share a name.
constexpr std::array<const char*, 12> kNamePool = {"Party",   "Ballad", "Rock",  "KTV",
                                                   "Disco",   "Jazz",   "Pop",   "Live",
                                                   "Classic", "Night",  "Opera", "Folk"};

}  // namespace

// Builds the factory state in order: defaults, then every EQ group reset through a NullModelHooks,
// then the System row zeroed. Only after that are the six modes copied, so each holds the finished
// set, named "Mode1" to "Mode6" and padded to 20 bytes.
BoxMemory::BoxMemory() {
    InitParamDefaults(work_);
    NullModelHooks hooks;
    ResetEqGroup(work_, hooks, kAllGroups);
    // The table's System row is zeroed because system values are served from system_, not from the
    // table (see value).
    work_.ParamStore.row(grp::System).fill(0);
    for (int m = 0; m < kModeCount; ++m) {
        modes_[m].params = work_.ParamStore;
        modes_[m].name = padName("Mode" + std::to_string(m + 1));
    }
}

namespace {

// Raw values of the room: gains in 0.2 dB steps from -24 dB, frequencies as FreqTable steps.
constexpr int kGain0dB = 120;
// Converts decibels to a raw gain, rounding half away from zero. dB(3) = 120 + 15 = 135, and
// dB(-1.5) = 120 + int(-7.5 - 0.5) = 112.
constexpr int dB(double db) {
    return kGain0dB + static_cast<int>(db * 5.0 + (db < 0 ? -0.5 : 0.5));
}
constexpr int kHz92 = 80, kHz122 = 95, kHz250 = 132, kHz3k = 261, kHz10k = 324;
constexpr int kPeaking = 1, kLowShelf = 2, kHighShelf = 3;

// Writes type, frequency and gain into the band's first three slots. A band number at or beyond
// the group's BandCount is skipped quietly, so a group with one band ignores band 1.
void setBand(ParamTable& t, int group, int band, int type, int freq, int gain) {
    if (band >= BandCount[group])
        return;
    t.set(group, BandSlot(group, band, 0), type);
    t.set(group, BandSlot(group, band, 1), freq);
    t.set(group, BandSlot(group, band, 2), gain);
}

// Writes only the cells the room changes on top of the factory set; every other cell keeps its
// default.
void roomSet(ParamTable& t) {
    // Working volumes (microphone, music, effect), their limits, the limit switched on.
    const int volumes[] = {45, 50, 40, 70, 75, 65, 1};
    for (int s = 0; s < 7; ++s)
        t.set(grp::SystemVolumes, s, volumes[s]);
    // Music inputs at 0 dB; a little bass and air, the low mids eased.
    for (int s = 0; s <= 2; ++s)
        t.set(grp::Music, s, 20);
    setBand(t, grp::Music, 0, kLowShelf, kHz92, dB(3));
    setBand(t, grp::Music, 1, kPeaking, kHz250, dB(-2));
    setBand(t, grp::Music, 2, kHighShelf, kHz10k, dB(2));
    for (int g : {grp::Mic1, grp::Mic2}) {
        t.set(g, 0, 20);  // input gain 0 dB
        t.set(g, 2, 20);  // noise gate at -70 dB
        t.set(g, 5, 30);  // compressor threshold
        setBand(t, g, 0, kPeaking, kHz250, dB(-2));
        setBand(t, g, 1, kPeaking, kHz3k, dB(2));
    }
    for (int g : {grp::EchoA, grp::EchoB}) {
        t.set(g, 0, 60);   // effect level 60 %
        t.set(g, 2, 100);  // direct level 100 %
        t.set(g, 5, 80);   // 160 ms
        t.set(g, 6, 40);   // repeats
    }
    t.set(grp::Reverb, 0, 50);
    t.set(grp::Reverb, 2, 100);
    t.set(grp::Reverb, 5, 36);  // 1.8 s
    // Applied to every output group from Main to 13, so both scenes of each output get the same
    // mix.
    for (int g = grp::Main; g <= 13; ++g) {
        t.set(g, 0, 100);  // music 100 %
        t.set(g, 2, 100);  // microphones 100 %
        t.set(g, 4, 70);   // echo A
        t.set(g, 6, 70);   // echo B
        t.set(g, 8, 50);   // reverb
        t.set(g, 14, 30);  // limiter at +10 dBu
    }
    setBand(t, grp::Main, 0, kPeaking, kHz250, dB(-1.5));
    setBand(t, grp::Main + 1, 0, kLowShelf, kHz92, dB(3));  // disco: more bass
    for (int g : {grp::Subwoofer, grp::Subwoofer + 1})
        t.set(g, 21, kHz122);  // the subwoofer's low-pass
}

constexpr std::array<const char*, kModeCount> kRoomNames = {"KTV",   "Ballad", "Party",
                                                            "Disco", "Live",   "Night"};

}  // namespace

// Starts from the factory state, rewrites the working set, then copies it into every mode.
// Recalling any room mode therefore gives the same set; only the names differ.
BoxMemory BoxMemory::room() {
    BoxMemory mem;
    roomSet(mem.work_.ParamStore);
    for (int m = 0; m < kModeCount; ++m) {
        mem.modes_[m].params = mem.work_.ParamStore;
        mem.modes_[m].name = padName(kRoomNames[m]);
    }
    return mem;
}

// Each mode starts as a copy of the factory working set and is randomised in turn. One Dice serves
// every step, so the order of draws (mode sets, names, current mode, cells 1 and 3) fixes the
// result for a seed, and reordering them changes every seeded box.
BoxMemory BoxMemory::seeded(std::uint32_t seed) {
    BoxMemory mem;
    Dice dice(seed);
    for (int m = 0; m < kModeCount; ++m) {
        ParamTable set = mem.work_.ParamStore;
        randomiseSet(set, dice);
        mem.modes_[m].params = set;
        mem.modes_[m].name = padName(kNamePool[dice.in(0, kNamePool.size() - 1)]);
    }
    mem.currentMode_ = dice.in(0, kModeCount - 1);
    // The working set is made equal to the current mode's stored set, as it would be after a
    // recall.
    mem.work_.ParamStore = mem.modes_[mem.currentMode_].params;
    mem.system_[1] = static_cast<std::uint16_t>(dice.in(0, 255));
    mem.system_[3] = static_cast<std::uint16_t>(dice.in(0, 255));
    return mem;
}

// Out-of-table cells and the Commands group read 0. Group System reads through systemValue, so
// cell 2 reports currentMode_; other groups read the working set cut to 16 bits.
std::uint16_t BoxMemory::value(int group, int slot) const {
    if (!ParamTable::contains(group, slot) || group == grp::Commands)
        return 0;
    if (group == grp::System)
        return systemValue(slot);
    return static_cast<std::uint16_t>(work_.ParamStore.at(group, slot));
}

void BoxMemory::setValue(int group, int slot, std::uint16_t v) {
    if (!ParamTable::contains(group, slot) || group == grp::Commands)
        return;
    if (group == grp::System) {
        // Writing System cell 2 recalls that mode instead of storing the value. An out-of-range
        // mode is refused by recallMode, and system_[2] is never written.
        if (slot == 2) {
            recallMode(v);
        } else {
            system_[slot] = v;
        }
        return;
    }
    work_.ParamStore.set(group, slot, v);
}

bool BoxMemory::recallMode(int mode) {
    if (mode < 0 || mode >= kModeCount)
        return false;
    currentMode_ = mode;
    // Replaces the whole working set, so edits made since the last save are lost.
    work_.ParamStore = modes_[mode].params;
    return true;
}

bool BoxMemory::saveMode(int mode, std::string_view name) {
    if (mode < 0 || mode >= kModeCount)
        return false;
    modes_[mode].params = work_.ParamStore;
    modes_[mode].name = padName(name);
    currentMode_ = mode;
    return true;
}

std::string BoxMemory::modeName(int mode) const {
    // An out-of-range mode gives 20 spaces instead of an error.
    if (mode < 0 || mode >= kModeCount)
        return padName("");
    return modes_[mode].name;
}

bool BoxMemory::setPanelPassword(std::string_view digits) {
    if (!allDigits(digits, 4))
        return false;
    panelPassword_ = std::string(digits);
    return true;
}

bool BoxMemory::setSystemPassword(std::string_view digits) {
    if (!allDigits(digits, 6))
        return false;
    systemPassword_ = std::string(digits);
    return true;
}

// Cell 2 is read live from currentMode_, so it follows recalls and saves. The panel lock is an
// ordinary system_ cell at kPanelLockSlot.
std::uint16_t BoxMemory::systemValue(int code) const {
    if (code < 0 || code >= static_cast<int>(system_.size()))
        return 0;
    if (code == 2)
        return static_cast<std::uint16_t>(currentMode_);
    return system_[code];
}

int BoxMemory::resetEq(int commandSlot) {
    int reset = 0;
    // The disco flag is read once before the loop, so every reset in this call sees the scene as
    // it was at the start.
    const bool disco = work_.ParamStore.at(grp::Music, 86) != 0;
    for (int g = 0; g <= 17; ++g) {
        if (EqResetSlot[g] != commandSlot)
            continue;
        // Odd groups from Main to 13 are disco scenes. They reset only while Music slot 86 is
        // non-zero, so one command resets one group in the sing scene and both scene groups in the
        // disco scene.
        const bool discoScene = g >= grp::Main && g <= 13 && (g & 1) == 1;
        if (discoScene && !disco)
            continue;
        work_.Selection = identitySelectionFor(g);
        NullModelHooks hooks;
        ResetEqGroup(work_, hooks, g);
        ++reset;
    }
    // The selection goes back to a default ChannelSelection after the loop, even when no group
    // matched.
    work_.Selection = ChannelSelection{};
    return reset;
}

}  // namespace cantovox::box
