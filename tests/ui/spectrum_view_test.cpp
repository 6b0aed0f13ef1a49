// The live spectrum on the window: the spectrum button without an audio input, the bars of
// fed blocks under the EQ curve on Timer1's pacing, the P key's freeze and dragging.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "app_fixture.h"
#include "eq/graph_render.h"
#include "spectrum/spectrum_blocks.h"
#include "ui/eq_graph_widget.h"
#include "ui/graph_interaction.h"
#include "ui/spectrum_view.h"
#include "ui/widgets/bitmap_button.h"

namespace cantovox::test {
namespace {

const QString kNoDeviceZh = QStringLiteral(": 没检测到音频设备");
const QString kNoDeviceEn = QStringLiteral(": Audio device is not detected");

bool isBarPixel(QRgb p) {
    return (p & 0xFFFFFF) == (kSpectrumBarColour & 0xFFFFFF);
}

bool isCurvePixel(QRgb p) {  // the orange curve of the music page
    return qRed(p) > 180 && qGreen(p) > 60 && qBlue(p) < 90;
}

struct GraphProbe {
    explicit GraphProbe(AppFixture& f)
        : widget(dynamic_cast<EqGraphWidget*>(f.ui().graph)),
          interaction(widget != nullptr ? widget->findChild<GraphInteraction*>() : nullptr),
          spectrum(f.controller->spectrum()) {}

    const QImage& picture() const { return widget->graph().renderer().picture(); }

    // The most bar pixels in one column within 4 columns of the frequency's place.
    struct Column {
        int x = 0;
        int barPixels = 0;
    };
    Column tallestBarNear(double hz) const {
        const QImage& img = picture();
        const int centre = static_cast<int>(std::lround(GraphX(widget->graph().metrics(), hz)));
        Column best;
        for (int x = std::max(0, centre - 4); x <= std::min(img.width() - 1, centre + 4); ++x) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                n += isBarPixel(img.pixel(x, y)) ? 1 : 0;
            if (n > best.barPixels)
                best = {x, n};
        }
        return best;
    }
    bool anyBars() const {
        const QImage& img = picture();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (isBarPixel(img.pixel(x, y)))
                    return true;
        return false;
    }
    bool curveInColumn(int x) const {
        const QImage& img = picture();
        for (int y = 0; y < img.height(); ++y)
            if (isCurvePixel(img.pixel(x, y)))
                return true;
        return false;
    }

    // One spectrum frame: 11 steps of Timer1 (computation on the fifth, drawing on the last).
    void frame() const {
        for (int i = 0; i <= SpectrumState::kLastTick; ++i)
            interaction->Timer1Timer();
    }
    void feed(const std::vector<std::uint8_t>& block) const {
        spectrum.display().latestBlock().offer(block.data(), block.size());
    }

    EqGraphWidget* widget;
    GraphInteraction* interaction;
    SpectrumView& spectrum;
};

TEST(SpectrumViewTest, TheSpectrumButtonWithoutAnAudioInputSaysSoInTheWindowsLanguage) {
    // No sound server: the capture's start fails and AudioAvailable is cleared.
    qputenv("PULSE_SERVER", "unix:/nonexistent/cantovox-test/native");
    AppFixture f(/*captureAudio=*/true);
    GraphProbe g(f);
    ASSERT_NE(g.widget, nullptr);
    AudioCapture& audio = g.spectrum.audio();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !audio.AudioAvailable() || audio.isCapturing(); }, 10000));
    if (audio.isCapturing())
        GTEST_SKIP() << "a sound server answered; the no-device path was not reached";
    EXPECT_TRUE(f.shownMessages.empty()) << "nothing is shown at start-up";

    auto* button = f.w<BitmapButton>("PinPPBtn");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(f.shownMessages.size(), 1u);
    EXPECT_TRUE(f.shownMessages.back().endsWith(kNoDeviceZh))
        << f.shownMessages.back().toStdString();
    EXPECT_FALSE(g.spectrum.display().state().SpectrumOn);
    EXPECT_TRUE(button->isOn()) << "the button keeps its toggled state";
    EXPECT_FALSE(g.anyBars());

    // Each press says it again, in the language of the moment; Timer1 is not kept running.
    f.ui().UiLanguage = 0;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(f.shownMessages.size(), 2u);
    EXPECT_TRUE(f.shownMessages.back().endsWith(kNoDeviceEn))
        << f.shownMessages.back().toStdString();
    g.interaction->Timer1Timer();
    EXPECT_FALSE(g.interaction->timer1().isActive());
}

