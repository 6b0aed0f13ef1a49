// The EQ band pattern of every page: which controls show the five slots of a band (ten on the
// dynamic EQ), and the hint EQ page, whose only slot outside its bands is the EQ pass cell.
#include <string>

#include "model/catalogue_rows.h"
#include "model/group_tables.h"

namespace cantovox {

namespace {
using BP = BandPart;

// Band k (from 1) of a page is named stem + k. The microphone page spells its spin buttons
// "MIcQUpDownBtn"; the hint page has its spin buttons at the shelf-Q slot; the echo's band
// number labels are the effect page's "EffEQPointLabel".
// clang-format off
constexpr BandPattern kPatterns[] = {
    {.pageGroup = 0, .prefix = "Mus", .bands = 15, .firstSlot = 10, .slotsPerBand = 5,
     .modeBox = "MusModeBox",  .typeLabels = {"MusBYBtn", "MusPEQBtn", "MusLSQBtn", "MusHSQBtn"},
     .freqEdit = "MusFreEdit", .gainEdit = "MusGainEdit", .gainBar = "MusEQGainBar",
     .qEdit = "MusQEdit", .qSpin = "MusQUpDownBtn", .qSpinAt = BP::Q, .pointLabel = "MusEQPointLabel"},
    {.pageGroup = 1, .prefix = "DEQ", .bands = 3, .firstSlot = 1, .slotsPerBand = 10,
     .modeBox = "DEQModeBox",  .typeLabels = {"DEQBYBtn", "DEQPEQBtn", "DEQLEQBtn", "DEQHEQBtn"},
     .freqEdit = "DEQFreEdit", .gainEdit = "DEQGainEdit", .gainBar = "DEQGainBar",
     .qEdit = "DEQQEdit", .qSpin = "DEQQUpDownBtn", .qSpinAt = BP::Q, .pointLabel = "DEQPointLabel",
     .modeBoxFlags = 0, .gainBarFlags = kOwnLook,
     .dynamicTypeBox = "DEQTypeBox",
     .dynamicTypeButtons = {"DEQTYpeOffBtn", "DEQTYpeBelowBtn", "DEQTYpeAboveBtn"},
     .levelBar = "DEQRmsLevelBar",     .levelPane = "DEQRmsLevelPane",
     .attackBar = "DEQRmsAttackBar",   .attackPane = "DEQRmsAttackPane",
     .releaseBar = "DEQRmsReleaseBar", .releasePane = "DEQRmsReleasePane",
     .ratioBar = "DEQRmsRatioBar",     .ratioPane = "DEQRmsRatioPane"},
    {.pageGroup = 2, .prefix = "Mic", .bands = 20, .firstSlot = 15, .slotsPerBand = 5,
     .modeBox = "MicModeBox",  .typeLabels = {"MicBYBtn", "MicPEQBtn", "MicLSQBtn", "MicHSQBtn"},
     .freqEdit = "MicFreEdit", .gainEdit = "MicGainEdit", .gainBar = "MicEQGainBar",
     .qEdit = "MicQEdit", .qSpin = "MIcQUpDownBtn", .qSpinAt = BP::Q, .pointLabel = "MicEQPointLabel"},
    {.pageGroup = 4, .prefix = "Echo", .bands = 7, .firstSlot = 14, .slotsPerBand = 5,
     .modeBox = "EchoModeBox", .typeLabels = {"EchoBYBtn", "EchoPEQBtn", "EchoLSQBtn", "EchoHSQBtn"},
     .freqEdit = "EchoFreEdit", .gainEdit = "EchoGainEdit", .gainBar = "EchoEQGainBar",
     .qEdit = "EchoQEdit", .qSpin = "EchoQUpDownBtn", .qSpinAt = BP::Q, .pointLabel = "EffEQPointLabel"},
    {.pageGroup = 5, .prefix = "Rvb", .bands = 7, .firstSlot = 11, .slotsPerBand = 5,
     .modeBox = "RvbModeBox",  .typeLabels = {"RvbBYBtn", "RvbPEQBtn", "RvbLSQBtn", "RvbHSQBtn"},
     .freqEdit = "RvbFreEdit", .gainEdit = "RvbGainEdit", .gainBar = "RvbEQGainBar",
     .qEdit = "RvbQEdit", .qSpin = "RvbQUpDownBtn", .qSpinAt = BP::Q, .pointLabel = "RvbEQPointLabel"},
    {.pageGroup = 6, .prefix = "Main", .bands = 10, .firstSlot = 23, .slotsPerBand = 5,
     .modeBox = "MainModeBox", .typeLabels = {"MainBYBtn", "MainPEQBtn", "MainLSQBtn", "MainHSQBtn"},
     .freqEdit = "MainFreEdit", .gainEdit = "MainGainEdit", .gainBar = "MainEQGainBar",
     .qEdit = "MainQEdit", .qSpin = "MainQUpDownBtn", .qSpinAt = BP::Q, .pointLabel = "MainEQPointLabel"},
    {.pageGroup = 15, .prefix = "Hint", .bands = 5, .firstSlot = 1, .slotsPerBand = 5,
     .modeBox = "HintModeBox", .typeLabels = {"HintBYBtn", "HintPEQBtn", "HintLSQBtn", "HintHSQBtn"},
     .freqEdit = "HintFreEdit", .gainEdit = "HintGainEdit", .gainBar = "HintEQGainBar",
     .qEdit = "HintQEdit", .qSpin = "HintQUpDownBtn", .qSpinAt = BP::ShelfQ, .pointLabel = "HintEQPointLabel"},
};
// clang-format on

std::string numbered(std::string_view stem, int k) {
    // An empty stem gives an empty name rather than a bare number. The dynamic-EQ-only fields of
    // the other patterns therefore come out as empty strings.
    if (stem.empty())
        return {};
    return std::string(stem) + std::to_string(k);
}

// Expands a stem to band k's name. The kind and flags are kept even when the name comes out empty.
CatalogueControl named(std::string_view stem, int k, ControlClass kind, std::uint8_t flags = 0,
                       std::string_view zh = {}, std::string_view en = {}) {
    return CatalogueControl{numbered(stem, k), kind, flags, zh, en};
}

// Band b (from 0) and its part for a slot of a pattern; false outside the pattern.
bool locate(const BandPattern& p, int slot, int& band, BandPart& part) {
    // Splits a slot into band and part. Music page (firstSlot 10, five per band): slot 27 gives
    // offset 17, band 3 and j 2, which is Gain. Dynamic EQ (firstSlot 1, ten per band): slot 18
    // gives offset 17, band 1 and j 7, which is DetectorLevel + 1, i.e. Attack. Slots before the
    // first band or past the last band return false.
    const int offset = slot - p.firstSlot;
    if (offset < 0)
        return false;
    band = offset / p.slotsPerBand;
    if (band >= p.bands)
        return false;
    // On ten-slot bands, j 0 is the dynamic type, j 1 to 5 map to Type..ShelfQ (j - 1), and j 6 to
    // 9 map to DetectorLevel..Ratio.
    const int j = offset % p.slotsPerBand;
    if (p.slotsPerBand == 5) {
        part = static_cast<BandPart>(j);
    } else if (j == 0) {
        part = BandPart::DynamicType;
    } else if (j <= 5) {
        part = static_cast<BandPart>(j - 1);
    } else {
        part = static_cast<BandPart>(static_cast<int>(BandPart::DetectorLevel) + j - 6);
    }
    return true;
}

// Every dynamic EQ band uses the dynamic-EQ texts. Music band index 11 (band 12) uses the "Bypass"
// list, and all other bands use the plain band types.
ItemList bandTypeList(const BandPattern& p, int band) {
    if (p.pageGroup == grp::DynamicEq)
        return ItemList::DynamicEqBandTypes;
    if (p.pageGroup == grp::Music && band == 11)
        return ItemList::BandTypesBypass;
    return ItemList::BandTypes;
}

}  // namespace

std::span<const BandPattern> bandPatterns() {
    return kPatterns;
}

// Linear scan, first match. Each page group appears at most once in kPatterns.
const BandPattern* bandPatternOf(int pageGroup) {
    for (const auto& p : kPatterns) {
        if (p.pageGroup == pageGroup)
            return &p;
    }
    return nullptr;
}

// The inverse of locate. Dynamic EQ band 2, Ratio: base = 1 + 10 * 2 = 21, k = 9, giving 21 + 6 +
// (9 - 6) = 30, and locate(30) gives back band 2, Ratio. On five-slot pages, parts past ShelfQ
// have no slot and give -1.
int bandPartSlot(int pageGroup, int band, BandPart part) {
    const BandPattern* p = bandPatternOf(pageGroup);
    if (p == nullptr || band < 0 || band >= p->bands || part == BandPart::None)
        return -1;
    const int base = p->firstSlot + p->slotsPerBand * band;
    const int k = static_cast<int>(part);
    if (p->slotsPerBand == 5)
        return k <= static_cast<int>(BandPart::ShelfQ) ? base + k : -1;
    if (part == BandPart::DynamicType)
        return base;
    if (k <= static_cast<int>(BandPart::ShelfQ))
        return base + 1 + k;
    return base + 6 + (k - static_cast<int>(BandPart::DetectorLevel));
}

// The slot just before the first band: 9 on the music page, 0 on the hint page, where kHintRows
// holds the pass cell. The dynamic EQ is excluded explicitly.
int eqPassSlot(int pageGroup) {
    if (pageGroup == grp::DynamicEq)
        return -1;
    const BandPattern* p = bandPatternOf(pageGroup);
    return p == nullptr ? -1 : p->firstSlot - 1;
}

// Band b is named with k = b + 1, so music band 2 gives "MusFreEdit3". Dynamic-EQ-only names stay
// empty on other pages because their stems are empty.
std::optional<BandControlNames> bandControls(int pageGroup, int band) {
    const BandPattern* p = bandPatternOf(pageGroup);
    if (p == nullptr || band < 0 || band >= p->bands)
        return std::nullopt;
    const int k = band + 1;
    BandControlNames c;
    c.pageGroup = pageGroup;
    c.band = band;
    // On five-slot pages this is the type cell; on the dynamic EQ it is the dynamic-type cell,
    // which comes first in each band.
    c.firstSlot = p->firstSlot + p->slotsPerBand * band;
    c.modeBox = numbered(p->modeBox, k);
    for (int t = 0; t < 4; ++t)
        c.typeLabels[t] = numbered(p->typeLabels[t], k);
    c.freqEdit = numbered(p->freqEdit, k);
    c.gainEdit = numbered(p->gainEdit, k);
    c.gainBar = numbered(p->gainBar, k);
    c.qEdit = numbered(p->qEdit, k);
    c.qSpin = numbered(p->qSpin, k);
    c.qSpinAt = p->qSpinAt;
    c.pointLabel = numbered(p->pointLabel, k);
    c.pointCaption = std::to_string(k);
    c.typeList = bandTypeList(*p, band);
    c.dynamicTypeBox = numbered(p->dynamicTypeBox, k);
    for (int t = 0; t < 3; ++t)
        c.dynamicTypeButtons[t] = numbered(p->dynamicTypeButtons[t], k);
    c.levelBar = numbered(p->levelBar, k);
    c.levelPane = numbered(p->levelPane, k);
    c.attackBar = numbered(p->attackBar, k);
    c.attackPane = numbered(p->attackPane, k);
    c.releaseBar = numbered(p->releaseBar, k);
    c.releasePane = numbered(p->releasePane, k);
    c.ratioBar = numbered(p->ratioBar, k);
    c.ratioPane = numbered(p->ratioPane, k);
    return c;
}

namespace catalogue_rows {

namespace {
// clang-format off
constexpr SlotRow kHintRows[] = {
//   slot parameter                                        label zh   label en   control         pane  codec list            range  default / binding
    {0,  "EQ pass of the hint EQ (0 active, 1 bypassed)",  "EQ pass", "EQ pass", eqPassButton(), none, NC,   ItemList::None, 0, 1,  0, Binding::EqPassButton},
};
// clang-format on

// The detector, attack, release and ratio of a dynamic EQ band: bar, pane, codec, maximum.
struct DynamicsRow {
    BandPart part;
    std::string_view what;
    std::string_view zh;
    std::string_view en;
    // Pointers to BandPattern members let one table row name the bar and pane fields; bandEntry
    // reads them through p->*d.bar and p->*d.pane.
    std::string_view BandPattern::*bar;
    std::string_view BandPattern::*pane;
    int codec;
    int max;
};
// clang-format off
constexpr DynamicsRow kDynamicsRows[] = {
    {BP::DetectorLevel, "detector level (-60 to 0 dBu)", "压限启动电平", "Limit Level",  &BandPattern::levelBar,   &BandPattern::levelPane,   20, 60},
    {BP::Attack,        "attack",                        "压限启动时间", "Attack Time",  &BandPattern::attackBar,  &BandPattern::attackPane,  17, 19},
    {BP::Release,       "release",                       "压限释放时间", "Release Time", &BandPattern::releaseBar, &BandPattern::releasePane, 16, 7},
    {BP::Ratio,         "ratio",                         "压缩比例",     "Ratio",        &BandPattern::ratioBar,   &BandPattern::ratioPane,   15, 40},
};
// clang-format on

constexpr int kBandTypeDefault = 1;  // peaking
// The gain descriptions in bandEntry put 0 dB at 120, -24 dB at 0 and -12 dB at 60, with 180 as
// the top for both ranges.
constexpr int kGainDefault = 120;    // 0 dB
constexpr int kQDefault = 16;        // "1.00"
// Raw minimum of dynamic EQ gains, matching their "-12 to +12 dB" text. Other pages start at 0.
constexpr int kDynamicEqMinGain = 60;

}  // namespace

std::span<const SlotRow> hintRows() {
    return kHintRows;
}

// Builds the entry for a band cell straight from the page's pattern. entryAt calls this before
// looking in the row tables.
std::optional<CatalogueEntry> bandEntry(int pageGroup, int slot) {
    const BandPattern* p = bandPatternOf(pageGroup);
    int band = 0;
    BandPart part = BandPart::None;
    if (p == nullptr || !locate(*p, slot, band, part))
        return std::nullopt;
    const int k = band + 1;
    const bool dynamicEq = pageGroup == grp::DynamicEq;
    const std::string bandName =
        (dynamicEq ? std::string("dynamic EQ band ") : std::string("EQ band ")) + std::to_string(k);

    CatalogueEntry e;
    e.pageGroup = pageGroup;
    e.slot = slot;
    e.bandIndex = band;
    e.bandPart = part;
    switch (part) {
        case BP::Type:
            e.parameter = bandName + " type (0 bypass, 1 peaking, 2 low shelf, 3 high shelf)";
            e.control = named(p->modeBox, k, ControlClass::ListBox, p->modeBoxFlags);
            for (int t = 0; t < 4; ++t) {
                e.band[t] = named(p->typeLabels[t], k, ControlClass::BandTypeLabel, 0,
                                  kBandTypeCaptions[t], kBandTypeCaptions[t]);
            }
            e.codec = 1;
            e.items = bandTypeList(*p, band);
            e.rawMax = 3;
            e.defaultValue = kBandTypeDefault;
            break;
        case BP::Frequency:
            e.parameter = bandName + " frequency";
            e.control = named(p->freqEdit, k, ControlClass::EditBox);
            e.codec = 2;
            e.rawMax = 361;
            // Band frequency defaults come per band from the family table of this page group.
            e.defaultValue = DefaultBandFrequency[bandFamilyOf(pageGroup)][band];
            break;
        case BP::Gain:
            e.parameter =
                bandName + (dynamicEq ? " gain (-12 to +12 dB)" : " gain (-24 to +12 dB)");
            e.control = named(p->gainEdit, k, ControlClass::EditBox);
            // The gain bar sits in band-plane entry 0 with a fixed 0..180 range. On the dynamic EQ
            // this is wider than the raw range, which starts at 60.
            e.band[0] = named(p->gainBar, k, ControlClass::TrackBar, p->gainBarFlags);
            e.codec = 3;
            e.rawMin = dynamicEq ? kDynamicEqMinGain : 0;
            e.rawMax = 180;
            e.barMin = 0;
            e.barMax = 180;
            e.defaultValue = kGainDefault;
            break;
        case BP::Q:
        case BP::ShelfQ:
            e.parameter = bandName + (part == BP::Q ? " Q (bypass, peaking)" : " Q (shelves)");
            e.control = named(p->qEdit, k, ControlClass::EditBox);
            // Spin buttons attach only to the Q slot named by qSpinAt: Q on most pages, ShelfQ on
            // the hint page. The other Q slot has only its edit box.
            if (p->qSpinAt == part)
                e.band[0] = named(p->qSpin, k, ControlClass::SpinButtons);
            e.codec = 4;
            // Peaking Q spans 0 to 100 and shelf Q 0 to 24; both start at the same default.
            e.rawMax = part == BP::Q ? 100 : 24;
            e.defaultValue = kQDefault;
            break;
        case BP::DynamicType:
            e.parameter = bandName + " dynamic type (0 off, 1 below, 2 above)";
            e.labelZh = "动态均衡工作类型";
            e.labelEn = "DEQ Work Type";
            // The list box is hidden, and the three buttons in the band plane show the value. No
            // default is set, so it stays 0 (off).
            e.control = named(p->dynamicTypeBox, k, ControlClass::ListBox, kHidden);
            for (int t = 0; t < 3; ++t) {
                e.band[t] = named(p->dynamicTypeButtons[t], k, ControlClass::DynamicTypeButton, 0,
                                  kDynamicTypeCaptionsZh[t], kDynamicTypeCaptionsEn[t]);
            }
            e.codec = 1;
            e.items = ItemList::DynamicTypes;
            e.rawMax = 2;
            break;
        // Covers DetectorLevel to Ratio, which occur only on ten-slot bands. rawMin and barMin
        // stay 0, and both maxima come from the table row.
        default:
            for (const auto& d : kDynamicsRows) {
                if (d.part != part)
                    continue;
                e.parameter = bandName + " " + std::string(d.what);
                e.labelZh = d.zh;
                e.labelEn = d.en;
                e.control = named(p->*d.bar, k, ControlClass::TrackBar);
                e.pane = named(p->*d.pane, k, ControlClass::ValuePane);
                e.codec = d.codec;
                e.rawMax = d.max;
                e.barMax = d.max;
            }
            break;
    }
    return e;
}

}  // namespace catalogue_rows
}  // namespace cantovox
