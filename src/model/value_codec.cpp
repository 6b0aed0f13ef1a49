#include "model/value_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/value_tables.h"

namespace cantovox {
namespace {

// Top of each codec's range; -1: no range, nothing shown.
constexpr std::array<std::int32_t, kCodecCount> kCodecMaximum = {
    -1,   // 0  edit box, nothing shown
    3,    // 1  list box: band type, dynamic type
    361,  // 2  EQ band frequency
    180,  // 3  EQ band gain
    100,  // 4  EQ band Q
    40,   // 5  music input gains
    361,  // 6  high-pass and low-pass frequency
    64,   // 7  frequency (unused)
    100,  // 8  levels in percent
    200,  // 9  output mix levels
    100,  // 10 echo right-channel delay
    250,  // 11 echo delay, reverb pre-delay
    80,   // 12 reverb time
    205,  // 13 frequency with "Off" (unused)
    34,   // 14 output limiter threshold
    40,   // 15 ratio
    7,    // 16 release
    19,   // 17 attack
    500,  // 18 output delay
    23,   // 19 Q (unused)
    60,   // 20 dynamic EQ detector level
    14,   // 21 pitch shift
    40,   // 22 microphone input gain
    4,    // 23 feedback eliminator
    60,   // 24 noise gate threshold
    34,   // 25 compressor threshold
    250,  // 26 echo pre-delay
};

constexpr std::int32_t kDynamicEqGainMinimum = 60;  // -12.0 dB
constexpr std::int32_t kShelfQMaximum = 24;         // "1.60"

bool onDynamicEqPage(const ModelContext& ctx) {
    return ctx.currentPageGroup() == grp::DynamicEq;
}

// True when the band that `pageAddress` belongs to has a shelf type (2 or 3) in PageImage.
bool bandIsShelf(const ModelContext& ctx, int pageAddress) {
    const int located = LocateBand(pageAddress);
    if (located == kNoBand)
        return false;
    const int typeAddress = pageAddress - (located & 0xFF);
    return ctx.PageImage.at(typeAddress) >= 2;
}

// The subwoofer shows its music mix level (slots 0 and 1 of the output page) doubled.
bool doublesMixLevel(const ModelContext& ctx, int pageAddress) {
    const int base = ctx.Selection.OutputBase;
    const int slot = slotOf(pageAddress);
    return (base == grp::Subwoofer || base == grp::Subwoofer + 1) && (slot == 0 || slot == 1);
}

std::string withUnit(std::string_view text, std::string_view unit) {
    std::string out;
    out.reserve(text.size() + unit.size());
    out.append(text);
    out.append(unit);
    return out;
}

std::string fixedWithUnit(double value, int decimals, std::string_view unit) {
    std::string out = formatFixed(value, decimals);
    out.append(unit);
    return out;
}

// Numbers beyond every table are settled before converting to float, which keeps the
// conversion defined.
constexpr double kBeyondTables = 1e9;

// The nearest FreqTable step to v; a tie goes to the lower step. v is compared in single
// precision, like the table, so a number typed exactly as a table string hits its step.
// Differences that are equal up to float rounding count as a tie (19.9 lies halfway between
// "19.7" and "20.1").
std::int32_t nearestFreqIndex(double v) {
    if (v >= kBeyondTables)
        return kFreqSteps - 1;
    if (v <= -kBeyondTables)
        return 0;
    const float vf = static_cast<float>(v);
    const auto it = std::lower_bound(FreqTable.begin(), FreqTable.end(), vf,
                                     [](const TableStep& s, float x) { return s.value < x; });
    if (it == FreqTable.end())
        return kFreqSteps - 1;
    const auto i = static_cast<std::int32_t>(it - FreqTable.begin());
    if (i == 0)
        return 0;
    const double above = static_cast<double>(FreqTable[i].value) - vf;
    const double below = static_cast<double>(vf) - FreqTable[i - 1].value;
    const double tolerance = 4e-7 * FreqTable[i].value;
    return above >= below - tolerance ? i - 1 : i;
}

// The first QTable step at or above v (no rounding down); 101 above the top.
std::int32_t qIndexAtOrAbove(double v) {
    if (v >= kBeyondTables)
        return kQSteps;
    if (v <= -kBeyondTables)
        return 0;
    const float vf = static_cast<float>(v);
    const auto it = std::lower_bound(QTable.begin(), QTable.end(), vf,
                                     [](const TableStep& s, float x) { return s.value < x; });
    return static_cast<std::int32_t>(it - QTable.begin());
}

std::int32_t saturate(double value) {
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (std::isnan(value))
        return 0;
    if (value >= kMax)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= kMin)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

std::string_view trimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::int32_t codecMaximum(int codec) {
    if (codec < 0 || codec >= kCodecCount)
        return -1;
    return kCodecMaximum[static_cast<std::size_t>(codec)];
}

std::int32_t ClampRaw(ModelContext& ctx, int codec, std::int32_t raw, int stepCode,
                      ClampSource source, int pageAddress) {
    const std::int32_t top = codecMaximum(codec);
    if (top < 0)
        return raw;

    std::int64_t x = raw;
    std::int64_t low = 0;
    std::int64_t high = top;
    if (source == ClampSource::UserEdit && codec >= 2 && codec <= 5) {
        if (stepCode == kStepUp)
            ++x;
        if (stepCode == kStepDown)
            --x;
    }
    if (codec == 3 && onDynamicEqPage(ctx))
        low = kDynamicEqGainMinimum;
    if (codec == 4) {
        if (source == ClampSource::UserEdit) {
            if (bandIsShelf(ctx, pageAddress))
                high = kShelfQMaximum;
        } else {
            // A refresh shows the Q cell that the band's type selects, limited to 100 in
            // place, whatever value was handed in.
            const int cell = ResolveQSlot(ctx, pageAddress);
            if (ctx.PageImage.at(cell) > top)
                ctx.PageImage.set(cell, top);
            x = ctx.PageImage.at(cell);
        }
    }
    return static_cast<std::int32_t>(std::clamp(x, low, high));
}

std::string FormatValue(const ModelContext& ctx, int codec, std::int32_t raw, int pageAddress) {
    const std::int32_t top = codecMaximum(codec);
    if (top < 0)
        return {};
    const std::int32_t low = (codec == 3 && onDynamicEqPage(ctx)) ? kDynamicEqGainMinimum : 0;
    const std::int32_t x = std::clamp(raw, low, top);
    const double v = x;

    switch (codec) {
        case 1: {
            ItemTexts items = itemTextsAt(pageAddress);
            if (items.empty())
                items = kBandTypeItems;
            const auto last = static_cast<std::int32_t>(items.size()) - 1;
            return std::string(items[static_cast<std::size_t>(std::min(x, last))]);
        }
        case 2:
        case 6:
        case 7:
            return withUnit(freqStep(x).text, "Hz");
        case 3:
            return fixedWithUnit(v / 5.0 - 24.0, 1, "dB");
        case 4:
        case 19:
            return std::string(qStep(x).text);
        case 5:
            return fixedWithUnit(v / 2.0 - 10.0, 1, "dB");
        case 8:
            return fixedWithUnit(v, 0, "%");
        case 9:
            return fixedWithUnit(doublesMixLevel(ctx, pageAddress) ? 2.0 * v : v, 0, "%");
        case 10:
            return fixedWithUnit(v - 50.0, 0, "%");
        case 11:
            return fixedWithUnit(2.0 * v, 0, "ms");
        case 12:
            return fixedWithUnit(62.5 * v, 0, "ms");
        case 13:
            return x == 0 ? std::string("Off") : withUnit(freqStep(x - 1).text, "Hz");
        case 14:
            return fixedWithUnit(v - 20.0, 0, "dBu");
        case 15:
            return std::string(ratioText(x));
        case 16:
            return std::string(releaseText(x));
        case 17:
            return withUnit(attackText(x), "ms");
        case 18:
            return fixedWithUnit(v / 10.0, 1, "ms");
        case 20:
            return fixedWithUnit(v - 60.0, 0, "dBu");
        case 21:
            return formatFixed(v - 7.0, 0);
        case 22:
            return fixedWithUnit(v / 2.0 - 10.0, 0, "dB");
        case 23:
            return formatFixed(v, 0);
        case 24:
            return fixedWithUnit(v - 90.0, 0, "dB");
        case 25:
            return fixedWithUnit(v - 34.0, 0, "dB");
        case 26:
            return fixedWithUnit(v - 100.0, 0, "ms");
        default:
            return {};
    }
}

CodecResult ApplyCodec(ModelContext& ctx, int codec, std::int32_t raw, int stepCode,
                       ClampSource source, int pageAddress) {
    const std::int32_t clamped = ClampRaw(ctx, codec, raw, stepCode, source, pageAddress);
    return {clamped, FormatValue(ctx, codec, clamped, pageAddress)};
}

std::int32_t ParseValueText(int codec, double number) {
    if (std::isnan(number))
        return 0;
    switch (codec) {
        case 2:
            return nearestFreqIndex(number);
        case 3:
            return roundHalfToEven((number + 24.0) * 5.0);
        case 4:
            return qIndexAtOrAbove(number);
        case 5:
            return roundHalfToEven((number + 10.0) * 2.0);
        default:
            return truncateToRaw(number);
    }
}

std::string KeepNumberChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '-' || c == '.' || isDigit(c))
            out.push_back(c);
    }
    return out;
}

