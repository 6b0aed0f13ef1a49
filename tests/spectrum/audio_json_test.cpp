// The frame line of `cantovox-cli audio spectrum --json` for a known tone.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/audio_frame.h"
#include "spectrum/spectrum_bars.h"
#include "spectrum_blocks.h"

namespace cantovox {
namespace {

TEST(AudioSpectrumJson, AFullScaleToneGivesItsBinAndBarsAtTheTop) {
    SpectrumAnalyser analyser;
    analyser.compute(test::sineBlock(1000));
    const std::string line = cli::spectrumFrameLine(analyser.frame(), false, true);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line a frame

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
    const QJsonObject frame = doc.object();
    EXPECT_DOUBLE_EQ(frame.value("peakHz").toDouble(), 1007.81);  // bin 43, to 2 decimals
    // A full-scale sine's magnitude is near 1024 / 2, 12 dB over 128, less the part of it
    // that falls beside the bin.
    EXPECT_GT(frame.value("peakDb").toDouble(), 9.0);
    EXPECT_LT(frame.value("peakDb").toDouble(), 12.0);
    const QJsonArray bars = frame.value("bars").toArray();
    ASSERT_EQ(bars.size(), 127);
    // The bar over 1 kHz reaches the top (1.88 of 268 pixels below it).
    EXPECT_NEAR(bars[74].toDouble(), 0.993, 0.001);
    const std::vector<SpectrumBar> geometry =
        SpectrumBars(analyser.frame(), kStandardPlotSize, false);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        EXPECT_NEAR(bars[i].toDouble(),
                    geometry[static_cast<std::size_t>(i)].fraction(kStandardPlotSize.height()),
                    0.00005);
    }
}

}  // namespace
}  // namespace cantovox
