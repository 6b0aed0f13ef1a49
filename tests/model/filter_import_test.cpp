// Filter import: reading REW and Equalizer APO filter lists, and laying them onto a group's
// EQ bands as typing into the band's edit boxes would.
#include <gtest/gtest.h>

#include <string>

#include "model/addressing.h"
#include "model/filter_import.h"
#include "model/filter_import_report.h"
#include "model/filter_text.h"
#include "model/value_codec.h"

namespace cantovox {
namespace {

// A "filter settings" export of Room EQ Wizard, into a hint EQ of five bands.
constexpr const char* kRewFile =
    "Filter Settings file\r\n"
    "\r\n"
    "Room EQ V5.20\r\n"
    "Dated: 12-Dec-2026 20:00:00\r\n"
    "\r\n"
    "Notes:\r\n"
    "\r\n"
    "Equaliser: Generic\r\n"
    "Averages\r\n"
    "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -5.0 dB  Q  4.00\r\n"
    "Filter  2: OFF PK       Fc  100.0 Hz  Gain  -3.0 dB  Q  2.00\r\n"
    "Filter  3: ON  PK       Fc   1000 Hz  Gain -30.0 dB  Q  4.81\r\n"
    "Filter  4: ON  HP       Fc   30.0 Hz\r\n"
    "Filter  5: ON  LS       Fc    105 Hz  Gain   3.5 dB\r\n"
    "Filter  6: ON  HSC 12 dB Fc   8 kHz  Gain  -2.0 dB  Q  3.00\r\n"
    "Filter  7: ON  PK       Fc  25000 Hz  Gain   2.0 dB  Q  1.00\r\n"
    "Filter  8: ON  PK       Fc    200 Hz  Gain   1.0 dB  Q  1.00\r\n"
    "Filter  9: ON  None\r\n";

// Equalizer APO configuration lines, into the dynamic EQ (three bands, at least -12 dB).
constexpr const char* kApoFile =
    "# living room\n"
    "Preamp: -6.5 dB\n"
    "Filter 1: ON PK Fc 50 Hz Gain -15 dB Q 2\n"
    "Filter 2: ON NO Fc 60 Hz\n"
    "Filter: ON LSC 12dB Fc 1.2 kHz Gain 4 dB\n"
    "Filter 4: OFF HS Fc 9000 Hz Gain 3 dB\n"
    "Filter 5: ON PK Fc abc Hz Gain 1 dB Q 1\n";

ParamTable patterned() {
    ParamTable t;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            t.set(g, s, 7000 + s);
    }
    return t;
}

// Reads cell k of band `band` in the group by going through BandSlot, so each check names a band
// and a field rather than a raw slot.
int cell(const ParamTable& t, int group, int band, int k) {
    return t.at(group, BandSlot(group, band, k));
}

// One expected entry of the report's `moved` list: the filter's number, which field moved, the
// value the file asked for, the value actually set and the text the edit box shows for it.
struct Moved {
    int number;
    ImportField field;
    double asked;
    double set;
    std::string text;
};

// Entries must match in order. The asked value must agree to within a few ulps. The set value may
// differ by up to 1e-5.
void expectMoved(const FilterImportReport& r, const std::vector<Moved>& expected) {
    ASSERT_EQ(r.moved.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.moved[i].number, expected[i].number);
        EXPECT_EQ(r.moved[i].field, expected[i].field);
        EXPECT_DOUBLE_EQ(r.moved[i].asked, expected[i].asked);
        EXPECT_NEAR(r.moved[i].set, expected[i].set, 1e-5);
        EXPECT_EQ(r.moved[i].setText, expected[i].text);
    }
}

