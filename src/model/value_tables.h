#pragma once
// The box's value tables and the item lists of the list boxes that show parameters.
//
// FreqTable and QTable map a stored index to the text the user sees and to the number that
// text reads as (single precision, exactly the decimal string rounded to float). The three
// dynamics tables only have texts. Every lookup function here clamps its index into the
// table, so stored values of any size can be passed straight in.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace cantovox {

// One entry of a numeric table: the display string and its value.
struct TableStep {
    std::string_view text;
    float value;
};

inline constexpr int kFreqSteps = 362;  // index 0 "19.7" to 361 "20600" (Hz)
inline constexpr int kQSteps = 101;     // index 0 "0.40" to 100 "128.00"
inline constexpr int kRatioSteps = 41;
inline constexpr int kReleaseSteps = 8;
inline constexpr int kAttackSteps = 20;

// Index of FreqTable's 20200 Hz step, the low-pass default.
inline constexpr int kFreq20200 = 360;

extern const std::array<TableStep, kFreqSteps> FreqTable;
extern const std::array<TableStep, kQSteps> QTable;
extern const std::array<std::string_view, kRatioSteps> RatioTable;      // compressor ratio
extern const std::array<std::string_view, kReleaseSteps> ReleaseTable;  // "Atk x 2" ...
extern const std::array<std::string_view, kAttackSteps> AttackTable;    // ms, without unit

// Clamped lookups: an index below 0 reads entry 0, one above the top reads the top entry.
const TableStep& freqStep(std::int64_t index);
const TableStep& qStep(std::int64_t index);
std::string_view ratioText(std::int64_t index);
std::string_view releaseText(std::int64_t index);
std::string_view attackText(std::int64_t index);

// Item lists of the list boxes; the raw value is the item index. Which list a list box shows
// is the catalogue's (ItemList, itemTexts, itemTextsAt in model/catalogue.h).
using ItemTexts = std::span<const std::string_view>;

extern const std::array<std::string_view, 4> kBandTypeItems;           // every EQ but the below
extern const std::array<std::string_view, 4> kMusicBand12TypeItems;    // music EQ band 12
extern const std::array<std::string_view, 4> kDynamicEqBandTypeItems;  // dynamic EQ bands
extern const std::array<std::string_view, 3> kDynamicTypeItems;        // off, below, above
extern const std::array<std::string_view, 13> kFilterTypeItems;        // high- and low-pass
extern const std::array<std::string_view, 3> kMusicInputSourceItems;
extern const std::array<std::string_view, 3> kMusicInputLevelItems;

}  // namespace cantovox
