// Value tables, codecs, typed-number parsing and the three number conversions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "model/catalogue.h"
#include "model/value_codec.h"
#include "model/value_tables.h"

namespace cantovox {
namespace {

// Extremes of the raw int32 range, used to check that conversions saturate instead of wrapping and
// that stepping a value already at an extreme still clamps into the codec's range.
constexpr std::int32_t kMaxRaw = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinRaw = std::numeric_limits<std::int32_t>::min();

// Addresses used below.
constexpr int kMusicBand1Type = 0x000A;    // music band 1: type 10, freq 11, gain 12, Q 13/14
// Cell a band's Q is read from when the band type at kMusicBand1Type is 1 or 0; the clamp cases
// below let it reach index 100.
constexpr int kMusicBand1Q = 0x000D;       // peaking Q
// Cell the Q is read from when the band type is 2; with type 2 or 3, user edits of Q are held at
// index 24 or below.
constexpr int kMusicBand1ShelfQ = 0x000E;  // shelf Q
constexpr int kDeqBand1Type = 0x0102;      // dynamic EQ band 1: type 2, Q 5/6
constexpr int kDeqBand1Q = 0x0105;
constexpr int kHintBand1Type = 0x0F01;  // hint EQ band 1: type 1, Q 4/5
constexpr int kHintBand1ShelfQ = 0x0F05;

// Test-only choice of page; Subwoofer and SubwooferDisco both land on page::Output and differ only
// in the output base they select.
enum class Page { Music, DynamicEq, Output, Subwoofer, SubwooferDisco };

// Builds a default ModelContext and sets only CurrentPage, plus Selection.OutputBase for the
// output pages; every other field keeps its default, so PageImage and ParamStore start unset.
ModelContext contextOn(Page p) {
    ModelContext ctx;
    switch (p) {
        case Page::Music:
            ctx.CurrentPage = page::Music;
            break;
        case Page::DynamicEq:
            ctx.CurrentPage = page::DynamicEq;
            break;
        case Page::Output:
            ctx.CurrentPage = page::Output;
            ctx.Selection.OutputBase = grp::Main;
            break;
        case Page::Subwoofer:
        case Page::SubwooferDisco:
            ctx.CurrentPage = page::Output;
            // Codec 9 depends on this: with base 12 or 13, raw 60 at 0x0600 or 0x0601 shows 120%,
            // while base grp::Main or address 0x0602 shows 60%.
            ctx.Selection.OutputBase = p == Page::Subwoofer ? 12 : 13;
            break;
    }
    return ctx;
}

// --- Tables -------------------------------------------------------------------------------

TEST(ValueTables, FreqTableSpotChecksAndIrregularSteps) {
    // Pairs a table index with the exact text expected at that index.
    struct Case {
        int index;
        const char* text;
    };
    // Indices sit where the step size changes. For example 79, 80, 81 give 90.1, 91.9, 94.0, which
    // are uneven gaps, and 203 to 204 switches from one decimal ("981.0") to whole numbers
    // ("1000").
    const Case cases[] = {
        {0, "19.7"},   {8, "23.0"},    {79, "90.1"},   {80, "91.9"},   {81, "94.0"},
        {82, "95.0"},  {84, "99.0"},   {85, "101.0"},  {203, "981.0"}, {204, "1000"},
        {205, "1020"}, {324, "10100"}, {360, "20200"}, {361, "20600"},
    };
    // 362 entries means valid indices run from 0 to 361; 361 is the top raw value that frequency
    // clamps and lookups return elsewhere in this file.
    ASSERT_EQ(FreqTable.size(), 362u);
    for (const auto& c : cases)
        EXPECT_EQ(FreqTable[c.index].text, c.text) << c.index;
    EXPECT_EQ(FreqTable[kFreq20200].text, "20200");
}

TEST(ValueTables, QTableSpotChecks) {
    // 101 entries, so Q indices run from 0 to 100; parsing can return 101, which clamping then
    // brings back to 100.
    ASSERT_EQ(QTable.size(), 101u);
    EXPECT_EQ(QTable[0].text, "0.40");
    EXPECT_EQ(QTable[16].text, "1.00");
    EXPECT_EQ(QTable[21].text, "1.30");
    EXPECT_EQ(QTable[24].text, "1.60");
    EXPECT_EQ(QTable[56].text, "10.10");
    EXPECT_EQ(QTable[100].text, "128.00");
}

// Values are the strings read as single-precision numbers, strictly rising (the nearest-step
// searches rely on it).
TEST(ValueTables, NumericValuesAreTheStringsAndRise) {
    // A generic lambda, so the same check runs on both tables; it needs only .text and .value on
    // each entry.
    auto check = [](const auto& table, const char* name) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string text(table[i].text);
            // strtof yields a float, so exact equality holds only if each stored value is the
            // single-precision reading of its own text.
            EXPECT_EQ(table[i].value, std::strtof(text.c_str(), nullptr)) << name << " " << i;
            if (i > 0) {
                // Strictly rising order is what the nearest-step and first-step-at-or-above
                // searches in ParseValueText depend on; a repeated or out-of-order entry fails
                // here.
                EXPECT_LT(table[i - 1].value, table[i].value) << name << " " << i;
            }
        }
    };
    check(FreqTable, "FreqTable");
    check(QTable, "QTable");
}

TEST(ValueTables, DynamicsTablesAndClampedLookups) {
    // These tables hold bare strings indexed by raw value. Ratio text drops its decimal from index
    // 27 ("11.4" then "12").
    EXPECT_EQ(RatioTable[0], "1.0");
    EXPECT_EQ(RatioTable[26], "11.4");
    EXPECT_EQ(RatioTable[27], "12");
    EXPECT_EQ(RatioTable[40], "100");
    EXPECT_EQ(ReleaseTable[0], "Atk x 2");
    EXPECT_EQ(ReleaseTable[7], "Atk x 32");
    EXPECT_EQ(AttackTable[0], "0.5");
    EXPECT_EQ(AttackTable[9], "11");
    EXPECT_EQ(AttackTable[19], "400");

    // The lookup helpers clamp any index into their table. -1 gives the first entry and the int64
    // extremes give the last or first, so these helpers accept values beyond the int32 range.
    EXPECT_EQ(freqStep(-1).text, "19.7");
    EXPECT_EQ(freqStep(std::numeric_limits<std::int64_t>::max()).text, "20600");
    EXPECT_EQ(qStep(std::numeric_limits<std::int64_t>::min()).text, "0.40");
    EXPECT_EQ(qStep(101).text, "128.00");
    EXPECT_EQ(ratioText(41), "100");
    EXPECT_EQ(releaseText(-3), "Atk x 2");
    EXPECT_EQ(attackText(1000), "400");
}

// itemTextsAt maps a cell address to the item list of the list box at that cell, or to an empty
// list where no box exists.
TEST(ValueTables, ItemListsByAddress) {
    struct Case {
        int address;
        ItemTexts expected;
    };
    // A default ItemTexts is the "no list" expectation; it is compared by data() and size() like
    // the real lists.
    const ItemTexts none;
    // Music band type cells repeat every 5 slots from 0x000A. Band 11 is 10 + 5 * 10 = 60 (0x3C),
    // band 12 is 65 (0x41) and band 15 is 80 (0x50). The next slot, 85 (0x55), already has no
    // list.
    const Case cases[] = {
        {kMusicBand1Type, kBandTypeItems},
        {0x003C, kBandTypeItems},         // music band 11
        {0x0041, kMusicBand12TypeItems},  // music band 12 ("Bypass")
        {0x0046, kBandTypeItems},         // music band 13
        {0x0050, kBandTypeItems},         // music band 15
        {0x0055, none},                   // slot 85 would be band 16: none
        {0x0004, kFilterTypeItems},       // music high-pass
        {0x0006, kFilterTypeItems},       // music low-pass
        {0x0005, none},                   // music high-pass frequency
        {0x0057, kMusicInputLevelItems},
        {0x0058, kMusicInputSourceItems},
        {0x0101, kDynamicTypeItems},
        {0x0115, kDynamicTypeItems},  // band 3
        {kDeqBand1Type, kDynamicEqBandTypeItems},
        {0x0116, kDynamicEqBandTypeItems},
        {0x0103, none},
        {0x0209, kFilterTypeItems},  // microphone
        {0x020F, kBandTypeItems},
        {0x036E, kBandTypeItems},    // microphone 2, band 20
        {0x0506, kFilterTypeItems},  // reverb high-pass
        {0x050B, kBandTypeItems},    // reverb band 1
        {0x0614, kFilterTypeItems},  // output low-pass
        {0x0617, kBandTypeItems},
        {0x0E0E, kBandTypeItems},  // echo B
        {kHintBand1Type, kBandTypeItems},
        {0x0F00, none},  // hint EQ pass
        {0x1E02, none},
        {0xFFFF, none},
        {-1, none},
    };
    for (const auto& c : cases) {
        const ItemTexts got = itemTextsAt(c.address);
        // Comparing data() checks that the very same list object is returned; a different list
        // holding equal strings would still fail.
        EXPECT_EQ(got.data(), c.expected.data()) << std::hex << c.address;
        EXPECT_EQ(got.size(), c.expected.size()) << std::hex << c.address;
    }
    EXPECT_EQ(kMusicBand12TypeItems[0], "Bypass");
    EXPECT_EQ(kBandTypeItems[0], "BYPSS");
    EXPECT_EQ(kDynamicEqBandTypeItems[0], "BYpass");
    // Thirteen entries, so a filter-type raw value can index 0 to 12.
    ASSERT_EQ(kFilterTypeItems.size(), 13u);
    EXPECT_EQ(kFilterTypeItems[1], "6dB 1st ");  // the trailing blank is the box's text
    EXPECT_EQ(kFilterTypeItems[2], "12dB Besse");
    EXPECT_EQ(kFilterTypeItems[12], "36dB Link-Riley");
}

// --- FormatValue --------------------------------------------------------------------------

struct FormatCase {
    // Page sets the context, codec picks the conversion, raw is the stored integer and address is
    // the cell, which matters only to codecs that read the address.
    Page page;
    int codec;
    std::int32_t raw;
    int address;
    const char* text;
};

