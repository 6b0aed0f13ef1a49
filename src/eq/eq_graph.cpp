/*
 * Redraws the EQ graph for one page group. It loads the group's bands, recomputes one or all
 * responses, and positions the band and crossover markers and the value label. It then restores
 * the background and draws the summed curve on top.
 */
#include "eq/eq_graph.h"

#include "eq/band_response.h"
#include "model/value_codec.h"

namespace cantovox {

namespace {

QString fixed(double v, int decimals) {
    return QString::fromStdString(formatFixed(v, decimals));
}

}  // namespace

QString ValueLabelText(const GraphBand& entry) {
    const QString hz = fixed(entry.frequency, 2) + QStringLiteral("Hz");
    if (entry.type >= band_code::LowPass)
        return QStringLiteral("LPF:") + hz;
    if (entry.type >= band_code::HighPass)
        return QStringLiteral("HPF:") + hz;
    return fixed(entry.gain, 1) + QStringLiteral("dB\nQ:") + fixed(entry.Q, 2) + QLatin1Char('\n') +
           hz;
}

EqGraph::EqGraph(QSize plotSize) : renderer_(plotSize) {}

void EqGraph::placeMarker(int marker, double frequency, double gain) {
    const GraphMetrics& m = metrics();
    constexpr int h = kMarkerSize / 2;
    // Subtracting half the marker size centres the marker on its point.
    markers_[static_cast<std::size_t>(marker)].topLeft =
        QPoint(roundPixel(GraphX(m, frequency) - h), roundPixel(GraphY(m, gain) - h));
}

bool EqGraph::draw(int band, int pageGroup, const ParamTable& pageImage, bool dragging) {
    // An out-of-range band or page group returns false and draws nothing.
    if (band > kAllBands || pageGroup >= kGraphPageGroupLimit || pageGroup < 0)
        return false;
    const int result = LoadGraphBands(band, pageGroup, pageImage, bands_, &controls_);
    const int last = result % 100;
    // x counts crossover entries: one shows the high-pass marker, and two show the low-pass marker
    // as well.
    const int x = result / 100;

    if (band == kAllBands) {
        for (int i = 0; i < kMarkerCount; ++i)
            markers_[static_cast<std::size_t>(i)].visible = i <= last;
        markers_[kHighPassMarker].visible = x > 0;
        markers_[kLowPassMarker].visible = x >= 2;
    }
    // The count is clamped so the loops never run past the last table entry.
    const int count = std::min(last + x, kGraphBandEntries - 1);
    lastEntry_ = count;
    renderer_.BuildGraphBackground(GraphRenderer::kRestore);

    for (int i = 0; i <= count; ++i) {
        // With a single band, only that entry is recomputed. The others keep their earlier
        // responses, which are still summed below.
        if (band != kAllBands && i != band)
            continue;
        GraphBand& entry = bands_[static_cast<std::size_t>(i)];
        ComputeBandResponse(entry);
        // Crossovers get gain 0 after their response is computed, so their marker sits on the 0 dB
        // line and their label goes below.
        if (entry.type >= band_code::HighPass && entry.type < band_code::None)
            entry.gain = 0.0f;
        // While dragging, responses update but markers stay where the drag put them.
        if (dragging)
            continue;
        if (entry.type < band_code::HighPass)
            placeMarker(i, entry.frequency, entry.gain);
        else if (entry.type < band_code::LowPass)
            placeMarker(kHighPassMarker, entry.frequency, 0.0);
        else if (entry.type < band_code::None)
            placeMarker(kLowPassMarker, entry.frequency, 0.0);
    }

    if (band == kAllBands) {
        label_.visible = false;
    } else if (band <= count) {
        const GraphBand& entry = bands_[static_cast<std::size_t>(band)];
        label_.visible = true;
        label_.text = ValueLabelText(entry);
        label_.marker = entry.type >= band_code::LowPass    ? kLowPassMarker
                        : entry.type >= band_code::HighPass ? kHighPassMarker
                                                            : band;
        label_.below = entry.gain >= 0.0f;
    }

    // The hook paints before the curve, so the curve lies on top.
    if (paintUnderCurve)
        paintUnderCurve(renderer_.picture());
    renderer_.drawCurve(SumResponses(bands_, count), CurveColour);
    return true;
}

}  // namespace cantovox