// The REW export uses CRLF line ends, a header, notes and an "Averages" line, and only the nine
// "Filter N:" lines are read.
TEST(FilterText, ReadsTheLineFormOfBothProgramsAndIgnoresOtherLines) {
    const FilterText t = ParseFilterText(kRewFile);
    ASSERT_EQ(t.filters.size(), 9u);
    EXPECT_FALSE(t.truncated);
    const FilterLine& f1 = t.filters[0];
    EXPECT_EQ(f1.number, 1);
    EXPECT_EQ(f1.line, 10);
    EXPECT_TRUE(f1.on);
    EXPECT_EQ(f1.type, "PK");
    EXPECT_EQ(f1.shape, FilterShape::Peaking);
    EXPECT_EQ(f1.frequency, 63.0);
    EXPECT_EQ(f1.gain, -5.0);
    EXPECT_EQ(f1.q, 4.0);
    EXPECT_FALSE(t.filters[1].on);
    EXPECT_EQ(t.filters[5].shape, FilterShape::HighShelf);
    EXPECT_EQ(t.filters[5].frequency, 8000.0);  // kHz
    EXPECT_EQ(t.filters[5].q, 3.0);             // the slope "12 dB" is not a field
    // The type is kept upper-cased, so "None" reads as "NONE", and a type the parser does not know
    // gets the shape Other.
    EXPECT_EQ(t.filters[8].type, "NONE");
    EXPECT_EQ(t.filters[8].shape, FilterShape::Other);

    struct Case {
        const char* line;
        int number;
        FilterShape shape;
        double frequency, gain, q;
    } cases[] = {
        {"filter 12 : on peq fc 1khz gain -1db q 2", 12, FilterShape::Peaking, 1000, -1, 2},
        {"Filter3:ON LSQ Fc 90Hz Gain +2.5 dB Q .7", 3, FilterShape::LowShelf, 90, 2.5, 0.7},
        {"\tFilter: ON HS Fc 5000 Hz Gain 1 dB Q 0.9", 1, FilterShape::HighShelf, 5000, 1, 0.9},
        // A bandwidth of one octave is Q sqrt(2).
        {"Filter 2: ON PK Fc 100 Hz Gain 1 dB BW Oct 1.0", 2, FilterShape::Peaking, 100, 1,
         1.4142135623730951},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const FilterText one = ParseFilterText(std::string("\xEF\xBB\xBFPreamp: -3 dB\n") + c.line);
        ASSERT_EQ(one.filters.size(), 1u);
        const FilterLine& f = one.filters[0];
        EXPECT_EQ(f.number, c.number);
        EXPECT_EQ(f.line, 2);
        EXPECT_EQ(f.shape, c.shape);
        EXPECT_TRUE(f.fault.empty()) << f.fault;
        // An absent field reads as -1 here, a value no case expects, so a missing field fails the
        // check.
        EXPECT_DOUBLE_EQ(f.frequency.value_or(-1), c.frequency);
        EXPECT_DOUBLE_EQ(f.gain.value_or(-1), c.gain);
        EXPECT_DOUBLE_EQ(f.q.value_or(-1), c.q);
    }
    // Not filter lines at all.
    for (const char* other : {"Filters: ON PK", "Filter 1 ON PK Fc 1 Hz", "Preamp: -1 dB",
                              "Filter 1234567: ON PK", "# Filter 1: ON PK", ""}) {
        // A wrong keyword, a missing colon, a Preamp line, a seven-digit number, a commented-out
        // line and an empty string all give no filter at all.
        EXPECT_TRUE(ParseFilterText(other).filters.empty()) << other;
    }
    // Filter lines whose fields do not read carry the first fault.
    struct Bad {
        const char* line;
        const char* fault;
    } bad[] = {
        {"Filter 1: ON PK Fc abc Hz Gain 1 dB Q 1", "Fc 'abc' is not a number"},
        {"Filter 1: ON PK Fc 100 Hz Gain", "Gain without a value"},
        {"Filter 1: MAYBE PK Fc 100 Hz", "'MAYBE' is neither ON nor OFF"},
        {"Filter 1:", "no ON or OFF"},
        {"Filter 1: ON", "no type"},
        {"Filter 1: ON PK Fc 100 Hz Gain 1 dB BW Oct -1", "BW '-1' is not a bandwidth"},
        {"Filter 1: ON PK Fc 1e999 Hz", "Fc '1e999' is not a number"},
    };
    // A line that starts like a filter but has a field that does not read is still listed, and
    // carries only its first fault. "1e999" overflows a double and is reported as not a number.
    for (const Bad& b : bad) {
        const FilterText one = ParseFilterText(b.line);
        ASSERT_EQ(one.filters.size(), 1u) << b.line;
        EXPECT_EQ(one.filters[0].fault, b.fault) << b.line;
    }
}