// Each case runs FormatValue on a fresh context for its page. Out-of-range raws show the nearest
// end of the codec's range; for example codec 7 shows 64 and 65 alike, so 64 is its top.
TEST(FormatValue, CodecTable) {
    const FormatCase cases[] = {
        // Codec 0 and numbers outside 0 to 26 show nothing.
        {Page::Music, 0, 5, 0, ""},
        {Page::Music, 27, 5, 0, ""},
        {Page::Music, -1, 5, 0, ""},
        // 1: the item of the box at the address, clamped into the list.
        {Page::Music, 1, 0, kMusicBand1Type, "BYPSS"},
        {Page::Music, 1, 0, 0x0041, "Bypass"},
        {Page::Music, 1, 9, kMusicBand1Type, "HSEQ"},
        {Page::DynamicEq, 1, 0, kDeqBand1Type, "BYpass"},
        {Page::DynamicEq, 1, 2, 0x0101, "Above"},
        {Page::DynamicEq, 1, 3, 0x0101, "Above"},
        {Page::Music, 1, 2, 0x1E00, "LSEQ"},
        // 2, 6, 7: frequency.
        {Page::Music, 2, 0, 0x000B, "19.7Hz"},
        {Page::Music, 2, 204, 0x000B, "1000Hz"},
        {Page::Music, 2, 361, 0x000B, "20600Hz"},
        {Page::Music, 2, 5000, 0x000B, "20600Hz"},
        {Page::Music, 2, kMaxRaw, 0x000B, "20600Hz"},
        {Page::Music, 2, -1, 0x000B, "19.7Hz"},
        {Page::Music, 2, kMinRaw, 0x000B, "19.7Hz"},
        {Page::Music, 6, 360, 0x0007, "20200Hz"},
        {Page::Music, 7, 64, 0, "67.5Hz"},
        {Page::Music, 7, 65, 0, "67.5Hz"},
        // 3: gain, 0.2 dB steps from -24 dB; at least -12 dB on the dynamic EQ page.
        {Page::Music, 3, 0, 0x000C, "-24.0dB"},
        {Page::Music, 3, 1, 0x000C, "-23.8dB"},
        {Page::Music, 3, 119, 0x000C, "-0.2dB"},
        {Page::Music, 3, 120, 0x000C, "0.0dB"},
        {Page::Music, 3, 132, 0x000C, "2.4dB"},
        {Page::Music, 3, 180, 0x000C, "12.0dB"},
        {Page::Music, 3, 181, 0x000C, "12.0dB"},
        {Page::Music, 3, -7, 0x000C, "-24.0dB"},
        {Page::Music, 3, 10, 0x0104, "-22.0dB"},  // the page decides, not the address
        {Page::DynamicEq, 3, 10, 0x0104, "-12.0dB"},
        {Page::DynamicEq, 3, 61, 0x0104, "-11.8dB"},
        {Page::DynamicEq, 3, 999, 0x0104, "12.0dB"},
        // 4, 19: Q. Display shows any stored index up to 100; the shelf limit is an edit limit.
        {Page::Music, 4, 16, kMusicBand1Q, "1.00"},
        {Page::Music, 4, 100, kMusicBand1Q, "128.00"},
        {Page::Music, 4, 101, kMusicBand1Q, "128.00"},
        {Page::Music, 4, -2, kMusicBand1Q, "0.40"},
        {Page::Music, 19, 23, 0, "1.50"},
        {Page::Music, 19, 24, 0, "1.50"},
        // 5: music input gains.
        {Page::Music, 5, 0, 0x0002, "-10.0dB"},
        {Page::Music, 5, 21, 0x0002, "0.5dB"},
        {Page::Music, 5, 19, 0x0002, "-0.5dB"},
        {Page::Music, 5, 40, 0x0002, "10.0dB"},
        {Page::Music, 5, 41, 0x0002, "10.0dB"},
        // 8 to 12.
        {Page::Music, 8, 0, 0, "0%"},
        {Page::Music, 8, 150, 0, "100%"},
        {Page::Output, 9, 60, 0x0600, "60%"},
        {Page::Subwoofer, 9, 60, 0x0600, "120%"},
        {Page::SubwooferDisco, 9, 60, 0x0601, "120%"},
        {Page::Subwoofer, 9, 60, 0x0602, "60%"},
        {Page::Subwoofer, 9, 250, 0x0600, "400%"},
        {Page::Music, 10, 0, 0, "-50%"},
        {Page::Music, 10, 100, 0, "50%"},
        {Page::Music, 11, 250, 0, "500ms"},
        {Page::Music, 11, 251, 0, "500ms"},
        {Page::Music, 12, 1, 0, "63ms"},  // 62.5: half away from zero
        {Page::Music, 12, 3, 0, "188ms"},
        {Page::Music, 12, 80, 0, "5000ms"},
        // 13: "Off" below the frequency steps.
        {Page::Music, 13, 0, 0, "Off"},
        {Page::Music, 13, 1, 0, "19.7Hz"},
        {Page::Music, 13, 205, 0, "1000Hz"},
        {Page::Music, 13, 300, 0, "1000Hz"},
        {Page::Music, 13, -4, 0, "Off"},
        // 14 to 18.
        {Page::Music, 14, 0, 0, "-20dBu"},
        {Page::Music, 14, 34, 0, "14dBu"},
        {Page::Music, 15, 0, 0, "1.0"},
        {Page::Music, 15, 27, 0, "12"},
        {Page::Music, 15, 99, 0, "100"},
        {Page::Music, 16, 7, 0, "Atk x 32"},
        {Page::Music, 16, 8, 0, "Atk x 32"},
        {Page::Music, 17, 0, 0, "0.5ms"},
        {Page::Music, 17, 19, 0, "400ms"},
        {Page::Music, 18, 0, 0, "0.0ms"},
        {Page::Music, 18, 5, 0, "0.5ms"},
        {Page::Music, 18, 500, 0, "50.0ms"},
        {Page::Music, 18, 501, 0, "50.0ms"},
        // 20 to 26.
        {Page::Music, 20, 0, 0, "-60dBu"},
        {Page::Music, 20, 60, 0, "0dBu"},
        {Page::Music, 21, 0, 0, "-7"},
        {Page::Music, 21, 7, 0, "0"},
        {Page::Music, 21, 14, 0, "7"},
        {Page::Music, 22, 0, 0, "-10dB"},
        {Page::Music, 22, 1, 0, "-10dB"},  // -9.5 rounds away from zero
        {Page::Music, 22, 19, 0, "-1dB"},  // -0.5
        {Page::Music, 22, 20, 0, "0dB"},
        {Page::Music, 22, 21, 0, "1dB"},  // 0.5
        {Page::Music, 22, 40, 0, "10dB"},
        {Page::Music, 23, 4, 0, "4"},
        {Page::Music, 23, 5, 0, "4"},
        {Page::Music, 24, 0, 0, "-90dB"},
        {Page::Music, 24, 60, 0, "-30dB"},
        {Page::Music, 25, 0, 0, "-34dB"},
        {Page::Music, 25, 34, 0, "0dB"},
        {Page::Music, 26, 0, 0, "-100ms"},
        {Page::Music, 26, 250, 0, "150ms"},
    };
    // contextOn is called per case so no case sees state left by another.
    for (const auto& c : cases) {
        const ModelContext ctx = contextOn(c.page);
        EXPECT_EQ(FormatValue(ctx, c.codec, c.raw, c.address), c.text)
            << "codec " << c.codec << " raw " << c.raw;
    }
}

