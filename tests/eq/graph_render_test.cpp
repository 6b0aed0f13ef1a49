// The EQ graph's picture: grid colours where the window's users and outside checks look for
// them, the curve where the response formulas put it, marker placement, the value label's
// texts and the axis labels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "eq/band_response.h"
#include "eq/eq_graph.h"
#include "eq/graph_render.h"
#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/value_codec.h"

namespace cantovox {
namespace {

QGuiApplication& guiApp() {
    static int argc = 1;
    static char arg0[] = "test_eq";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

const QColor kOrange{255, 102, 0};

QRgb rgb(const QColor& c) {
    return c.rgb();
}

// A music page (group 0) with every band flat at 0 dB, high-pass off, low-pass off.
ParamTable flatMusic() {
    ParamTable image;
    for (int b = 0; b < bandCountOf(0); ++b) {
        image.set(0, BandSlot(0, b, 0), 1);                       // peaking
        image.set(0, BandSlot(0, b, 1), 60 + 15 * b);             // spread out
        image.set(0, BandSlot(0, b, 2), ParseValueText(3, 0.0));  // 0 dB
        image.set(0, BandSlot(0, b, 3), ParseValueText(4, 1.0));  // Q 1
    }
    const auto filters = filterSlotsOf(0);
    image.set(0, filters->hpFreq, 0);
    image.set(0, filters->lpFreq, kLowPassOffIndex);
    return image;
}

class GraphRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        guiApp();
        graph.CurveColour = kOrange;
    }
    EqGraph graph;  // 883 x 268
};

TEST_F(GraphRenderTest, GridLinesAndEdgesInTheirColours) {
    const QImage& bg = graph.renderer().background();
    const GraphMetrics& m = graph.metrics();
    ASSERT_EQ(bg.size(), QSize(883, 268));
    EXPECT_DOUBLE_EQ(m.GraphScale, 883.0 / 462);
    // The +12 dB and -24 dB edges (two pixels each) run across the full width.
    for (int x = 0; x < bg.width(); ++x) {
        for (int y : {0, 1, 266, 267})
            ASSERT_EQ(bg.pixel(x, y), rgb(graph_colour::kMainLine)) << x << "," << y;
    }
    // The 0 dB line is a main line, the -3 dB line a minor one, the field between is plain.
    const int y0 = roundPixel(GraphY(m, 0));
    EXPECT_EQ(y0, 89);
    EXPECT_EQ(bg.pixel(300, y0), rgb(graph_colour::kMainLine));
    EXPECT_EQ(bg.pixel(300, roundPixel(GraphY(m, -3))), rgb(graph_colour::kMinorLine));
    EXPECT_EQ(bg.pixel(301, y0 + 3), rgb(graph_colour::kField));
    // The decade lines and the left edge are main lines; 20 kHz a minor one.
    for (double f : {100.0, 1000.0, 10000.0})
        EXPECT_EQ(bg.pixel(roundPixel(GraphX(m, f)), 150), rgb(graph_colour::kMainLine)) << f;
    EXPECT_EQ(bg.pixel(0, 150), rgb(graph_colour::kMainLine));
    EXPECT_EQ(bg.pixel(roundPixel(GraphX(m, 20000)), 150), rgb(graph_colour::kMinorLine));
}

TEST_F(GraphRenderTest, CoordinatesMapBothWays) {
    const GraphMetrics& m = graph.metrics();
    EXPECT_NEAR(GraphX(m, 10), 0, 1e-9);
    EXPECT_NEAR(GraphX(m, 24000), 883, 1e-6);
    EXPECT_NEAR(GraphY(m, 12), 0, 1e-9);
    EXPECT_NEAR(GraphY(m, -24), 267, 1e-9);
    for (double f : {19.5, 1000.0, 20600.0})
        EXPECT_NEAR(GraphFrequencyAt(m, GraphX(m, f)), f, f * 1e-12);
    for (double g : {-24.0, -3.5, 0.0, 12.0})
        EXPECT_NEAR(GraphGainAt(m, GraphY(m, g)), g, 1e-12);
    // GraphScale follows the width.
    graph.renderer().BuildGraphBackground(GraphRenderer::kRebuild, {1400, 400});
    EXPECT_DOUBLE_EQ(graph.metrics().GraphScale, 1400.0 / 462);
    EXPECT_NEAR(GraphX(graph.metrics(), 24000), 1400, 1e-6);
    EXPECT_EQ(graph.renderer().picture().size(), QSize(1400, 400));
}

TEST_F(GraphRenderTest, AFlatPageDrawsOnTheZeroLine) {
    ASSERT_TRUE(graph.draw(kAllBands, 0, flatMusic()));
    const auto& pts = graph.renderer().CurvePoints();
    for (int i = 0; i < GridPoints; ++i) {
        ASSERT_EQ(pts[i].y(), 89) << i;
        ASSERT_EQ(pts[i].x(), roundPixel(i * 883.0 / 462)) << i;
    }
    // The curve covers the main line with orange along the plot.
    const QImage& pic = graph.renderer().picture();
    int orange = 0;
    for (int x = 5; x < 870; x += 7) {
        const QColor c = pic.pixelColor(x, 89);
        orange += c.red() > 240 && c.green() < 140 && c.blue() < 60;
    }
    EXPECT_GT(orange, 120);
}

TEST_F(GraphRenderTest, APeakOf12dBAt1kHzTopsThePlotThere) {
    ParamTable image = flatMusic();
    image.set(0, BandSlot(0, 7, 1), ParseValueText(2, 1000));
    image.set(0, BandSlot(0, 7, 2), ParseValueText(3, 12));
    ASSERT_TRUE(graph.draw(kAllBands, 0, image));
    const auto& pts = graph.renderer().CurvePoints();
    const int peak = static_cast<int>(std::nearbyint(GridIndexOf(1000)));
    ASSERT_EQ(peak, 273);
    // The sum's maximum is at the peak: +12 dB, the top row; nothing rises above it.
    const ResponseCurve sum = SumResponses(graph.bands(), graph.lastEntry());
    EXPECT_EQ(std::max_element(sum.begin(), sum.end()) - sum.begin(), peak);
    EXPECT_NEAR(sum[peak], 12.0, 0.01);
    EXPECT_EQ(pts[peak].y(), 0);
    for (int i = 0; i < GridPoints; ++i)
        ASSERT_GE(pts[i].y(), 0) << i;
    EXPECT_EQ(pts[0].y(), 89);
    // The picture shows orange at the peak's column near the top, and grid far from it.
    const QImage& pic = graph.renderer().picture();
    const int x = pts[peak].x();
    bool found = false;
    for (int y = 0; y <= 3; ++y) {
        const QColor c = pic.pixelColor(x, y);
        found = found || (c.red() > 240 && c.green() < 150 && c.blue() < 80);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(pic.pixel(x, 200), graph.renderer().background().pixel(x, 200));
}

TEST_F(GraphRenderTest, ASumAboveTheTopFallsOutsideThePlot) {
    ParamTable image = flatMusic();
    image.set(0, BandSlot(0, 5, 1), ParseValueText(2, 1000));
    image.set(0, BandSlot(0, 5, 2), ParseValueText(3, 12));
    image.set(0, BandSlot(0, 6, 1), ParseValueText(2, 1000));
    image.set(0, BandSlot(0, 6, 2), ParseValueText(3, 3));
    ASSERT_TRUE(graph.draw(kAllBands, 0, image));
    EXPECT_EQ(graph.renderer().CurvePoints()[273].y(), roundPixel(GraphY(graph.metrics(), 15)));
    EXPECT_LT(graph.renderer().CurvePoints()[273].y(), 0);
}

TEST_F(GraphRenderTest, MarkersSitOnTheirBandsAndFollowThePageLayout) {
    ParamTable image = flatMusic();
    image.set(0, BandSlot(0, 3, 1), ParseValueText(2, 1000));
    image.set(0, BandSlot(0, 3, 2), ParseValueText(3, -6));
    ASSERT_TRUE(graph.draw(kAllBands, 0, image));
    const GraphMetrics& m = graph.metrics();
    const auto& mk = graph.markers();
    EXPECT_EQ(mk[3].topLeft,
              QPoint(roundPixel(GraphX(m, 1000) - 7), roundPixel(GraphY(m, -6) - 7)));
    // A high-pass at its off position sits at 19 Hz on the 0 dB line.
    EXPECT_EQ(mk[kHighPassMarker].topLeft,
              QPoint(roundPixel(GraphX(m, 19) - 7), roundPixel(GraphY(m, 0) - 7)));
    for (int i = 0; i < kMarkerCount; ++i)
        EXPECT_EQ(mk[i].visible, i <= 14 || i >= kHighPassMarker) << i;
    // The hint EQ: five bands, no crossovers.
    ASSERT_TRUE(graph.draw(kAllBands, 15, ParamTable{}));
    for (int i = 0; i < kMarkerCount; ++i)
        EXPECT_EQ(graph.markers()[i].visible, i <= 4) << i;
}

TEST_F(GraphRenderTest, ValueLabelTextsAndSides) {
    GraphBand band;
    band.type = band_code::Peaking;
    band.gain = -3.5f;
    band.Q = 1.0f;
    band.frequency = 1000.0f;
    EXPECT_EQ(ValueLabelText(band), QStringLiteral("-3.5dB\nQ:1.00\n1000.00Hz"));
    GraphBand lp;
    lp.type = band_code::LowPass + 3;
    lp.frequency = 20000.0f;
    EXPECT_EQ(ValueLabelText(lp), QStringLiteral("LPF:20000.00Hz"));
    lp.type = band_code::HighPass;
    lp.frequency = 19.0f;
    EXPECT_EQ(ValueLabelText(lp), QStringLiteral("HPF:19.00Hz"));

    ParamTable image = flatMusic();
    image.set(0, BandSlot(0, 2, 2), ParseValueText(3, -3.5));
    ASSERT_TRUE(graph.draw(kAllBands, 0, image));
    EXPECT_FALSE(graph.valueLabel().visible);
    ASSERT_TRUE(graph.draw(2, 0, image));
    EXPECT_TRUE(graph.valueLabel().visible);
    EXPECT_EQ(graph.valueLabel().marker, 2);
    EXPECT_FALSE(graph.valueLabel().below);  // a cut: above the marker
    ASSERT_TRUE(graph.draw(3, 0, image));
    EXPECT_TRUE(graph.valueLabel().below);  // 0 dB: under it
    // The low-pass entry of the music page (entry 16) belongs to marker 21.
    ASSERT_TRUE(graph.draw(16, 0, image));
    EXPECT_EQ(graph.valueLabel().marker, kLowPassMarker);
    EXPECT_TRUE(graph.valueLabel().text.startsWith(QStringLiteral("LPF:")));
}

TEST_F(GraphRenderTest, OutOfRangeRequestsDrawNothing) {
    ASSERT_TRUE(graph.draw(kAllBands, 0, flatMusic()));
    const QImage before = graph.renderer().picture().copy();
    ParamTable loud = flatMusic();
    loud.set(0, BandSlot(0, 0, 2), ParseValueText(3, 12));
    EXPECT_FALSE(graph.draw(101, 0, loud));
    EXPECT_FALSE(graph.draw(kAllBands, 18, loud));
    EXPECT_EQ(graph.renderer().picture(), before);
}

TEST_F(GraphRenderTest, AxisLabelsKeepTheirNamesAndMoveWithTheSize) {
    auto labels = GraphAxisLabels(graph.metrics());
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[0].name, QStringLiteral("EQLabelY0"));
    EXPECT_EQ(labels[0].text, QStringLiteral("-24dB"));
    EXPECT_EQ(labels[10].text, QStringLiteral("36dB"));
    EXPECT_EQ(labels[11].name, QStringLiteral("EQLabelX11"));
    EXPECT_EQ(labels[16].text, QStringLiteral("1KHz"));
    EXPECT_EQ(labels[20].text, QStringLiteral("20KHz"));
    // -24dB: 32 x 13, right of it the plot; 1KHz centred under its line.
    EXPECT_EQ(labels[0].rect, QRect(-34, 267 - 6, 32, 13));
    EXPECT_EQ(labels[16].rect, QRect(roundPixel(GraphX(graph.metrics(), 1000)) - 18, 268, 36, 13));
    graph.renderer().BuildGraphBackground(GraphRenderer::kRebuild, {1200, 300});
    auto moved = GraphAxisLabels(graph.metrics());
    EXPECT_EQ(moved[16].name, labels[16].name);
    EXPECT_EQ(moved[16].rect.top(), 300);
}

}  // namespace
}  // namespace cantovox
