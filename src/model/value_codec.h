#pragma once
// Value codecs: how a raw parameter value is clamped, shown as text, and read back from a
// number the user typed.
//
// A value control names its codec (0 to 26) in its hint text. Codecs 1 to 5 belong to edit
// boxes and list boxes and are the only ones that take typed text and step keys; codecs 6 to
// 26 belong to the read-only panes beside track bars.
//
// Three conversions from a floating-point number to an integer are used, each for its own
// purpose, and must not be mixed up:
//  - truncateToRaw: toward zero; table indices and the stored raw value.
//  - roundHalfToEven: nearest, ties to even; track bar positions and ParseValueText.
//  - formatFixed: the "#0" / "#0.0" / "#0.00" number formats, which round half away from
//    zero at the shown digit.
//
// Texts are UTF-8 std::string; nothing here depends on the process locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/model_context.h"

namespace cantovox {

inline constexpr int kCodecCount = 27;  // codecs 0 to 26

// Step codes of ClampRaw and SetControlValue.
inline constexpr int kStepSet = 0;    // take the value as it is
inline constexpr int kStepUp = 1;     // one raw unit up
inline constexpr int kStepDown = 11;  // one raw unit down

// Where a value handed to ClampRaw comes from.
enum class ClampSource {
    UserEdit,   // typed, stepped or dragged by the user: stored and sent
    FromStore,  // shown from the images (a refresh): stored back, never sent
};

// The top of a codec's range (its bottom is 0), or -1 for codecs without a range (0 and
// numbers outside 0 to 26). Codec 3's dynamic EQ minimum and codec 4's shelf limit are not
// part of this number.
std::int32_t codecMaximum(int codec);

// True for the codecs that take typed text and step keys (1 to 5).
constexpr bool isEditCodec(int codec) {
    return codec >= 1 && codec <= 5;
}

// Applies the step code (user edits of codecs 2 to 5 only) and the codec's limits to `raw`.
// `pageAddress` is the address of the value (for codec 4, either Q slot of the band):
//  - codec 3: at least 60 while the dynamic EQ page is the current page;
//  - codec 4, user edit: at most 24 while the band's type in PageImage is a shelf;
//  - codec 4, from the store: the value is taken from the PageImage cell that ResolveQSlot
//    picks, not from `raw`; a cell above 100 is overwritten with 100 first.
// Codecs 0 and unknown numbers have no range and return `raw` unchanged. Every other codec
// returns a value inside its range.
std::int32_t ClampRaw(ModelContext& ctx, int codec, std::int32_t raw, int stepCode,
                      ClampSource source, int pageAddress);

// The text a control with `codec` shows for `raw` at `pageAddress`. The value is clamped into
// the codec's range first, so any raw value gives a text of its table. Codec 0 and unknown
// codecs show nothing (""). Codec 1 gives the text of the selected item of the list box at
// `pageAddress` (band types where the address has no list). Codec 4 shows any index up to 100:
// the shelf limit is a limit on edits (ClampRaw), and a refresh shows what is stored. Reads
// the current page (codec 3) and OutputBase (codec 9); the images are never changed.
std::string FormatValue(const ModelContext& ctx, int codec, std::int32_t raw, int pageAddress);

// ClampRaw then FormatValue: the raw value to store and the text to show.
struct CodecResult {
    std::int32_t raw;
    std::string text;
};
CodecResult ApplyCodec(ModelContext& ctx, int codec, std::int32_t raw, int stepCode,
                       ClampSource source, int pageAddress);

// The raw value for `number` typed into an edit box with `codec`; not yet clamped (the caller
// passes it through ClampRaw with its step code). Frequencies go to the nearest FreqTable
// step (a tie to the lower), Q to the first QTable step at or above the number, gains are
// rounded half to even; other codecs take the number as a raw value (truncated). Never fails:
// NaN gives 0, results beyond 32 bits saturate.
std::int32_t ParseValueText(int codec, double number);

// Removes every character but "-", "." and "0" to "9", keeping the order.
std::string KeepNumberChars(std::string_view text);

// The number that `text`, typed into an edit box with `codec`, stands for, as the commit reads
// it: the number characters are kept (KeepNumberChars) and read as a decimal number. In a
// frequency text (codec 2) a "k" or "K" after the number means thousands: "1k", "1.2k",
// "1.2kHz" and "1.2 kHz" are 1000, 1200, 1200 and 1200 Hz. Other codecs drop letters as the
// number characters rule has it. nullopt when no number is left ("", "kHz", "1.2.3").
std::optional<double> ParseTypedNumber(int codec, std::string_view text);

// A decimal number ("12", "-3.5", ".5", "5.", "1e3"; blanks around it allowed). Anything else,
// such as "", "-", ".", "1.2.3" or a number beyond double range, gives nullopt.
std::optional<double> parseNumberText(std::string_view text);

// A decimal integer as written in a hint text ("3", "-1", " 12 "); nullopt otherwise.
std::optional<int> parseIntegerText(std::string_view text);

// Toward zero, saturating at the 32-bit limits; NaN gives 0.
std::int32_t truncateToRaw(double value);
// To the nearest integer, ties to the even one, saturating; NaN gives 0. Independent of the
// floating-point rounding mode.
std::int32_t roundHalfToEven(double value);
// The number with exactly `decimals` (0 to 6) decimals, rounded half away from zero at the
// last shown digit, with a leading "-" when the shown number is negative ("#0" is decimals 0,
// "#0.0" is 1). The value is first taken to 15 significant digits, so a number that stands
// for a decimal (x / 10, x / 5, ...) rounds as that decimal: 0.15 gives "0.2", -9.5 gives
// "-10". A result of zero never carries a minus sign. Non-finite values give "nan", "inf" or
// "-inf".
std::string formatFixed(double value, int decimals);

}  // namespace cantovox
