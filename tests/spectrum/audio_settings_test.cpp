// The audio component's settings, the cutting of the captured stream into blocks, the choice
// of input and the error texts, without a sound server.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "spectrum/audio_errors.h"
#include "spectrum/audio_inputs.h"
#include "spectrum/audio_settings.h"
#include "spectrum/block_assembler.h"

namespace cantovox {
namespace {

// Defaults: device -1, 8-bit mono at 48000 Hz, 1024 samples. A block is therefore 1024 × 1 byte ×
// 1 channel = 1024 bytes.
TEST(AudioSettings, DefaultsAndTheStoredValues) {
    AudioSettings s;
    EXPECT_EQ(s.AudioDeviceID(), -1);
    EXPECT_EQ(s.BitsPerSample(), SampleBits::Bits8);
    EXPECT_EQ(s.Channels(), AudioChannels::Mono);
    EXPECT_EQ(s.SampleRate(), 48000);
    EXPECT_EQ(s.NoSamples(), 1024);
    EXPECT_EQ(s.blockBytes(), 1024);
    EXPECT_EQ(s.format().sampleFormat(), QAudioFormat::UInt8);
    EXPECT_EQ(s.format().channelCount(), 1);

    // Each pair is a device number given and the one stored: 9 and 0 are kept, while 10, 12 and
    // every negative number tried come back as -1.
    for (const auto& [given, stored] :
         std::vector<std::pair<int, int>>{{12, -1}, {10, -1}, {9, 9}, {0, 0}, {-1, -1}, {-7, -1}}) {
        s.setAudioDeviceID(given);
        EXPECT_EQ(s.AudioDeviceID(), stored) << given;
    }

    // Splitting needs stereo: asked for on mono it stays off. At 16-bit stereo it holds, and a
    // block grows to 1024 × 2 bytes × 2 channels = 4096 bytes.
    s.setSplitChannels(true);  // mono: refused
    EXPECT_FALSE(s.SplitChannels());
    s.setChannels(AudioChannels::Stereo);
    s.setBitsPerSample(SampleBits::Bits16);
    s.setSplitChannels(true);
    EXPECT_TRUE(s.SplitChannels());
    EXPECT_EQ(s.blockBytes(), 4096);
    s.setChannels(AudioChannels::Mono);  // back to mono clears it
    EXPECT_FALSE(s.SplitChannels());
}

// One delivered block copied out of the callback: its bytes (the left channel when split) and the
// right channel, which is empty when unsplit.
struct Delivered {
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> right;
};

// The reads cross block edges at odd places, yet three whole blocks must come out in stream order,
// and 3172 − 3 × 1024 = 100 bytes stay pending.
TEST(BlockAssembler, HandsOnWholeBlocksInOrderWhateverTheReadSizes) {
    std::vector<Delivered> got;
    BlockAssembler a(1024, false, 1,
                     [&](const std::uint8_t* d, std::size_t n, const std::uint8_t* r) {
                         EXPECT_EQ(r, nullptr);
                         got.push_back({{d, d + n}, {}});
                     });
    std::vector<std::uint8_t> stream(3 * 1024 + 100);
    std::iota(stream.begin(), stream.end(), 0);  // wraps at 256: position is visible mod 256
    std::size_t at = 0;
    for (const std::size_t chunk : {1u, 1023u, 2400u, 1u, 3u, 100u}) {
        // The 2400-byte read is cut to the 2148 bytes left of 3172. The last three reads then feed
        // zero bytes, which must hand on nothing.
        const std::size_t n = std::min(chunk, stream.size() - at);
        a.feed(stream.data() + at, n);
        at += n;
    }
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t b = 0; b < 3; ++b) {
        ASSERT_EQ(got[b].data.size(), 1024u);
        EXPECT_TRUE(std::equal(got[b].data.begin(), got[b].data.end(),
                               stream.begin() + static_cast<std::ptrdiff_t>(b * 1024)));
    }
    EXPECT_EQ(a.pending(), 100u);
}

TEST(BlockAssembler, SplitsStereoBlocksIntoLeftAndRight) {
    std::vector<Delivered> got;
    // 16-bit stereo: frames of L0 L1 R0 R1.
    BlockAssembler a(8, true, 2, [&](const std::uint8_t* d, std::size_t n, const std::uint8_t* r) {
        // In each frame the first two bytes go to the left and the next two to the right, so each
        // side gets n = 4 bytes.
        got.push_back({{d, d + n}, {r, r + n}});
    });
    const std::uint8_t frames[] = {1, 2, 9, 9, 3, 4, 8, 8};
    a.feed(frames, sizeof frames);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(got[0].right, (std::vector<std::uint8_t>{9, 9, 8, 8}));
}

std::vector<AudioInputInfo> twoInputs() {
    std::vector<AudioInputInfo> inputs(2);
    inputs[0].index = 0;
    inputs[0].id = "alsa_input.usb-mic";
    inputs[0].description = "USB Microphone";
    inputs[1].index = 1;
    inputs[1].id = "alsa_input.pci.analog-stereo";
    inputs[1].description = "Built-in Audio";
    inputs[1].isDefault = true;
    return inputs;
}

TEST(AudioInputs, AChoiceNamesAnInputByIdDescriptionOrNumber) {
    const auto inputs = twoInputs();
    struct Case {
        const char* choice;
        int index;  // -1: none
    };
    // A choice matches an exact id, an exact description or a listed index. "2" is past the end,
    // "-1" is no index, and "usb", only part of an id, matches nothing.
    for (const Case& c : {Case{"alsa_input.usb-mic", 0}, Case{"Built-in Audio", 1}, Case{"1", 1},
                          Case{"0", 0}, Case{"2", -1}, Case{"-1", -1}, Case{"usb", -1}}) {
        const auto found = findAudioInput(inputs, QString::fromUtf8(c.choice));
        EXPECT_EQ(found ? found->index : -1, c.index) << c.choice;
    }
    // Without a choice, AudioDeviceID: -1 the default, a number that input, past the end none.
    EXPECT_EQ(selectAudioInput(inputs, {}, -1)->index, 1);
    // Device 0 picks index 0, and 5 is past the end. A choice that names no input gives nothing,
    // even with the default device.
    EXPECT_EQ(selectAudioInput(inputs, {}, 0)->index, 0);
    EXPECT_FALSE(selectAudioInput(inputs, {}, 5));
    EXPECT_FALSE(selectAudioInput(inputs, QStringLiteral("nope"), -1));
    EXPECT_EQ(describeAudioInputs(inputs),
              QStringLiteral("0 alsa_input.usb-mic (USB Microphone), 1 "
                             "alsa_input.pci.analog-stereo (Built-in Audio)"));
}

// compose joins message and reason with a space. The Open text already ends in a colon and a
// space, hence two spaces; with no reason, the message stands alone.
TEST(AudioErrors, TheReasonFollowsTheMessageAfterASpace) {
    EXPECT_EQ(audio_error::compose(audio_error::Open, QStringLiteral("no audio input device")),
              QStringLiteral("Could not open the input device for recording:  no audio input "
                             "device"));
    EXPECT_EQ(audio_error::compose(audio_error::AddBuffer, {}),
              QStringLiteral("Error adding input buffer"));
}

}  // namespace
}  // namespace cantovox
