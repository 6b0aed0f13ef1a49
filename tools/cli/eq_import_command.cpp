// eq import: a REW or Equalizer APO filter list onto the EQ bands of one device group, into
// a preset file or into the box, each value set as typing it into the band's edit box would.
#include <QString>

#include <sstream>

#include "cli/box_session.h"
#include "cli/cli_json.h"
#include "cli/cli_model.h"
#include "cli/commands.h"
#include "cli/progress.h"
#include "model/filter_import.h"
#include "model/filter_import_report.h"
#include "model/group_tables.h"
#include "presets/filter_file.h"
#include "presets/preset_file.h"

namespace cantovox::cli {

namespace {

// ReadFilterFile reports failure through error, and that text becomes the file error as it stands.
std::string readFilterFile(const std::string& path) {
    QString error;
    const std::optional<std::string> bytes = ReadFilterFile(QString::fromStdString(path), &error);
    if (!bytes)
        fileError(error.toStdString());
    return *bytes;
}

// Builds the report JSON by hand so the keys stay in this order. Band numbers are shown from 1
// (band + 1), while filter and line numbers are written as the report holds them.
std::string reportJson(const FilterImportPlan& plan) {
    const FilterImportReport& r = plan.report;
    std::ostringstream out;
    out << "{\"group\": " << r.group << ", \"bands\": " << r.bandCount << ", \"imported\": [";
    for (std::size_t i = 0; i < r.imported.size(); ++i) {
        const ImportedFilter& f = r.imported[i];
        out << (i ? ", " : "") << "{\"filter\": " << f.number << ", \"band\": " << f.band + 1
            << ", \"type\": " << jsonString(f.type) << "}";
    }
    out << "], \"skipped\": [";
    for (std::size_t i = 0; i < r.skipped.size(); ++i) {
        const SkippedFilter& f = r.skipped[i];
        out << (i ? ", " : "") << "{\"filter\": " << f.number << ", \"line\": " << f.line
            << ", \"type\": " << jsonString(f.type) << ", \"reason\": " << jsonString(f.why) << "}";
    }
    out << "], \"dropped\": [";
    for (std::size_t i = 0; i < r.dropped.size(); ++i) {
        out << (i ? ", " : "") << "{\"filter\": " << r.dropped[i].number
            << ", \"type\": " << jsonString(r.dropped[i].type) << "}";
    }
    out << "], \"bypassed\": [";
    // Bypassed entries are band indices, shown from 1 like the bands above.
    for (std::size_t i = 0; i < r.bypassed.size(); ++i)
        out << (i ? ", " : "") << r.bypassed[i] + 1;
    out << "], \"moved\": [";
    for (std::size_t i = 0; i < r.moved.size(); ++i) {
        const MovedValue& m = r.moved[i];
        // Each moved value pairs what the filter asked for with the value set and the text shown
        // for it; both numbers go through shortNumberText.
        out << (i ? ", " : "") << "{\"filter\": " << m.number << ", \"band\": " << m.band + 1
            << ", \"field\": " << jsonString(importFieldName(m.field))
            << ", \"asked\": " << shortNumberText(m.asked)
            << ", \"set\": " << shortNumberText(m.set) << ", \"text\": " << jsonString(m.setText)
            << "}";
    }
    out << "], \"writes\": [";
    // Writes are listed in plan order, each address in its text form and each value raw.
    for (std::size_t i = 0; i < plan.writes.size(); ++i) {
        const ParamWrite& w = plan.writes[i];
        out << (i ? ", " : "") << "{\"address\": " << jsonString(addressText(w.address))
            << ", \"value\": " << w.value << "}";
    }
    out << "], \"truncated\": " << (r.truncated ? "true" : "false") << "}\n";
    return out.str();
}

// The preset's records with the writes in place: each record of a written address takes
// the new value where it stands; an address the file lacks is added at the end.
std::vector<PresetRecord> withWrites(std::vector<PresetRecord> records,
                                     const std::vector<ParamWrite>& writes) {
    // Every record holding the address takes the value, duplicates included, and the address is
    // appended only when no record matched. With records [A=1, B=2, A=3], a write A=9 gives [A=9,
    // B=2, A=9], and a write C=5 adds C=5 at the end. A later write to the same address overrides
    // an earlier one.
    for (const ParamWrite& w : writes) {
        bool found = false;
        for (PresetRecord& r : records) {
            if (r.address == w.address) {
                r.value = w.value;
                found = true;
            }
        }
        if (!found)
            records.push_back({w.address, w.value});
    }
    return records;
}

// Queues the connect, then one write per planned value in plan order, each labelled with its
// address; runOrFail then runs the session.
void writeToBox(const CommandLine& cl, CliIo& io, const FilterImportPlan& plan) {
    BoxSession session(cl.global.connection, {cl.global.fast, cl.global.timeoutMs()});
    session.addConnect();
    for (const ParamWrite& w : plan.writes) {
        session.addWrite("eq import " + addressText(w.address), w.address, w.value);
    }
    runOrFail(session, io);
}

int eqImport(const CommandLine& cl, CliIo& io) {
    // positional[0] is "import", so FILE is the second positional argument.
    expectPositional(cl, 2, "FILE");
    const std::string& path = cl.positional[1];
    const int g = eqGroupOption(cl);
    const bool preset = cl.has("--preset");
    // There must be exactly one destination: a preset in and out, or a connection.
    if (preset == cl.global.connection.given())
        usageError("give either --preset IN --out OUT or a CONNECTION", cl.command);
    // --preset and --out must come together.
    if (preset != cl.has("--out"))
        usageError(preset ? "--preset needs --out OUT" : "--out belongs with --preset IN",
                   cl.command);

    // The plan is made before any preset is read or any box is reached, so a filter file with
    // nothing to import fails with no output written.
    const FilterImportPlan plan = PlanFilterImport(g, ParseFilterText(readFilterFile(path)));
    if (!plan.importsAnything()) {
        fileError(path + ": no filter to import (an ON filter of type PK, PEQ, LS, LSC, LSQ, HS, " +
                  "HSC or HSQ with Fc and Gain)");
    }

    if (preset) {
        // The input preset is checked as loading checks it. The result goes to the separate --out
        // path, and the input records keep their order.
        const std::vector<PresetRecord> records = checkedPresetRecords(*cl.value("--preset"));
        QString error;
        if (!WritePresetBytes(QString::fromStdString(*cl.value("--out")),
                              BuildPresetText(withWrites(records, plan.writes)), &error)) {
            fileError(error.toStdString());
        }
    } else {
        writeToBox(cl, io, plan);
    }
    // The report is printed only after the write has succeeded; every failure above throws before
    // it.
    io.out << (cl.has("--json") ? reportJson(plan) : FilterImportReportText(plan.report));
    return kExitOk;
}

}  // namespace

int cmdEq(const CommandLine& cl, CliIo& io) {
    if (cl.positional.empty())
        usageError("missing 'import'", cl.command);
    // Only 'import' is known; anything else is a usage error.
    if (cl.positional[0] == "import")
        return eqImport(cl, io);
    usageError("unknown eq command '" + cl.positional[0] + "' (import)", cl.command);
}

}  // namespace cantovox::cli