// Any raw value shows the text of the nearest end of its codec's range.
TEST(FormatValue, OutOfRangeValuesShowTheEndOfTheRange) {
    // Three pages cover the default gain floor, the dynamic EQ gain floor and the output base that
    // codec 9 reads.
    for (const Page p : {Page::Music, Page::DynamicEq, Page::Subwoofer}) {
        const ModelContext ctx = contextOn(p);
        for (int codec = 1; codec < kCodecCount; ++codec) {
            // codecMaximum gives the top raw value of the codec; the bottom is taken to be 0
            // throughout this test.
            const std::int32_t top = codecMaximum(codec);
            // A positive top means each codec from 1 upward has a range to test; codec 0 is
            // excluded by starting the loop at 1.
            ASSERT_GT(top, 0) << codec;
            // The addresses mix cells with and without item lists and band types, plus 0xFFFF, so
            // list codecs and address-driven codecs are both exercised.
            for (const int address : {0x0000, 0x000D, 0x0101, 0x0600, 0xFFFF}) {
                const std::string bottomText = FormatValue(ctx, codec, 0, address);
                const std::string topText = FormatValue(ctx, codec, top, address);
                // A non-empty top text shows that the codec really formats something, so the
                // equal-text checks below cannot pass on two empty strings.
                EXPECT_FALSE(topText.empty()) << codec;
                for (const std::int32_t below : {-1, -1000, kMinRaw}) {
                    EXPECT_EQ(FormatValue(ctx, codec, below, address), bottomText) << codec;
                }
                for (const std::int32_t above : {top + 1, 100000, kMaxRaw}) {
                    EXPECT_EQ(FormatValue(ctx, codec, above, address), topText) << codec;
                }
            }
        }
    }
}

// The decimal codecs against exact integer arithmetic over their whole range: tenths (or
// halves) are computed as integers and rounded half away from zero by hand.
TEST(FormatValue, DecimalCodecsMatchIntegerArithmetic) {
    const ModelContext ctx = contextOn(Page::Music);
    // Builds the sign separately so negative tenths print correctly. For t = -5: a = 5, giving "-"
    // + "0" + "." + "5" = "-0.5".
    auto tenths = [](int t) {  // t tenths with one decimal
        const int a = t < 0 ? -t : t;
        return std::string(t < 0 ? "-" : "") + std::to_string(a / 10) + "." +
               std::to_string(a % 10);
    };
    for (int x = 0; x <= 180; ++x) {
        // Gain is 0.2 dB per raw step from -24 dB, so x tenths are 2x - 240. For x = 1 that is
        // -238, shown as "-23.8dB".
        EXPECT_EQ(FormatValue(ctx, 3, x, 0x000C), tenths(2 * x - 240) + "dB") << x;
    }
    for (int x = 0; x <= 40; ++x) {
        // Music input gain is 0.5 dB per step from -10 dB, so 5x - 100 tenths. For x = 21 that is
        // 5, shown as "0.5dB".
        EXPECT_EQ(FormatValue(ctx, 5, x, 0x0002), tenths(5 * x - 100) + "dB") << x;
        const int halves = x - 20;  // (x / 2 - 10) in halves
        const int a = halves < 0 ? -halves : halves;
        // (a + 1) / 2 in integers rounds a half-count away from zero. For x = 19: halves = -1, a =
        // 1, whole = 1, giving "-1". For x = 1: a = 19, whole = 10, giving "-10".
        const int whole = (a + 1) / 2;  // half away from zero
        // The sign is dropped when whole is 0, so x = 20 prints "0" and never "-0".
        const std::string expected = (halves < 0 && whole != 0 ? "-" : "") + std::to_string(whole);
        EXPECT_EQ(FormatValue(ctx, 22, x, 0), expected + "dB") << x;
    }
    for (int x = 0; x <= 500; ++x) {
        EXPECT_EQ(FormatValue(ctx, 18, x, 0), tenths(x) + "ms") << x;
    }
    for (int x = 0; x <= 80; ++x) {
        // Codec 12 is 62.5 ms per step. 625x is tenths of a millisecond, and adding 5 before
        // dividing by 10 rounds halves upward. For x = 3: 1875 + 5 = 1880, /10 gives 188.
        EXPECT_EQ(FormatValue(ctx, 12, x, 0), std::to_string((625 * x + 5) / 10) + "ms") << x;
    }
}

// --- ClampRaw -----------------------------------------------------------------------------

struct ClampCase {
    // what labels the case in failure output; step is one of kStepUp, kStepDown, kStepSet or an
    // unknown code; source tells user edits from values read back from the store.
    const char* what;
    Page page;
    int codec;
    std::int32_t raw;
    int step;
    ClampSource source;
    int address;
    int bandType;  // written to PageImage at the band's type cell (music band 1, DEQ band 1)
    std::int32_t expected;
};