TEST(FilterText, StaysWithinItsBounds) {
    std::string many;
    // Five more filter lines than the limit: only kFilterLinesMax are kept, and the text is marked
    // truncated.
    for (std::size_t i = 0; i < kFilterLinesMax + 5; ++i)
        many += "Filter: ON PK Fc 100 Hz Gain 1 dB Q 1\n";
    const FilterText t = ParseFilterText(many);
    EXPECT_EQ(t.filters.size(), kFilterLinesMax);
    EXPECT_TRUE(t.truncated);

    std::string big(kFilterTextMaxBytes + 10, ' ');
    // The filter text is exactly 30 characters, so it fills the front of a string of spaces that
    // is longer than kFilterTextMaxBytes. It is still read, and truncated is set.
    big.replace(0, 30, "Filter 1: ON PK Fc 1 Hz Gain 0");
    const FilterText b = ParseFilterText(big);
    EXPECT_EQ(b.filters.size(), 1u);
    EXPECT_TRUE(b.truncated);

    // A type is kept short, and a fault quotes only printable text.
    const FilterText odd = ParseFilterText("Filter 1: ON ABCDEFGHIJKLMNOPQRSTUVWXYZ Fc \x01\xFFzz" +
                                           std::string(40, 'x'));
    ASSERT_EQ(odd.filters.size(), 1u);
    // The 26-letter type is cut to 16 characters.
    EXPECT_EQ(odd.filters[0].type.size(), 16u);
    // The fault quotes the bad Fc field, but neither the 0x01 nor the 0xFF byte appears in it.
    EXPECT_EQ(odd.filters[0].fault.find_first_of("\x01\xFF"), std::string::npos);
}

