// The EQ response of a device group, as the graph draws it, from a preset or from the box.
#include <sstream>

#include "cli/cli_model.h"
#include "cli/commands.h"
#include "eq/curve_export.h"
#include "model/group_tables.h"

namespace cantovox::cli {

int cmdCurve(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 0, "");
    const auto groupText = cl.value("--group");
    if (!groupText)
        usageError("--group G is required", cl.command);
    const auto group = parseInteger(*groupText, 0, kGroupCount - 1);
    if (!group || bandCountOf(static_cast<int>(*group)) == 0) {
        usageError("--group needs a device group with EQ bands, 0 to 17 (not '" + *groupText + "')",
                   cl.command);
    }
    const bool preset = cl.has("--preset");
    if (preset == cl.global.connection.given())
        usageError("give either --preset FILE or a CONNECTION", cl.command);
    if (cl.has("--csv") && cl.has("--json"))
        usageError("give --csv or --json, not both", cl.command);

    ParamTable store;
    if (preset) {
        ModelContext model;
        loadPresetContext(cl, model);
        store = model.ParamStore;
    } else {
        store = downloadedStore(cl, io);
    }

    const int g = static_cast<int>(*group);
    const ResponseCurve sum = GroupResponse(g, store);

    std::ostringstream text;
    if (cl.has("--json")) {
        text << "{\"group\": " << g << ", \"points\": [";
        for (int i = 0; i < GridPoints; ++i) {
            text << (i ? ", " : "") << "{\"frequency\": "
                 << curveNumberText(GridFrequencyOf(i), kCurveFrequencyDecimals) << ", \"level\": "
                 << curveNumberText(sum[static_cast<std::size_t>(i)], kCurveLevelDecimals) << "}";
        }
        text << "]}\n";
    } else if (cl.has("--csv")) {
        text << ResponseCurveCsv(sum);
    } else {
        text << "FREQUENCY (Hz)  LEVEL (dB)\n";
        for (int i = 0; i < GridPoints; ++i) {
            const std::string f = curveNumberText(GridFrequencyOf(i), kCurveFrequencyDecimals);
            const std::string l =
                curveNumberText(sum[static_cast<std::size_t>(i)], kCurveLevelDecimals);
            text << std::string(f.size() < 14 ? 14 - f.size() : 0, ' ') << f
                 << std::string(l.size() < 12 ? 12 - l.size() : 0, ' ') << l << "\n";
        }
    }
    io.out << text.str();
    return kExitOk;
}

}  // namespace cantovox::cli