TEST(ClampRaw, StepsAndLimits) {
    constexpr auto U = ClampSource::UserEdit;
    constexpr auto S = ClampSource::FromStore;
    // Only user edits move by a step; FromStore cases ignore the step code, and an unknown code
    // leaves the value unchanged. The list-box cases show the band-type list clamps at index 3.
    // The page, not the address, decides the dynamic EQ gain floor of 60, which is -12 dB.
    const ClampCase cases[] = {
        {"freq step up", Page::Music, 2, 100, kStepUp, U, 0x000B, 1, 101},
        {"freq step down", Page::Music, 2, 100, kStepDown, U, 0x000B, 1, 99},
        {"freq top stays", Page::Music, 2, 361, kStepUp, U, 0x000B, 1, 361},
        {"freq bottom stays", Page::Music, 2, 0, kStepDown, U, 0x000B, 1, 0},
        {"freq above", Page::Music, 2, 5000, kStepSet, U, 0x000B, 1, 361},
        {"freq below", Page::Music, 2, -3, kStepSet, U, 0x000B, 1, 0},
        {"freq store above", Page::Music, 2, 5000, kStepSet, S, 0x000B, 1, 361},
        {"store ignores steps", Page::Music, 2, 100, kStepUp, S, 0x000B, 1, 100},
        {"unknown step code", Page::Music, 2, 100, 7, U, 0x000B, 1, 100},
        {"int max stepped up", Page::Music, 2, kMaxRaw, kStepUp, U, 0x000B, 1, 361},
        {"int min stepped down", Page::Music, 2, kMinRaw, kStepDown, U, 0x000B, 1, 0},
        {"gain typed -30", Page::Music, 3, -30, kStepSet, U, 0x000C, 1, 0},
        {"gain above", Page::Music, 3, 181, kStepSet, U, 0x000C, 1, 180},
        {"gain step", Page::Music, 3, 120, kStepUp, U, 0x000C, 1, 121},
        {"gain low keeps 10", Page::Music, 3, 10, kStepSet, S, 0x000C, 1, 10},
        {"deq gain minimum", Page::DynamicEq, 3, 10, kStepSet, U, 0x0104, 1, 60},
        {"deq gain down at 60", Page::DynamicEq, 3, 60, kStepDown, U, 0x0104, 1, 60},
        {"deq gain down at 61", Page::DynamicEq, 3, 61, kStepDown, U, 0x0104, 1, 60},
        {"deq gain above", Page::DynamicEq, 3, 200, kStepSet, U, 0x0104, 1, 180},
        {"deq gain from store", Page::DynamicEq, 3, 10, kStepSet, S, 0x0104, 1, 60},
        {"deq page limits any gain", Page::DynamicEq, 3, 10, kStepSet, U, 0x000C, 1, 60},
        {"q peaking steps past 24", Page::Music, 4, 24, kStepUp, U, kMusicBand1Q, 1, 25},
        {"q bypass band", Page::Music, 4, 90, kStepSet, U, kMusicBand1Q, 0, 90},
        {"q low shelf stays at 24", Page::Music, 4, 24, kStepUp, U, kMusicBand1Q, 2, 24},
        {"q high shelf typed 50", Page::Music, 4, 50, kStepSet, U, kMusicBand1ShelfQ, 3, 24},
        {"q shelf step up to 24", Page::Music, 4, 23, kStepUp, U, kMusicBand1Q, 2, 24},
        {"q typed above table", Page::Music, 4, 101, kStepSet, U, kMusicBand1Q, 1, 100},
        {"q deq shelf", Page::DynamicEq, 4, 40, kStepSet, U, kDeqBand1Q, 2, 24},
        {"q deq peaking", Page::DynamicEq, 4, 40, kStepSet, U, kDeqBand1Q, 1, 40},
        {"music gain top", Page::Music, 5, 40, kStepUp, U, 0x0002, 1, 40},
        {"music gain bottom", Page::Music, 5, 0, kStepDown, U, 0x0002, 1, 0},
        {"music gain store", Page::Music, 5, 77, kStepSet, S, 0x0002, 1, 40},
        {"list box", Page::Music, 1, 7, kStepSet, U, kMusicBand1Type, 1, 3},
        {"list box ignores steps", Page::Music, 1, 2, kStepUp, U, kMusicBand1Type, 1, 2},
        {"list box negative", Page::Music, 1, -1, kStepSet, S, kMusicBand1Type, 1, 0},
        {"pane", Page::Music, 11, 300, kStepSet, U, 0, 1, 250},
        {"pane ignores steps", Page::Music, 11, 10, kStepUp, U, 0, 1, 10},
        {"pane negative", Page::Music, 26, -5, kStepSet, S, 0, 1, 0},
        {"codec 0 no range", Page::Music, 0, 12345, kStepUp, U, 0, 1, 12345},
        {"unknown codec", Page::Music, 40, -9, kStepSet, U, 0, 1, -9},
    };
    for (const auto& c : cases) {
        ModelContext ctx = contextOn(c.page);
        // The same band type goes to both type cells, so one case list serves the music page and
        // the dynamic EQ page alike.
        ctx.PageImage.set(kMusicBand1Type, c.bandType);
        ctx.PageImage.set(kDeqBand1Type, c.bandType);
        EXPECT_EQ(ClampRaw(ctx, c.codec, c.raw, c.step, c.source, c.address), c.expected) << c.what;
    }
}