TEST(FilterImport, RewFileFillsTheBandsInFileOrderAsTypingWould) {
    constexpr int kGroup = 16;  // the first microphone's hint EQ, five bands
    const FilterImportPlan plan = PlanFilterImport(kGroup, ParseFilterText(kRewFile));
    const FilterImportReport& r = plan.report;
    ASSERT_TRUE(plan.importsAnything());
    EXPECT_EQ(r.bandCount, 5);

    std::vector<std::pair<int, int>> imported;  // number, band
    for (const ImportedFilter& f : r.imported)
        imported.emplace_back(f.number, f.band);
    // Importable filters take the bands in file order. Filter 2 (OFF), 4 (HP) and 9 (None) are
    // skipped, and filter 8 finds all five bands taken, so it is dropped.
    EXPECT_EQ(imported, (std::vector<std::pair<int, int>>{{1, 0}, {3, 1}, {5, 2}, {6, 3}, {7, 4}}));
    ASSERT_EQ(r.skipped.size(), 3u);
    EXPECT_EQ(r.skipped[0].number, 2);
    EXPECT_EQ(r.skipped[0].why, "OFF");
    EXPECT_EQ(r.skipped[1].number, 4);
    EXPECT_EQ(r.skipped[1].why, "type HP is not imported");
    EXPECT_EQ(r.skipped[1].line, 13);
    EXPECT_EQ(r.skipped[2].number, 9);
    EXPECT_EQ(r.skipped[2].why, "type NONE is not imported");
    ASSERT_EQ(r.dropped.size(), 1u);
    EXPECT_EQ(r.dropped[0].number, 8);
    EXPECT_TRUE(r.bypassed.empty());
    expectMoved(r, {
                       {3, ImportField::Gain, -30.0, -24.0, "-24.0dB"},  // clamped
                       {3, ImportField::Q, 4.81, 5.0, "5.00"},           // next step up
                       {6, ImportField::Q, 3.0, 1.6, "1.60"},            // a shelf's limit
                       {7, ImportField::Frequency, 25000, 20600, "20600Hz"},
                   });

    ParamTable store = patterned();
    const ParamTable before = store;
    // The undo writes must be read before applying, since applying overwrites the values they
    // keep.
    const std::vector<ParamWrite> undo = PreviousValues(store, plan.writes);
    ApplyParamWrites(store, plan.writes);
    // Each value is what typing its text into the band's edit box gives.
    const int g = kGroup;
    // The band type cell holds 1 for peaking, 2 for low shelf and 3 for high shelf here.
    EXPECT_EQ(cell(store, g, 0, 0), 1);
    // The frequency cell is compared with what the codec itself makes of the value, not with a
    // fixed number.
    EXPECT_EQ(cell(store, g, 0, 1), ParseValueText(2, 63.0));
    EXPECT_EQ(cell(store, g, 0, 2), 95);                     // (-5 + 24) * 5
    EXPECT_EQ(cell(store, g, 0, 3), 40);                     // "4.00"
    // Peaking bands write their Q to cell 3 and shelves write theirs to cell 4, and neither writes
    // the other's cell.
    EXPECT_EQ(cell(store, g, 0, 4), cell(before, g, 0, 4));  // the shelf Q cell is kept
    // Filter 3's gain was clamped to -24 dB, which gives (-24 + 24) * 5 = 0.
    EXPECT_EQ(cell(store, g, 1, 2), 0);
    EXPECT_EQ(cell(store, g, 2, 0), 2);
    EXPECT_EQ(cell(store, g, 2, 2), 138);  // 3.5 dB: 137.5 half to even, shown 3.6dB
    EXPECT_EQ(cell(store, g, 2, 3), cell(before, g, 2, 3));  // the peaking Q cell is kept
    EXPECT_EQ(cell(store, g, 2, 4), 10);                     // no Q: "0.71"
    EXPECT_EQ(cell(store, g, 3, 0), 3);
    EXPECT_EQ(cell(store, g, 3, 1), ParseValueText(2, 8000.0));
    EXPECT_EQ(cell(store, g, 3, 4), 24);  // "1.60"
    // Filter 7's frequency was lowered from 25000 Hz to 20600 Hz, and that text gives the cell
    // 361.
    EXPECT_EQ(cell(store, g, 4, 1), 361);
    // Nothing outside the group's bands moved, and the undo writes put everything back.
    for (int other = 0; other < kGroupCount; ++other) {
        if (other != g) {
            EXPECT_EQ(store.row(other), before.row(other)) << other;
        }
    }
    EXPECT_EQ(store.at(g, 0), before.at(g, 0));  // the hint EQ's own cell before band 1
    // Applying the undo writes restores the whole table, the imported bands included.
    ApplyParamWrites(store, undo);
    EXPECT_EQ(store, before);
}

