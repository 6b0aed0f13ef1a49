/*
 * Builds the frequency and Q tables at compile time from their display strings, pairing each text
 * with the float it reads as, and defines the text-only dynamics tables and the list-box item
 * lists. The consteval helpers withValues and decimalValue run during constant initialization, so
 * FreqTable and QTable are filled before any dynamic initializer could read them. Every public
 * lookup goes through clampedIndex, which pins an index of any 64-bit size to the first or last
 * entry, so stored raw values can be passed without a range check. The returned references and
 * views point into static arrays and string literals, which stay valid for the whole program.
 */
#include "model/value_tables.h"

#include <algorithm>

namespace cantovox {
namespace {

// clang-format off
constexpr std::array<std::string_view, kFreqSteps> kFreqTexts = {
    "19.7", "20.1", "20.5", "20.9", "21.3", "21.7", "22.1", "22.5", "23.0", "23.4",
    "23.9", "24.3", "24.8", "25.3", "25.8", "26.3", "26.8", "27.3", "27.8", "28.4",
    "28.9", "29.5", "30.1", "30.7", "31.3", "31.9", "32.5", "33.1", "33.8", "34.4",
    "35.1", "35.8", "36.5", "37.2", "37.9", "38.6", "39.4", "40.1", "40.9", "41.7",
    "42.5", "43.4", "44.2", "45.1", "45.9", "46.8", "47.7", "48.7", "49.6", "50.6",
    "51.6", "52.6", "53.6", "54.6", "55.7", "56.8", "57.9", "59.0", "60.1", "61.3",
    "62.5", "63.7", "65.0", "66.2", "67.5", "68.8", "70.2", "71.5", "72.9", "74.3",
    "75.8", "77.2", "78.7", "80.3", "81.8", "83.4", "85.0", "86.7", "88.4", "90.1",
    "91.9", "94.0", "95.0", "97.0", "99.0", "101.0", "103.0", "105.0", "107.0", "109.0",
    "111.0", "114.0", "116.0", "118.0", "120.0", "123.0", "125.0", "127.0", "130.0", "132.0",
    "135.0", "138.0", "140.0", "143.0", "146.0", "149.0", "152.0", "154.0", "157.0", "161.0",
    "164.0", "167.0", "170.0", "173.0", "177.0", "180.0", "184.0", "187.0", "191.0", "195.0",
    "198.0", "202.0", "206.0", "210.0", "214.0", "218.0", "223.0", "227.0", "231.0", "236.0",
    "241.0", "245.0", "250.0", "255.0", "260.0", "265.0", "270.0", "275.0", "281.0", "286.0",
    "292.0", "297.0", "303.0", "309.0", "315.0", "321.0", "327.0", "334.0", "340.0", "347.0",
    "354.0", "360.0", "367.0", "375.0", "382.0", "389.0", "397.0", "405.0", "412.0", "420.0",
    "429.0", "437.0", "445.0", "454.0", "463.0", "472.0", "481.0", "490.0", "500.0", "510.0",
    "520.0", "530.0", "540.0", "551.0", "561.0", "572.0", "583.0", "595.0", "606.0", "618.0",
    "630.0", "642.0", "655.0", "667.0", "680.0", "694.0", "707.0", "721.0", "735.0", "749.0",
    "764.0", "779.0", "794.0", "809.0", "825.0", "841.0", "857.0", "874.0", "891.0", "908.0",
    "926.0", "944.0", "962.0", "981.0", "1000", "1020", "1040", "1060", "1080", "1100",
    "1120", "1140", "1170", "1190", "1210", "1240", "1260", "1280", "1310", "1330",
    "1360", "1390", "1410", "1440", "1470", "1500", "1530", "1560", "1590", "1620",
    "1650", "1680", "1710", "1750", "1780", "1820", "1850", "1890", "1920", "1960",
    "2000", "2040", "2080", "2120", "2160", "2200", "2240", "2290", "2330", "2380",
    "2420", "2470", "2520", "2570", "2620", "2670", "2720", "2770", "2830", "2880",
    "2940", "3000", "3050", "3110", "3170", "3240", "3300", "3360", "3430", "3500",
    "3560", "3630", "3700", "3780", "3850", "3920", "4000", "4080", "4160", "4240",
    "4320", "4400", "4490", "4580", "4670", "4760", "4850", "4940", "5040", "5140",
    "5240", "5340", "5440", "5550", "5660", "5770", "5880", "5990", "6110", "6230",
    "6350", "6470", "6600", "6730", "6860", "6990", "7130", "7270", "7410", "7550",
    "7700", "7850", "8000", "8160", "8310", "8480", "8640", "8810", "8980", "9150",
    "9330", "9510", "9700", "9890", "10100", "10300", "10500", "10700", "10900", "11100",
    "11300", "11500", "11800", "12000", "12200", "12500", "12700", "12900", "13200", "13500",
    "13700", "14000", "14300", "14500", "14800", "15100", "15400", "15700", "16000", "16300",
    "16600", "17000", "17300", "17600", "18000", "18300", "18700", "19000", "19400", "19800",
    "20200", "20600",
};

// The values rise with the index, from "0.40" at 0 to "128.00" at 100. A search for the first step
// at or above a typed Q needs that order.
constexpr std::array<std::string_view, kQSteps> kQTexts = {
    "0.40", "0.42", "0.45", "0.47", "0.50", "0.53", "0.56", "0.59", "0.63", "0.67",
    "0.71", "0.75", "0.79", "0.84", "0.89", "0.94", "1.00", "1.06", "1.12", "1.19",
    "1.26", "1.30", "1.40", "1.50", "1.60", "1.70", "1.80", "1.90", "2.00", "2.10",
    "2.20", "2.40", "2.50", "2.70", "2.80", "3.00", "3.20", "3.40", "3.60", "3.80",
    "4.00", "4.20", "4.50", "4.80", "5.00", "5.30", "5.70", "6.00", "6.30", "6.70",
    "7.10", "7.60", "8.00", "8.50", "9.00", "9.50", "10.10", "10.70", "11.30", "12.00",
    "12.70", "13.50", "14.00", "15.00", "16.00", "17.00", "18.00", "19.00", "20.00", "21.00",
    "23.00", "24.00", "25.00", "27.00", "29.00", "30.00", "32.00", "34.00", "36.00", "38.00",
    "40.00", "43.00", "45.00", "48.00", "51.00", "54.00", "57.00", "60.00", "64.00", "68.00",
    "72.00", "76.00", "81.00", "85.00", "91.00", "96.00", "102.00", "108.00", "114.00", "121.00",
    "128.00",
};
// clang-format on

// The value of a plain decimal string ("19.7", "0.40", "20600"): its digits as an integer
// divided by the power of ten of its decimals. Both operands are exact in single precision
// and the division rounds once, so the result is the string correctly rounded to float.
consteval float decimalValue(std::string_view text) {
    // Every digit, before and after the point, goes into one integer, and scale grows by ten only
    // for digits after the point. Example: "0.42" gives digits 42 and scale 100, so the result is
    // 42 / 100 in float. "20600" gives 20600 / 1.
    std::int64_t digits = 0;
    std::int64_t scale = 1;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        digits = digits * 10 + (c - '0');
        if (fraction)
            scale *= 10;
    }
    // Both operands are converted to float before the division, so the result is rounded once.
    // Dividing in double and then narrowing to float would round twice.
    return static_cast<float>(digits) / static_cast<float>(scale);
}

// This runs only at compile time, so the tables carry no parsing cost at run time and exist before
// any code reads them.
template <std::size_t N>
consteval std::array<TableStep, N> withValues(const std::array<std::string_view, N>& texts) {
    std::array<TableStep, N> steps{};
    for (std::size_t i = 0; i < N; ++i)
        steps[i] = TableStep{texts[i], decimalValue(texts[i])};
    return steps;
}

// top is size - 1, computed in 64 bits. Clamping in std::int64_t keeps a negative index negative
// instead of wrapping it to a huge size_t, so it reads entry 0. Example for QTable: -5 gives 0 and
// 1000 gives 100. The table must not be empty, because clamp needs 0 <= top.
template <typename Table>
std::size_t clampedIndex(const Table& table, std::int64_t index) {
    const auto top = static_cast<std::int64_t>(table.size()) - 1;
    return static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, top));
}

}  // namespace