// On a refresh the Q shown is the stored cell that the band type selects, limited to 100 in
// place; the value handed in does not matter and the shelf limit does not apply.
TEST(ClampRaw, QFromStoreReadsAndRepairsTheResolvedCell) {
    // Band type 1 selects the peaking Q cell, and that cell holds 250, above the table.
    ModelContext ctx = contextOn(Page::Music);
    ctx.PageImage.set(kMusicBand1Type, 1);
    ctx.PageImage.set(kMusicBand1Q, 250);
    ctx.PageImage.set(kMusicBand1ShelfQ, 40);
    ctx.ParamStore.set(kMusicBand1Q, 250);

    // The raw 7 and the shelf address passed in are ignored. The peaking cell is read instead,
    // limited to 100 and written back into PageImage.
    CodecResult r = ApplyCodec(ctx, 4, 7, kStepSet, ClampSource::FromStore, kMusicBand1ShelfQ);
    EXPECT_EQ(r.raw, 100);
    EXPECT_EQ(r.text, "128.00");
    EXPECT_EQ(ctx.PageImage.at(kMusicBand1Q), 100);
    // ParamStore keeps 250; only PageImage is written by the clamp.
    EXPECT_EQ(ctx.ParamStore.at(kMusicBand1Q), 250);  // the store is the caller's to write

    // Type 2 now selects the shelf cell holding 40. That cell is read without the shelf edit limit
    // of 24, so QTable[40] "4.00" is shown.
    ctx.PageImage.set(kMusicBand1Type, 2);
    r = ApplyCodec(ctx, 4, 7, kStepSet, ClampSource::FromStore, kMusicBand1Q);
    EXPECT_EQ(r.raw, 40);
    EXPECT_EQ(r.text, "4.00");
    EXPECT_EQ(ctx.PageImage.at(kMusicBand1ShelfQ), 40);

    // Hint EQ: band 1's cells start at slot 1.
    ctx.PageImage.set(kHintBand1Type, 3);
    // Hint band 1 type sits at slot 1, so its shelf Q is slot 5 (0x0F05); type 3 selects that
    // shelf cell, and its oversized value is limited to 100 in place.
    ctx.PageImage.set(kHintBand1ShelfQ, 0x7FFF);
    EXPECT_EQ(ClampRaw(ctx, 4, 0, kStepSet, ClampSource::FromStore, kHintBand1ShelfQ), 100);
    EXPECT_EQ(ctx.PageImage.at(kHintBand1ShelfQ), 100);

    // An address outside the images reads 0 and writes nothing.
    EXPECT_EQ(ClampRaw(ctx, 4, 50, kStepSet, ClampSource::FromStore, 0x2080), 0);
}

TEST(ApplyCodec, ShelfQStepAndDynamicEqGainAsShown) {
    // ApplyCodec clamps and then formats, returning both the raw value and its text.
    ModelContext ctx = contextOn(Page::Music);
    ctx.PageImage.set(kMusicBand1Type, 2);
    // Shelf type 2 holds Q at 24 even on a step up, so QTable[24] "1.60" is shown. The peaking
    // type below moves to 25, "1.70".
    EXPECT_EQ(ApplyCodec(ctx, 4, 24, kStepUp, ClampSource::UserEdit, kMusicBand1Q).text, "1.60");
    ctx.PageImage.set(kMusicBand1Type, 1);
    EXPECT_EQ(ApplyCodec(ctx, 4, 24, kStepUp, ClampSource::UserEdit, kMusicBand1Q).text, "1.70");

    ModelContext deq = contextOn(Page::DynamicEq);
    // Even a stored value is lifted to the dynamic EQ floor: 10 becomes 60, and (120 - 240) tenths
    // is "-12.0dB".
    const CodecResult r = ApplyCodec(deq, 3, 10, kStepSet, ClampSource::FromStore, 0x0104);
    EXPECT_EQ(r.raw, 60);
    EXPECT_EQ(r.text, "-12.0dB");
}

// --- Typed numbers ------------------------------------------------------------------------