TEST(SpectrumViewTest, FedBlocksShowAsBarsUnderTheCurveAndStayThroughRedraws) {
    AppFixture f;
    GraphProbe g(f);
    ASSERT_NE(g.interaction, nullptr);
    QTest::mouseClick(f.w<BitmapButton>("PinPPBtn"), Qt::LeftButton);
    ASSERT_TRUE(g.spectrum.display().state().SpectrumOn);
    EXPECT_TRUE(f.shownMessages.empty());
    EXPECT_TRUE(g.interaction->timer1().isActive()) << "Timer1 paces the spectrum";

    g.feed(sineBlock(1000.0));
    g.frame();
    const int height = g.picture().height();
    const GraphProbe::Column tone = g.tallestBarNear(1000.0);
    EXPECT_GT(tone.barPixels, height * 9 / 10) << "a full-scale 1 kHz tone reaches the top";
    // Far from the tone only the leakage of the unwindowed block shows.
    EXPECT_LT(g.tallestBarNear(12000.0).barPixels, height / 4);
    EXPECT_TRUE(g.curveInColumn(tone.x)) << "the curve is drawn over the bars";

    // An EQ redraw keeps the bars of the last frame under the new curve.
    f.ui().drawEqGraph(100, f.ui().currentPageGroup());
    EXPECT_GT(g.tallestBarNear(1000.0).barPixels, height * 9 / 10);
    EXPECT_TRUE(g.curveInColumn(tone.x));

    // Switching off removes the bars, and Timer1 stops once it has nothing else to do.
    QTest::mouseClick(f.w<BitmapButton>("PinPPBtn"), Qt::LeftButton);
    EXPECT_FALSE(g.spectrum.display().state().SpectrumOn);
    EXPECT_FALSE(g.anyBars());
    for (int i = 0; i < 3; ++i)
        g.interaction->Timer1Timer();
    EXPECT_FALSE(g.interaction->timer1().isActive());
}

TEST(SpectrumViewTest, ThePKeyFreezesTheBarsAndSwitchingOnAgainUnfreezes) {
    AppFixture f;
    GraphProbe g(f);
    ASSERT_NE(g.interaction, nullptr);
    auto* button = f.w<BitmapButton>("PinPPBtn");
    QTest::mouseClick(button, Qt::LeftButton);
    g.feed(sineBlock(1000.0));
    g.frame();
    const int height = g.picture().height();
    ASSERT_GT(g.tallestBarNear(1000.0).barPixels, height * 9 / 10);

    QWidget* focus = f.w<QLineEdit>("Examplexx");
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_P);
    ASSERT_TRUE(f.controller->spectrumFrozen());
    g.feed(silentBlock());  // not kept while frozen: the same tone is analysed again
    g.frame();
    EXPECT_GT(g.tallestBarNear(1000.0).barPixels, height * 9 / 10);

    QTest::keyClick(focus, Qt::Key_P);
    ASSERT_FALSE(f.controller->spectrumFrozen());
    g.feed(silentBlock());
    g.frame();
    EXPECT_LT(g.tallestBarNear(1000.0).barPixels, height / 10);

    // Off and on again clears a freeze.
    QTest::keyClick(focus, Qt::Key_P);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(f.controller->spectrumFrozen());
    g.feed(sineBlock(1000.0));
    g.frame();
    EXPECT_GT(g.tallestBarNear(1000.0).barPixels, height * 9 / 10);
}

TEST(SpectrumViewTest, DraggingAMarkerSuspendsTheSpectrum) {
    AppFixture f;
    GraphProbe g(f);
    ASSERT_NE(g.interaction, nullptr);
    QTest::mouseClick(f.w<BitmapButton>("PinPPBtn"), Qt::LeftButton);
    g.feed(sineBlock(1000.0));
    g.frame();
    const int height = g.picture().height();

    GraphMarker* marker = g.widget->marker(0);
    g.interaction->EP1MouseDown(marker, Qt::LeftButton, QPoint(7, 7));
    ASSERT_TRUE(g.interaction->dragging());
    EXPECT_TRUE(g.spectrum.display().state().Dragging);
    g.feed(silentBlock());  // not kept during the drag
    g.frame();
    EXPECT_EQ(g.spectrum.display().state().SpectrumTick, 0) << "no pacing while dragging";
    g.interaction->EP1MouseUp(marker, Qt::LeftButton, QPoint(7, 7));
    EXPECT_FALSE(g.spectrum.display().state().Dragging);
    g.frame();
    EXPECT_GT(g.tallestBarNear(1000.0).barPixels, height * 9 / 10);
}

}  // namespace
}  // namespace cantovox::test
