// The EQ response of a device group, as the graph draws it, from a preset or from the box.
#include <QGuiApplication>
#include <QString>
#include <sstream>

#include "cli/cli_model.h"
#include "cli/commands.h"
#include "eq/curve_export.h"
#include "eq/graph_picture.h"
#include "model/group_tables.h"

namespace cantovox::cli {

namespace {

// "WxH", each 100 to 8000 pixels.
QSize parseSize(const std::string& text, const std::string& command) {
    // Splits at the first 'x', so "1200x800" gives width 1200 and height 800. Text with no 'x', or
    // with either side outside 100 to 8000, is a usage error.
    const auto x = text.find('x');
    const auto w =
        x == std::string::npos ? std::nullopt : parseInteger(text.substr(0, x), 100, 8000);
    const auto h =
        x == std::string::npos ? std::nullopt : parseInteger(text.substr(x + 1), 100, 8000);
    if (!w || !h)
        usageError("--size needs WxH, each 100 to 8000 pixels (not '" + text + "')", command);
    return {static_cast<int>(*w), static_cast<int>(*h)};
}

// The graph's picture of group g, as the window draws it, into a PNG file.
void writeCurvePicture(const ParamTable& store, int g, const std::string& file, QSize size) {
    // Drawing needs the graphical application. main makes one only when "--png" is among the
    // arguments, so under a plain QCoreApplication the cast yields null and the command fails here
    // before drawing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        fileError("drawing a picture needs the graphical application (run cantovox-cli itself)");
    if (!RenderGroupPicture(store, g, size).save(QString::fromStdString(file), "PNG"))
        fileError("cannot write " + file);
}

}  // namespace

int cmdCurve(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 0, "");
    const int g = eqGroupOption(cl);
    const bool preset = cl.has("--preset");
    // Equal flags catch both faults at once: a preset together with a connection, or neither of
    // them.
    if (preset == cl.global.connection.given())
        usageError("give either --preset FILE or a CONNECTION", cl.command);
    if (int(cl.has("--csv")) + int(cl.has("--json")) + int(cl.has("--png")) > 1)
        usageError("give one of --csv, --json and --png", cl.command);
    if (cl.has("--size") && !cl.has("--png"))
        usageError("--size goes with --png", cl.command);
    // The size is checked before any preset is read or any box is reached, so a bad --size fails
    // without that work.
    const QSize size =
        cl.has("--size") ? parseSize(*cl.value("--size"), cl.command) : DefaultGraphPictureSize();

    ParamTable store;
    // A preset is applied onto the start-up model and only its store is kept; otherwise the store
    // comes from a full download.
    if (preset) {
        ModelContext model;
        loadPresetContext(cl, model);
        store = model.ParamStore;
    } else {
        store = downloadedStore(cl, io);
    }

    // The picture path returns here and writes nothing to the output stream.
    if (cl.has("--png")) {
        writeCurvePicture(store, g, *cl.value("--png"), size);
        return kExitOk;
    }
    const ResponseCurve sum = GroupResponse(g, store);

    std::ostringstream text;
    if (cl.has("--json")) {
        // Points go out in grid order, frequency then level, with a comma before every point but
        // the first.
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
            // Right-aligns the frequency in 14 columns and the level in 12. A text of 14 or more
            // characters gets no padding, so long values run into the next column.
            text << std::string(f.size() < 14 ? 14 - f.size() : 0, ' ') << f
                 << std::string(l.size() < 12 ? 12 - l.size() : 0, ' ') << l << "\n";
        }
    }
    // The whole text is built first and then written in one go.
    io.out << text.str();
    return kExitOk;
}

}  // namespace cantovox::cli
