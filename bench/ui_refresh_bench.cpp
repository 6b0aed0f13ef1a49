// A full RefreshControls(100) of the main window (every page group) on Qt's offscreen
// platform, after the registry is built and the store holds values that move every bar; building
// the window, and connecting its controls to their handlers.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <memory>

#include "bench_app.h"
#include "model/catalogue.h"
#include "model/model_context.h"
#include "ui/control_binding.h"
#include "ui/handler_table.h"
#include "ui/main_window.h"
#include "ui/page_handlers.h"

namespace {

using namespace cantovox;

void BM_RefreshAllPages(benchmark::State& state) {
    ensureWidgetApp();
    ModelContext model;
    StoreOnlyLink host(model);
    MainWindow window(model, host);
    BuildControlRegistry(window.ui());
    BuildControlRegistry(window.ui());
    SelectTab(window.ui(), tab::Music);
    std::int32_t flip = 0;
    for (auto _ : state) {
        // Two alternating sets of values, so every bar, pane and edit box really changes.
        state.PauseTiming();
        flip ^= 1;
        for (const auto& e : allEntries()) {
            if (!e.isParameter())
                continue;
            for (int g : deviceGroupsOf(e.pageGroup, e.slot))
                model.ParamStore.set(g, e.slot, flip ? e.rawMax : e.rawMin);
        }
        state.ResumeTiming();
        RefreshControls(window.ui(), kAllGroups);
    }
}
BENCHMARK(BM_RefreshAllPages)->Unit(benchmark::kMillisecond);

void BM_BuildWindow(benchmark::State& state) {
    ensureWidgetApp();
    for (auto _ : state) {
        ModelContext model;
        StoreOnlyLink host(model);
        MainWindow window(model, host);
        BuildControlRegistry(window.ui());
        BuildControlRegistry(window.ui());
        benchmark::DoNotOptimize(window.ui().registry.control(0x000B));
    }
}
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMillisecond);

// Connecting every named control of a built window to its handler (the handler table's walk).
void BM_ConnectHandlers(benchmark::State& state) {
    ensureWidgetApp();
    for (auto _ : state) {
        state.PauseTiming();
        ModelContext model;
        StoreOnlyLink host(model);
        auto window = std::make_unique<MainWindow>(model, host);
        const HandlerTargets idle;  // nothing to run: only the connecting is measured
        state.ResumeTiming();
        ConnectHandlers(window->ui(), &idle);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConnectHandlers)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
