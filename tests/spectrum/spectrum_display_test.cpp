// The spectrum's switches and pacing as the window drives them: the 11-tick frame, the
// message without audio, the freeze key, suspension while a marker is dragged, and which
// blocks LatestBlock keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spectrum/spectrum_display.h"
#include "spectrum_blocks.h"

namespace cantovox {
namespace {

using test::silentBlock;
using test::sineBlock;

// The steps of `n` ticks, as a string: '.' none, 'C' compute, 'D' draw.
template <typename Ticker>
std::string ticks(Ticker& t, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        switch (t.tick()) {
            case SpectrumStep::None:
                s += '.';
                break;
            case SpectrumStep::Compute:
                s += 'C';
                break;
            case SpectrumStep::Draw:
                s += 'D';
                break;
        }
    }
    return s;
}

void offer(SpectrumDisplay& d, const std::vector<std::uint8_t>& block) {
    d.latestBlock().offer(block.data(), block.size());
}

TEST(SpectrumPacing, ComputesSixTicksBeforeDrawingEveryElevenTicks) {
    SpectrumState s;
    EXPECT_EQ(ticks(s, 20), std::string(20, '.'));  // off: nothing, the counter stays
    EXPECT_EQ(s.SpectrumTick, 0);

    ASSERT_EQ(s.switchSpectrum(true, true), SpectrumSwitch::On);
    EXPECT_EQ(ticks(s, 22), "....C.....D....C.....D");

    // A drag holds the count where it is; the frame goes on after it.
    EXPECT_EQ(ticks(s, 3), "...");
    s.setDragging(true);
    EXPECT_EQ(ticks(s, 30), std::string(30, '.'));
    EXPECT_EQ(s.SpectrumTick, 3);
    s.setDragging(false);
    EXPECT_EQ(ticks(s, 8), ".C.....D");
}

TEST(SpectrumSwitch, WithoutAudioTheButtonShowsTheMessageAndTheSpectrumStaysOff) {
    SpectrumDisplay d;
    EXPECT_EQ(d.switchSpectrum(true, false), SpectrumSwitch::NoAudioDevice);
    EXPECT_FALSE(d.state().SpectrumOn);
    EXPECT_EQ(d.switchSpectrum(false, false), SpectrumSwitch::NoAudioDevice);  // each press
    EXPECT_STREQ(kNoAudioDeviceMessage.chinese, "没检测到音频设备");
    EXPECT_STREQ(kNoAudioDeviceMessage.english, "Audio device is not detected");

    // Nothing is kept or paced while it is off.
    offer(d, sineBlock(1000));
    EXPECT_EQ(d.latestBlock().size(), 0u);
    EXPECT_EQ(ticks(d, 11), std::string(11, '.'));

    EXPECT_EQ(d.switchSpectrum(true, true), SpectrumSwitch::On);
    EXPECT_EQ(d.switchSpectrum(false, true), SpectrumSwitch::Off);
}

TEST(SpectrumFreeze, ThePKeyFreezesTheBarsAndSwitchingOnAgainUnfreezes) {
    SpectrumDisplay d;
    d.switchSpectrum(true, true);
    offer(d, sineBlock(1000));
    ticks(d, 11);
    EXPECT_EQ(spectrumPeak(d.frame()).bin, 43);

    d.toggleFreeze();
    EXPECT_TRUE(d.state().SpectrumFrozen);
    offer(d, sineBlock(3000));  // not kept: the same block is analysed again and again
    ticks(d, 11);
    EXPECT_EQ(spectrumPeak(d.frame()).bin, 43);

    d.toggleFreeze();  // P again
    offer(d, sineBlock(3000));
    ticks(d, 11);
    EXPECT_EQ(spectrumPeak(d.frame()).bin, 128);

    d.toggleFreeze();
    d.switchSpectrum(false, true);
    d.switchSpectrum(true, true);  // switching on clears the freeze
    EXPECT_FALSE(d.state().SpectrumFrozen);
    offer(d, sineBlock(1000));
    ticks(d, 11);
    EXPECT_EQ(spectrumPeak(d.frame()).bin, 43);
}

TEST(SpectrumDrag, ADraggedMarkerSuspendsUpdatesAndTheLastBarsStay) {
    SpectrumDisplay d;
    d.switchSpectrum(true, true);
    offer(d, sineBlock(1000));
    ticks(d, 11);
    const auto before = d.bars(kStandardPlotSize);

    d.setDragging(true);
    offer(d, sineBlock(3000));
    EXPECT_EQ(ticks(d, 40), std::string(40, '.'));
    const auto during = d.bars(kStandardPlotSize);  // what a redraw under the moving curve shows
    ASSERT_EQ(during.size(), before.size());
    for (std::size_t i = 0; i < during.size(); ++i)
        EXPECT_EQ(during[i].top, before[i].top);

    d.setDragging(false);
    offer(d, sineBlock(3000));
    ticks(d, 11);
    EXPECT_EQ(spectrumPeak(d.frame()).bin, 128);
}

TEST(LatestBlock, KeepsTheWholeLastBlockAndNothingFromAnEmptyOne) {
    LatestBlock latest;
    latest.setKeeping(true);
    const auto first = sineBlock(500, 60, 1024);
    latest.offer(first.data(), first.size());
    latest.offer(first.data(), 0);  // a block that came back empty
    EXPECT_EQ(latest.size(), 1024u);

    // Exactly the bytes delivered, also when a block is longer than the FFT uses.
    const auto longer = sineBlock(700, 60, 2048);
    latest.offer(longer.data(), longer.size());
    EXPECT_EQ(latest.size(), 2048u);
    std::vector<std::uint8_t> out(1024);
    EXPECT_EQ(latest.copyTo(out), 1024u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), longer.begin()));

    latest.setKeeping(false);  // spectrum off: the last content stays
    const auto silent = silentBlock();
    latest.offer(silent.data(), silent.size());
    latest.copyTo(out);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), longer.begin()));
}

}  // namespace
}  // namespace cantovox