std::optional<double> ParseTypedNumber(int codec, std::string_view text) {
    const std::string kept = KeepNumberChars(text);
    if (kept.empty())
        return std::nullopt;
    const std::optional<double> number = parseNumberText(kept);
    if (!number || codec != 2)
        return number;
    // A "k" after the last number character scales the frequency; one inside the number
    // ("1k2") is dropped like any other letter.
    const auto lastNumberChar = text.find_last_of("-.0123456789");
    const std::string_view after = text.substr(lastNumberChar + 1);
    if (after.find_first_of("kK") != std::string_view::npos)
        return *number * 1000.0;
    return number;
}

std::optional<double> parseNumberText(std::string_view text) {
    text = trimBlanks(text);
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t numberStart = i;

    // Counts the digits from position i on and moves past them.
    const auto skipDigits = [&]() {
        const std::size_t start = i;
        while (i < n && isDigit(text[i]))
            ++i;
        return i - start;
    };
    std::size_t digits = skipDigits();
    if (i < n && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (skipDigits() == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    double value = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + n;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc{} || ptr != last)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> parseIntegerText(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int32_t truncateToRaw(double value) {
    return saturate(value);
}

std::int32_t roundHalfToEven(double value) {
    if (std::isnan(value))
        return 0;
    if (!(std::fabs(value) < 4e9))
        return saturate(value);
    const double lower = std::floor(value);
    const double fraction = value - lower;  // exact for numbers of this size
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        rounded += 1.0;
    return saturate(rounded);
}

std::string formatFixed(double value, int decimals) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    decimals = std::clamp(decimals, 0, 6);

    // 15 significant digits: d.dddddddddddddde<sign><exponent>.
    constexpr int kSignificant = 15;
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificant - 1);
    std::string mantissa;
    mantissa.reserve(kSignificant);
    mantissa.push_back(buffer[0]);
    mantissa.append(buffer + 2, buffer + 1 + kSignificant);
    const char* exponentText = buffer + 2 + kSignificant;  // just after the 'e'
    const bool negativeExponent = *exponentText == '-';
    int exponent = 0;
    std::from_chars(exponentText + 1, result.ptr, exponent);
    if (negativeExponent)
        exponent = -exponent;

    // Digits of |value| * 10^decimals before the point, rounded half away from zero.
    const int integerDigits = exponent + 1 + decimals;
    std::string scaled;
    if (integerDigits < 0) {
        scaled = "0";
    } else if (integerDigits == 0) {
        scaled = mantissa[0] >= '5' ? "1" : "0";
    } else if (integerDigits >= kSignificant) {
        scaled = mantissa;
        scaled.append(static_cast<std::size_t>(integerDigits - kSignificant), '0');
    } else {
        scaled = mantissa.substr(0, static_cast<std::size_t>(integerDigits));
        if (mantissa[static_cast<std::size_t>(integerDigits)] >= '5')
            incrementDigits(scaled);
    }

    const auto nonZero = scaled.find_first_not_of('0');
    const bool zero = nonZero == std::string::npos;
    scaled.erase(0, zero ? scaled.size() : nonZero);
    const auto width = static_cast<std::size_t>(decimals) + 1;
    if (scaled.size() < width)
        scaled.insert(0, width - scaled.size(), '0');
    if (decimals > 0)
        scaled.insert(scaled.size() - static_cast<std::size_t>(decimals), ".");
    if (value < 0 && !zero)
        scaled.insert(0, "-");
    return scaled;
}

}  // namespace cantovox
