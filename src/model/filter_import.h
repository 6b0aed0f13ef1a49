#pragma once
// Filter import: the filters of a measurement program's filter list (model/filter_text.h)
// laid onto the EQ bands of one device group, each value set as typing it into the band's
// edit box would set it.
//
// Planning and applying are apart, so that the report can be shown before anything changes
// and the whole import can be applied (and taken back) as one step:
//
//   FilterImportPlan plan = PlanFilterImport(group, ParseFilterText(bytes));
//   ... show plan.report ...
//   ApplyParamWrites(store, plan.writes);   // or send each write to the box
//
// Where the filters land:
//  - ON filters of a peaking or shelf type fill the bands in file order, from band 1. Filters
//    that are OFF, of another type, or whose fields do not read are skipped and use no band;
//    importable filters beyond the group's band count are dropped.
//  - An imported band gets its type (1 peaking, 2 low shelf, 3 high shelf), frequency (codec 2,
//    the nearest step), gain (codec 3, rounded to 0.2 dB; at least -12 dB on the dynamic EQ)
//    and Q (codec 4, the step at or above; at the peaking Q cell for a peaking filter, at the
//    shelf Q cell, at most "1.60", for a shelf). A shelf without Q gets Q 0.71.
//  - The bands after the last imported filter become bypass (type 0) at 0 dB; their other
//    cells, and the other cells of every band, are kept.
//  - Every value that moved more than half a step from the one asked for is reported.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/filter_text.h"
#include "model/param_changes.h"
#include "model/param_table.h"

namespace cantovox {

enum class ImportField { Frequency, Gain, Q };
// "frequency", "gain", "Q"
std::string_view importFieldName(ImportField field);

struct ImportedFilter {
    int number = 0;  // the filter's number in the file
    int band = 0;    // band from 0
    FilterShape shape = FilterShape::Peaking;
    std::string type;  // as written, upper case: "PK", "LSC", ...
};

// Why a filter was skipped: a field that did not read, OFF, a type that is not imported, or a
// field the type needs that is missing.
enum class SkipReason { Unreadable, Off, Type, NoFrequency, NoGain, NoQ };

struct SkippedFilter {
    int number = 0;
    int line = 0;      // line of the file, from 1
    std::string type;  // as written, upper case (may be empty)
    std::string why;   // "OFF", "type HP is not imported", "Fc 'x' is not a number", ...
    SkipReason reason = SkipReason::Unreadable;
};

struct DroppedFilter {
    int number = 0;
    std::string type;
};

// A value set more than half a step away from the one asked for (clamped, or a Q raised to
// the next step).
struct MovedValue {
    int number = 0;  // filter number
    int band = 0;    // band from 0
    ImportField field = ImportField::Frequency;
    double asked = 0.0;   // Hz, dB or Q as the file gives it
    double set = 0.0;     // the value of the step that was set
    std::string setText;  // as the edit box shows it: "20600Hz", "-12.0dB", "1.60"
};

struct FilterImportReport {
    int group = 0;
    int bandCount = 0;
    std::vector<ImportedFilter> imported;
    std::vector<SkippedFilter> skipped;
    std::vector<DroppedFilter> dropped;
    std::vector<int> bypassed;  // bands from 0 set to bypass after the last imported filter
    std::vector<MovedValue> moved;
    bool truncated = false;  // the file held more than the reader takes
};

struct FilterImportPlan {
    int group = 0;
    // Device addresses of `group`, band after band: type, frequency, gain, Q of each imported
    // band, then type and gain of each band set to bypass.
    std::vector<ParamWrite> writes;
    FilterImportReport report;

    bool importsAnything() const { return !report.imported.empty(); }
};

// The writes and the report of importing `text` into device group `group` (0 to 17). Pure:
// nothing is read but the tables. A group without EQ bands gets no writes, and every
// importable filter is dropped.
FilterImportPlan PlanFilterImport(int group, const FilterText& text);

// The page address that names device address `address` while its group is shown (page
// group * 256 + slot); the window sends a write there after selecting the group's channel.
int pageAddressOfDevice(int address);

}  // namespace cantovox