TEST(ParseValueText, Examples) {
    // ParseValueText turns a typed number into a raw value without clamping, except frequency and
    // Q, which map onto their tables.
    struct Case {
        int codec;
        double number;
        std::int32_t raw;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Worked examples. Frequency 1010 lies halfway between 1000 (204) and 1020 (205), so it takes
    // the lower step. Gain (2.5 + 24) * 5 = 132.5 becomes 132 by half to even, while 137.5 becomes
    // 138. Gain -30 gives (-6) * 5 = -30, left for ClampRaw to raise. Q above 128 gives 101, one
    // past the table. Music gain (0.25 + 10) * 2 = 20.5 becomes 20.
    const Case cases[] = {
        // Frequency: the nearest step, a tie to the lower.
        {2, 1000, 204},
        {2, 1010, 204},
        {2, 1011, 205},
        {2, 1, 0},
        {2, -5, 0},
        {2, 19.7, 0},
        {2, 19.9, 0},  // halfway between "19.7" and "20.1"
        {2, 19.91, 1},
        {2, 20.7, 2},    // halfway, float rounding puts it a hair above
        {2, 33.45, 27},  // likewise
        {2, 92.95, 80},  // halfway between "91.9" and "94.0"
        {2, 93.0, 81},
        {2, 20200, 360},
        {2, 20300, 360},  // nearer to 20200 than to 20600
        {2, 20400, 360},
        {2, 20401, 361},
        {2, 20600, 361},
        {2, 1e6, 361},
        {2, 1e300, 361},
        {2, -inf, 0},
        {2, inf, 361},
        // Gain: round half to even of (v + 24) * 5.
        {3, 2.5, 132},
        {3, 3.5, 138},
        {3, 0, 120},
        {3, 12, 180},
        {3, -24, 0},
        {3, -30, -30},
        {3, 1e12, kMaxRaw},
        {3, -1e12, kMinRaw},
        // Q: the first step at or above the number.
        {4, 1.3, 21},
        {4, 1.31, 22},
        {4, 0, 0},
        {4, 0.41, 1},
        {4, 128, 100},
        {4, 128.5, 101},
        {4, 1e300, 101},
        // Music gains: round half to even of (v + 10) * 2.
        {5, 0, 20},
        {5, 0.25, 20},
        {5, 0.75, 22},
        {5, -10, 0},
        // Other codecs: the number itself, truncated.
        {0, 12.9, 12},
        {1, 2.7, 2},
        {8, -3.9, -3},
        {99, 5e10, kMaxRaw},
        {2, nan, 0},
        {3, nan, 0},
        {4, nan, 0},
        {11, nan, 0},
    };
    for (const auto& c : cases) {
        // The number is printed on failure since a NaN or a tie case is otherwise hard to tell
        // apart.
        EXPECT_EQ(ParseValueText(c.codec, c.number), c.raw)
            << "codec " << c.codec << " number " << c.number;
    }
}

// Every table string typed back gives its own step.
TEST(ParseValueText, TableStringsRoundTrip) {
    // strtod reads each frequency text as a double, unlike the float values in the table, and must
    // still land on its own step, so the step search tolerates the float and double difference.
    for (int i = 0; i < kFreqSteps; ++i) {
        const std::string text(FreqTable[i].text);
        EXPECT_EQ(ParseValueText(2, std::strtod(text.c_str(), nullptr)), i) << text;
    }
    // For Q a table string is exactly at its step, so "first step at or above" returns that very
    // index.
    for (int i = 0; i < kQSteps; ++i) {
        const std::string text(QTable[i].text);
        EXPECT_EQ(ParseValueText(4, std::strtod(text.c_str(), nullptr)), i) << text;
    }
}

// Halfway between two steps goes to the lower one, a little above it to the upper one.
TEST(ParseValueText, FrequencyMidpointsGoToTheLowerStep) {
    // Example with i = 205: lower 1000 and upper 1020 give a middle of 1010, which is step 204.
    // The nudge is 0.2, so 1009.8 gives 204 and 1010.2 gives 205.
    for (int i = 1; i < kFreqSteps; ++i) {
        const double lower = std::strtod(std::string(FreqTable[i - 1].text).c_str(), nullptr);
        const double upper = std::strtod(std::string(FreqTable[i].text).c_str(), nullptr);
        const double middle = (lower + upper) / 2;
        const double nudge = (upper - lower) / 100;
        EXPECT_EQ(ParseValueText(2, middle), i - 1) << middle;
        EXPECT_EQ(ParseValueText(2, middle - nudge), i - 1) << middle;
        EXPECT_EQ(ParseValueText(2, middle + nudge), i) << middle;
    }
}

// Only '-', '.' and digits survive, in their original order. Separators and non-ASCII letters
// vanish, so "1,000" becomes "1000". A trailing minus is kept, and parseNumberText later rejects
// the result.
TEST(KeepNumberChars, KeepsSignPointAndDigitsInOrder) {
    EXPECT_EQ(KeepNumberChars("1.2kHz"), "1.2");
    EXPECT_EQ(KeepNumberChars("abc"), "");
    EXPECT_EQ(KeepNumberChars(""), "");
    EXPECT_EQ(KeepNumberChars("-3.5dB"), "-3.5");
    EXPECT_EQ(KeepNumberChars("1,000 Hz"), "1000");
    EXPECT_EQ(KeepNumberChars("12ms-"), "12-");
    EXPECT_EQ(KeepNumberChars("增益3.5"), "3.5");
}

// A frequency typed with "k" means thousands; other codecs keep dropping the letter.
TEST(ParseTypedNumber, KAfterAFrequencyMeansThousands) {
    // ParseTypedNumber returns no value when nothing parses. On codec 2 only, a trailing k or K,
    // with or without "Hz" and spaces, multiplies by 1000. A k between digits is simply dropped,
    // so "1k2" reads as 12.
    struct Case {
        int codec;
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {2, "1k", 1000.0},      {2, "1.2k", 1200.0},      {2, "1.2kHz", 1200.0},
        {2, "1.2 KHZ", 1200.0}, {2, " 2.5K ", 2500.0},    {2, "-1k", -1000.0},
        {2, "1000Hz", 1000.0},  {2, "1000", 1000.0},      {2, "1k2", 12.0},  // inside: dropped
        {2, "k", std::nullopt}, {2, "kHz", std::nullopt}, {2, "1.2.3k", std::nullopt},
        {3, "1k", 1.0},         {4, "1.2k", 1.2},         {5, "2k", 2.0},
        {3, "-3.5dB", -3.5},    {3, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseTypedNumber(c.codec, c.text), c.number) << "codec " << c.codec;
    }
    // "1k" is the 1000Hz step, not 19.7Hz.
    EXPECT_EQ(ParseValueText(2, *ParseTypedNumber(2, "1k")), 204);
    // 2.5 kHz is 2500, which is nearest to the "2520" step of the frequency table.
    EXPECT_EQ(FreqTable[ParseValueText(2, *ParseTypedNumber(2, "2.5kHz"))].text, "2520");
}

// parseNumberText accepts optional sign, digits with an optional point on either side, an exponent
// and surrounding spaces. It rejects hex, nan, inf, inner spaces, repeated signs and 1e999, which
// overflows a double.
TEST(ParseNumberText, AcceptsDecimalNumbersOnly) {
    struct Good {
        const char* text;
        double value;
    };
    const Good good[] = {
        {"12", 12}, {"-3.5", -3.5}, {".5", 0.5}, {"5.", 5},  {"-.5", -0.5},
        {" 7 ", 7}, {"1e3", 1000},  {"+2", 2},   {"007", 7}, {"2.5E-1", 0.25},
    };
    for (const auto& g : good) {
        const auto v = parseNumberText(g.text);
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_EQ(*v, g.value) << g.text;
    }
    for (const char* bad : {"", " ", "-", ".", "-.", "1.2.3", "--5", "5-", "1e", "1e+", "abc",
                            "1e999", "nan", "inf", "0x10", "1 2", "+-1"}) {
        EXPECT_FALSE(parseNumberText(bad).has_value()) << bad;
    }
}

// parseIntegerText accepts whole numbers with optional sign and surrounding spaces. It rejects
// decimals, trailing letters, a bare sign and 99999999999.
TEST(ParseIntegerText, HintTexts) {
    EXPECT_EQ(parseIntegerText("3"), 3);
    EXPECT_EQ(parseIntegerText(" 12 "), 12);
    EXPECT_EQ(parseIntegerText("-1"), -1);
    EXPECT_EQ(parseIntegerText("+4"), 4);
    for (const char* bad : {"", "3a", "1.5", "99999999999", "-", "+"}) {
        EXPECT_FALSE(parseIntegerText(bad).has_value()) << bad;
    }
}

// The commit path of an edit box: keep the number characters, parse, convert, clamp, show.
TEST(ValueEntry, PastedGainAndFrequencyTexts) {
    ModelContext ctx = contextOn(Page::Music);
    // The lambda mirrors an edit box commit: always kStepSet with UserEdit. A failed parse is
    // reported and then treated as 0.
    auto commit = [&](const char* text, int codec, int address) {
        const auto number = parseNumberText(KeepNumberChars(text));
        EXPECT_TRUE(number.has_value()) << text;
        return ApplyCodec(ctx, codec, ParseValueText(codec, number.value_or(0)), kStepSet,
                          ClampSource::UserEdit, address);
    };
    // 3.5 gives (27.5 * 5) = 137.5, which becomes 138 by half to even; 276 - 240 = 36 tenths, so
    // the box shows 3.6, not the typed 3.5.
    CodecResult r = commit("3.5dB", 3, 0x000C);
    EXPECT_EQ(r.raw, 138);
    EXPECT_EQ(r.text, "3.6dB");
    r = commit("2.5", 3, 0x000C);
    EXPECT_EQ(r.raw, 132);
    EXPECT_EQ(r.text, "2.4dB");
    // The raw value -30 is only raised to 0 by the clamp, so the text is the bottom of the range.
    r = commit("-30", 3, 0x000C);
    EXPECT_EQ(r.text, "-24.0dB");
    r = commit("1", 2, 0x000B);
    EXPECT_EQ(r.text, "19.7Hz");
    r = commit("99999999", 2, 0x000B);
    EXPECT_EQ(r.raw, 361);
    EXPECT_EQ(r.text, "20600Hz");
    EXPECT_FALSE(parseNumberText(KeepNumberChars("1.2.3")).has_value());
    EXPECT_FALSE(parseNumberText(KeepNumberChars("-dB")).has_value());
}

// --- The three conversions ----------------------------------------------------------------

TEST(Conversions, TruncationHalfEvenAndShownDigitDiffer) {
    // Three different roundings. Truncation goes toward zero, half to even picks the even
    // neighbour, and formatFixed with 0 decimals rounds halves away from zero. For example 2.5
    // gives 2, 2 and "3", while -0.5 gives 0, 0 and "-1".
    struct Case {
        double value;
        std::int32_t truncated;
        std::int32_t halfEven;
        const char* shown;  // "#0"
    };
    const Case cases[] = {
        {2.5, 2, 2, "3"},         {3.5, 3, 4, "4"},       {-2.5, -2, -2, "-3"},
        {-0.5, 0, 0, "-1"},       {0.5, 0, 0, "1"},       {1.5, 1, 2, "2"},
        {2.49, 2, 2, "2"},        {-9.5, -9, -10, "-10"}, {132.5, 132, 132, "133"},
        {137.5, 137, 138, "138"}, {0.4, 0, 0, "0"},       {-0.4, 0, 0, "0"},
        {-2.9, -2, -3, "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(truncateToRaw(c.value), c.truncated) << c.value;
        EXPECT_EQ(roundHalfToEven(c.value), c.halfEven) << c.value;
        EXPECT_EQ(formatFixed(c.value, 0), c.shown) << c.value;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN converts to 0, and out-of-range values saturate at the int32 ends in both conversions.
    EXPECT_EQ(truncateToRaw(nan), 0);
    EXPECT_EQ(roundHalfToEven(nan), 0);
    EXPECT_EQ(truncateToRaw(1e12), kMaxRaw);
    EXPECT_EQ(truncateToRaw(-1e12), kMinRaw);
    EXPECT_EQ(roundHalfToEven(inf), kMaxRaw);
    EXPECT_EQ(roundHalfToEven(-inf), kMinRaw);
    // A tie just below the top goes to the even neighbour 2147483646, so half to even does not
    // push it to the maximum.
    EXPECT_EQ(roundHalfToEven(2147483646.5), 2147483646);
}

TEST(Conversions, FormatFixedRoundsTheShownDecimal) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // formatFixed rounds the decimal the double stands for, not its binary expansion, so 0.15,
    // 2.675 and 1.005 round up. Negative values that round to zero lose their sign. Huge values
    // keep 15 significant digits, and more than six decimals are cut to six.
    const Case cases[] = {
        {0.25, 1, "0.3"},
        {0.15, 1, "0.2"},  // stands for the decimal 0.15, stored a little below it
        {-0.15, 1, "-0.2"},
        {0.05, 1, "0.1"},
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {-0.04, 1, "0.0"},
        {0.0, 1, "0.0"},
        {-0.0, 0, "0"},
        {99.95, 1, "100.0"},
        {9.96, 1, "10.0"},
        {-23.8, 1, "-23.8"},
        {12, 0, "12"},
        {1234.5678, 2, "1234.57"},
        {0.000001, 1, "0.0"},
        {0.06, 0, "0"},
        {0.5e-3, 3, "0.001"},
        {1e20, 0, "100000000000000000000"},
        {123456789012345678.0, 1, "123456789012346000.0"},
        {5, 9, "5.000000"},  // at most six decimals
    };
    // The value and decimal count are printed on failure because several cases differ only in
    // their digits.
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    // NaN and infinities fall through to their plain names instead of digits.
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::quiet_NaN(), 1), "nan");
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 0), "-inf");
}

}  // namespace
}  // namespace cantovox