TEST(FilterImport, ApoFileOnTheDynamicEqKeepsItsGainLimitAndBypassesTheRest) {
    const FilterImportPlan plan = PlanFilterImport(grp::DynamicEq, ParseFilterText(kApoFile));
    const FilterImportReport& r = plan.report;
    // Filters 1 and 3 are imported. The unnumbered "Filter:" line is the third filter line, so it
    // is numbered 3.
    ASSERT_EQ(r.imported.size(), 2u);
    EXPECT_EQ(r.imported[1].number, 3);  // "Filter:" is counted among the filter lines
    EXPECT_EQ(r.imported[1].shape, FilterShape::LowShelf);
    ASSERT_EQ(r.skipped.size(), 3u);
    EXPECT_EQ(r.skipped[0].why, "type NO is not imported");
    EXPECT_EQ(r.skipped[1].why, "OFF");
    EXPECT_EQ(r.skipped[2].why, "Fc 'abc' is not a number");
    EXPECT_TRUE(r.dropped.empty());
    // Two filters fill two of the three bands, so band index 2 is listed as bypassed.
    EXPECT_EQ(r.bypassed, (std::vector<int>{2}));
    // The dynamic EQ's gain limit is -12 dB, so -15 is clamped.
    expectMoved(r, {{1, ImportField::Gain, -15.0, -12.0, "-12.0dB"}});

    ParamTable store = patterned();
    const ParamTable before = store;
    ApplyParamWrites(store, plan.writes);
    const int g = grp::DynamicEq;
    // -12 dB gives (-12 + 24) * 5 = 60 in the gain cell.
    EXPECT_EQ(cell(store, g, 0, 2), 60);
    EXPECT_EQ(cell(store, g, 1, 1), ParseValueText(2, 1200.0));
    EXPECT_EQ(cell(store, g, 1, 4), 10);
    // The band after the last imported filter: bypass at 0 dB, its other cells kept.
    EXPECT_EQ(cell(store, g, 2, 0), 0);
    // Bypass sets the gain to 0 dB, which is (0 + 24) * 5 = 120.
    EXPECT_EQ(cell(store, g, 2, 2), 120);
    for (int k : {1, 3, 4})
        EXPECT_EQ(cell(store, g, 2, k), cell(before, g, 2, k)) << k;
    // The dynamic cells of the bands (type, level, attack, ...) are not touched.
    for (int b = 0; b < 3; ++b) {
        for (int s : {1, 7, 8, 9, 10})
            EXPECT_EQ(store.at(g, s + 10 * b), before.at(g, s + 10 * b)) << b << " " << s;
    }
    // The writes name the group's device addresses, and the page the window shows them on.
    for (const ParamWrite& w : plan.writes)
        EXPECT_EQ(groupOf(w.address), g);
    // The second part of the address is kept, and the first part maps from device to page: 3
    // becomes 2, and 13 becomes 6.
    EXPECT_EQ(pageAddressOfDevice(makeAddress(3, 20)), makeAddress(2, 20));
    EXPECT_EQ(pageAddressOfDevice(makeAddress(13, 30)), makeAddress(6, 30));
}

// A plan whose filters are all skipped writes nothing, but it still lists each skipped filter.
TEST(FilterImport, AFileWithoutImportableFiltersImportsNothingButStillReports) {
    const FilterImportPlan plan =
        PlanFilterImport(0, ParseFilterText("Filter 1: OFF PK Fc 1 Hz Gain 1 dB Q 1\n"
                                            "Filter 2: ON LP Fc 100 Hz\n"));
    EXPECT_FALSE(plan.importsAnything());
    EXPECT_EQ(plan.report.skipped.size(), 2u);
    EXPECT_FALSE(PlanFilterImport(0, ParseFilterText("just some text")).importsAnything());
    // A group without bands takes nothing.
    const FilterImportPlan none = PlanFilterImport(18, ParseFilterText(kRewFile));
    EXPECT_TRUE(none.writes.empty());
    EXPECT_EQ(none.report.dropped.size(), 6u);
}

// Lines come in this order: imported, then skipped, then bypassed bands, then moved values. Bands
// are shown counted from 1. The parser's fault text stays in English in language 1, and "asked"
// prints the file's number while "set" prints the edit-box text.
TEST(FilterImport, TheReportReadsTheSameInBothLanguages) {
    const FilterImportReport r = PlanFilterImport(grp::DynamicEq, ParseFilterText(kApoFile)).report;
    EXPECT_EQ(FilterImportReportText(r, 0),
              "filter 1: band 1 PK\n"
              "filter 3: band 2 LSC\n"
              "filter 2: skipped (type NO is not imported)\n"
              "filter 4: skipped (OFF)\n"
              "filter 5: skipped (Fc 'abc' is not a number)\n"
              "band 3: bypass at 0 dB\n"
              "filter 1 gain: asked -15 dB, set -12.0dB\n");
    EXPECT_EQ(FilterImportReportText(r, 1),
              "滤波器 1：第 1 段 PK\n"
              "滤波器 3：第 2 段 LSC\n"
              "滤波器 2：跳过（类型 NO 不导入）\n"
              "滤波器 4：跳过（OFF）\n"
              "滤波器 5：跳过（无法读取：Fc 'abc' is not a number）\n"
              "第 3 段：直通，0 dB\n"
              "滤波器 1 增益：要求 -15 dB，设为 -12.0dB\n");
}

}  // namespace
}  // namespace cantovox
