// Speed of listing the preset folder (ListPresetFiles without the window): 10, 250 and 2 000
// files.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "presets/preset_list.h"

namespace cantovox {
namespace {

void BM_ListPresetFiles(benchmark::State& state) {
    QTemporaryDir dir;
    // state.range(0) is the file count from the Arg list below, so there is one run each for 10,
    // 250 and 2000 files.
    const int files = static_cast<int>(state.range(0));
    for (int i = 0; i < files; ++i) {
        QFile f(dir.filePath(QStringLiteral("Room %1.Nddt").arg(i)));
        // Each file is created empty; the QFile closes it when it leaves scope at the end of the
        // loop body.
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot create the preset files");
            return;
        }
    }
    PresetList list;
    for (auto _ : state) {
        list.refill(dir.path());
        benchmark::DoNotOptimize(list.count());
    }
    // Counting files per iteration lets the report give a per-file rate as well as the time per
    // refill.
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_ListPresetFiles)->Arg(10)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantovox
