// Speed of the filter import: reading a REW export of twenty filters and planning it onto the
// twenty bands of a microphone, and the curve CSV of a group.
#include <benchmark/benchmark.h>

#include <string>

#include "eq/curve_export.h"
#include "model/filter_import.h"
#include "model/filter_text.h"
#include "model/param_address.h"

namespace cantovox {
namespace {

std::string rewExport() {
    std::string text = "Filter Settings file\r\n\r\nRoom EQ V5.20\r\nEqualiser: Generic\r\n";
    for (int i = 1; i <= 20; ++i) {
        text += "Filter " + std::to_string(i) + ": ON  " + (i % 5 == 0 ? "LS" : "PK") +
                "       Fc   " + std::to_string(40 * i) + ".0 Hz  Gain  -" + std::to_string(i % 9) +
                ".5 dB  Q  " + std::to_string(1 + i % 4) + ".37\r\n";
    }
    return text;
}

void BM_FilterImportTwentyFilters(benchmark::State& state) {
    const std::string text = rewExport();
    for (auto _ : state) {
        const FilterImportPlan plan = PlanFilterImport(grp::Mic1, ParseFilterText(text));
        benchmark::DoNotOptimize(plan.writes.data());
    }
}
BENCHMARK(BM_FilterImportTwentyFilters);

void BM_CurveCsv(benchmark::State& state) {
    ParamTable table;
    ApplyParamWrites(table, PlanFilterImport(grp::Mic1, ParseFilterText(rewExport())).writes);
    for (auto _ : state) {
        const std::string csv = ResponseCurveCsv(GroupResponse(grp::Mic1, table));
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(BM_CurveCsv);

}  // namespace
}  // namespace cantovox