// constinit makes the build fail unless these are constant-initialized. Static initializers in
// other files can therefore read them without depending on initialization order.
constinit const std::array<TableStep, kFreqSteps> FreqTable = withValues(kFreqTexts);
constinit const std::array<TableStep, kQSteps> QTable = withValues(kQTexts);

// The raw ratio value is the index: 0 shows "1.0" and 40 shows "100". If an entry is removed here
// or in any table below without lowering its step constant, the missing trailing entries become
// empty views rather than a compile error.
const std::array<std::string_view, kRatioSteps> RatioTable = {
    "1.0", "1.2", "1.4",  "1.6",  "1.8",  "2.0", "2.4", "2.8", "3.2", "3.6", "4.0",
    "4.4", "4.8", "5.2",  "5.6",  "6.0",  "6.4", "6.8", "7.2", "7.6", "8.0", "8.4",
    "9.0", "9.6", "10.2", "10.8", "11.4", "12",  "13",  "14",  "15",  "16",  "17",
    "18",  "19",  "20",   "22",   "24",   "26",  "30",  "100"};

// These are shown as given; no number is read from them.
const std::array<std::string_view, kReleaseSteps> ReleaseTable = {
    "Atk x 2", "Atk x 4", "Atk x 6", "Atk x 8", "Atk x 12", "Atk x 16", "Atk x 24", "Atk x 32"};

const std::array<std::string_view, kAttackSteps> AttackTable = {
    "0.5", "0.7", "1.0", "1.4", "2.0", "2.8", "4.0", "5.7", "8.0", "11",
    "16",  "23",  "32",  "45",  "64",  "90",  "100", "120", "150", "400"};

// In each item list the raw value is the item index, so the order is fixed: 0 bypass, 1 PEQ, 2
// LSEQ, 3 HSEQ. The three band-type lists differ only in how the bypass item is spelled.
const std::array<std::string_view, 4> kBandTypeItems = {"BYPSS", "PEQ", "LSEQ", "HSEQ"};
const std::array<std::string_view, 4> kMusicBand12TypeItems = {"Bypass", "PEQ", "LSEQ", "HSEQ"};
const std::array<std::string_view, 4> kDynamicEqBandTypeItems = {"BYpass", "PEQ", "LSEQ", "HSEQ"};
const std::array<std::string_view, 3> kDynamicTypeItems = {"Off", "Below", "Above"};
// Index 0 is bypass, and each following position is the raw value of that filter type, so the
// entries must not be re-sorted.
const std::array<std::string_view, 13> kFilterTypeItems = {
    "Bypass",      "6dB 1st ",         "12dB Besse",     "12dB Butterworth", "12dB Link-Riley",
    "18dB Bessel", "18dB Butterworth", "24dB Bessel",    "24dB Butterworth", "24dB Link-Riley",
    "36dB Bessel", "36dB Butterworth", "36dB Link-Riley"};
const std::array<std::string_view, 3> kMusicInputSourceItems = {"Auto", "IN1", "OPTI"};
const std::array<std::string_view, 3> kMusicInputLevelItems = {"0dB", "3dB", "6dB"};

// The result is a reference into FreqTable and stays valid after the call.
const TableStep& freqStep(std::int64_t index) {
    return FreqTable[clampedIndex(FreqTable, index)];
}
const TableStep& qStep(std::int64_t index) {
    return QTable[clampedIndex(QTable, index)];
}
std::string_view ratioText(std::int64_t index) {
    return RatioTable[clampedIndex(RatioTable, index)];
}
std::string_view releaseText(std::int64_t index) {
    return ReleaseTable[clampedIndex(ReleaseTable, index)];
}
std::string_view attackText(std::int64_t index) {
    return AttackTable[clampedIndex(AttackTable, index)];
}

}  // namespace cantovox
