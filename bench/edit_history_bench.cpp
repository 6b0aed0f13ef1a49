// The undo history's costs: closing a step (the store compared with where the last step left
// it) for one changed cell and for a reset page, and a whole undo and redo of an EQ reset in
// the window (75 cells sent through the link port, every page shown again).
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "model/param_changes.h"
#include "ui/control_binding.h"
#include "ui/edit_history.h"
#include "ui/main_window.h"
#include "ui/page_handlers.h"

namespace {

using namespace cantovox;

ParamTable patterned() {
    ParamTable t;
    for (int g = 0; g < kGroupCount; ++g)
        for (int s = 0; s < kSlotCount; ++s)
            t.set(g, s, (g * 31 + s * 7) % 300);
    return t;
}

void BM_DiffOneCell(benchmark::State& state) {
    const ParamTable from = patterned();
    ParamTable to = from;
    to.set(2, 40, to.at(2, 40) + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(DiffParams(from, to));
}
BENCHMARK(BM_DiffOneCell);

void BM_DiffResetPage(benchmark::State& state) {
    const ParamTable from = patterned();
    ParamTable to = from;
    for (int s = 10; s < 85; ++s)
        to.set(0, s, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(DiffParams(from, to));
}
BENCHMARK(BM_DiffResetPage);

void BM_UndoRedoEqReset(benchmark::State& state) {
    ensureWidgetApp();
    ModelContext model;
    StoreOnlyLink host(model);
    MainWindow window(model, host);
    UiContext& ui = window.ui();
    BuildControlRegistry(ui);
    BuildControlRegistry(ui);
    SelectTab(ui, tab::Music);
    model.ParamStore = patterned();
    RefreshControls(ui, kAllGroups);
    EditHistory history(ui);
    EQResetBtnClick(ui);
    history.commit();
    for (auto _ : state) {
        history.undo();
        history.redo();
    }
}
BENCHMARK(BM_UndoRedoEqReset)->Unit(benchmark::kMillisecond);

}  // namespace
