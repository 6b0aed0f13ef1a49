// The real capture path: AudioCapture and `cantovox-cli audio` against a PulseAudio daemon of
// the test's own (pulse_rig.h), with tones played into its null sink; and the paths without a
// sound server or without the chosen input. Where PulseAudio is not installed the real path
// is skipped, and says so.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <atomic>
#include <deque>

#include "pulse_rig.h"
#include "spectrum/audio_capture.h"
#include "spectrum/spectrum_display.h"
#include "support/qt_wait.h"

namespace cantovox::test {
namespace {

constexpr int kStartBoundMs = 15'000;
constexpr int kToneBoundMs = 30'000;

// One daemon for the whole test program, started before any test touches Qt Multimedia:
// Qt connects to the sound server once per process. Without a daemon the program sees no
// sound server at all, whatever runs on the machine.
PulseRig* rig = nullptr;

class PulseEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        ensureCoreApp();
        rig = new PulseRig;
        qputenv("PULSE_SERVER", rig->ok() ? rig->server().toUtf8()
                                          : QByteArray("unix:/nonexistent/cantovox-no-server"));
    }
    void TearDown() override {
        delete rig;
        rig = nullptr;
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PulseEnvironment);

#define SKIP_WITHOUT_SOUND_SERVER() \
    if (!rig->ok())                 \
    GTEST_SKIP() << "real capture path not tested: no PulseAudio daemon (" << rig->reason() << ")"

struct ExeRun {
    int status = -1;
    std::string out;
    std::string err;
};

ExeRun runCli(const QStringList& args, const QString& pulseServer) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), pulseServer);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CANTOVOX_CLI_EXE), args);
    EXPECT_TRUE(p.waitForStarted(kStartBoundMs));
    EXPECT_TRUE(p.waitForFinished(60'000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

std::vector<QJsonObject> jsonLines(const std::string& out) {
    std::vector<QJsonObject> lines;
    for (const QByteArray& line : QByteArray::fromStdString(out).split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        lines.push_back(doc.object());
    }
    return lines;
}

TEST(NoAudioDevice, TheToolSaysThereIsNoInputAndExitsWith1) {
    const QString none = QStringLiteral("unix:/nonexistent/cantovox-no-server");
    for (const QStringList& args :
         {QStringList{"audio", "list"}, QStringList{"audio", "spectrum", "--frames", "1"},
          QStringList{"audio", "spectrum", "--input", "test_mic", "--json"}}) {
        const ExeRun r = runCli(args, none);
        EXPECT_EQ(r.status, 1) << args.join(' ').toStdString();
        EXPECT_NE(r.err.find("cantovox-cli: no audio input: no sound server answered"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(NoAudioDevice, AnInputThatCannotBeUsedClearsAudioAvailable) {
    AudioCapture capture;
    EXPECT_TRUE(capture.AudioAvailable());  // until a start fails
    capture.setInput(QStringLiteral("no-such-input"));
    EXPECT_FALSE(capture.startAndWait(kStartBoundMs));
    EXPECT_FALSE(capture.AudioAvailable());
    EXPECT_FALSE(capture.isCapturing());
    // No server: no input at all; with one: not this input.
    EXPECT_EQ(capture.lastError(),
              QStringLiteral("Could not open the input device for recording:  ") +
                  (rig->ok() ? "no such audio input" : "no audio input device"));
    EXPECT_TRUE(capture.Stop());
}

TEST(LiveCapture, TheSpectrumPeakFollowsA1kHzThenA3kHzTone) {
    SKIP_WITHOUT_SOUND_SERVER();
    SpectrumDisplay display;
    std::atomic<int> blocks{0};
    std::atomic<bool> sizesRight{true};
    AudioCapture capture;  // the default input
    capture.setOnRecord([&](const std::uint8_t* data, std::size_t size, const std::uint8_t* r) {
        if (size != 1024 || r != nullptr)
            sizesRight = false;
        display.latestBlock().offer(data, size);
        ++blocks;
    });
    ASSERT_TRUE(capture.startAndWait(kStartBoundMs)) << capture.lastError().toStdString();
    EXPECT_TRUE(capture.AudioAvailable());
    ASSERT_TRUE(capture.input());
    // The server's default input, not the first one Qt lists.
    EXPECT_EQ(capture.input()->id, QByteArray("test_mic"));
    ASSERT_EQ(display.switchSpectrum(true, capture.AudioAvailable()), SpectrumSwitch::On);

    // The window's pacing on a real 10 ms timer; the peak bin of each drawn frame.
    std::deque<int> peaks;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (display.tick() == SpectrumStep::Draw)
            peaks.push_back(spectrumPeak(display.frame()).bin);
    });
    timer.start();
    auto steadyAt = [&](int bin) {
        return peaks.size() >= 3 && peaks[peaks.size() - 1] == bin &&
               peaks[peaks.size() - 2] == bin && peaks[peaks.size() - 3] == bin;
    };

    auto tone = rig->playTone(1000);
    ASSERT_TRUE(tone);
    EXPECT_TRUE(waitUntil([&] { return steadyAt(43); }, kToneBoundMs))  // 1007.8 Hz
        << "blocks " << blocks << ", last peak " << (peaks.empty() ? -1 : peaks.back());
    // The bars stand at the top over 1 kHz.
    int top = 0;
    for (const SpectrumBar& b : display.bars(kStandardPlotSize))
        top += (b.bin == 43 && b.top <= 4) ? 1 : 0;
    EXPECT_GE(top, 1);

    endProcess(*tone);
    tone = rig->playTone(3000);
    ASSERT_TRUE(tone);
    EXPECT_TRUE(waitUntil([&] { return steadyAt(128); }, kToneBoundMs))  // 3000 Hz exactly
        << "last peak " << (peaks.empty() ? -1 : peaks.back());
    endProcess(*tone);

    EXPECT_TRUE(sizesRight);
    EXPECT_TRUE(capture.isCapturing());
    EXPECT_TRUE(capture.Stop());
    const int stoppedAt = blocks;
    drainEvents();
    EXPECT_EQ(blocks, stoppedAt);  // nothing arrives after Stop
}

TEST(LiveCapture, AudioSpectrumJsonFollowsAKnownTone) {
    SKIP_WITHOUT_SOUND_SERVER();
    auto tone = rig->playTone(1000);
    ASSERT_TRUE(tone);
    const ExeRun r = runCli({"audio", "spectrum", "--json", "--frames", "8"}, rig->server());
    endProcess(*tone);
    ASSERT_EQ(r.status, 0) << r.err;
    // The default input is the server's, though Qt lists other_mic first.
    EXPECT_NE(r.err.find("input 1 test_mic"), std::string::npos) << r.err;
    const std::vector<QJsonObject> frames = jsonLines(r.out);
    ASSERT_EQ(frames.size(), 8u) << r.out;
    int atTone = 0;
    for (const QJsonObject& f : frames) {
        EXPECT_EQ(f.value("bars").toArray().size(), 127);
        atTone += f.value("peakHz").toDouble() == 1007.81 ? 1 : 0;  // bin 43
    }
    // The tone was playing before the capture started; allow a frame or two of the start.
    EXPECT_GE(atTone, 6) << r.out;
    const QJsonObject last = frames.back();
    EXPECT_EQ(last.value("peakHz").toDouble(), 1007.81);
    EXPECT_GT(last.value("peakDb").toDouble(), 0.0);
    // The bar over 1 kHz (the 75th, bin 43) reaches the top of the plot.
    EXPECT_GT(last.value("bars").toArray().at(74).toDouble(), 0.98) << r.out;
}

TEST(LiveCapture, TheListMarksTheServersDefaultAndAnUnknownInputIsAUsageError) {
    SKIP_WITHOUT_SOUND_SERVER();
    const ExeRun list = runCli({"audio", "list", "--json"}, rig->server());
    ASSERT_EQ(list.status, 0) << list.err;
    const QJsonArray inputs = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
    ASSERT_EQ(inputs.size(), 2) << list.out;
    int defaults = 0;
    for (const auto& v : inputs) {
        const QJsonObject in = v.toObject();
        if (in.value("default").toBool()) {
            ++defaults;
            EXPECT_EQ(in.value("id").toString(), QStringLiteral("test_mic"));
        }
    }
    EXPECT_EQ(defaults, 1);

    const ExeRun unknown =
        runCli({"audio", "spectrum", "--input", "line-in", "--frames", "1"}, rig->server());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("'line-in' is not an audio input; the inputs are: "),
              std::string::npos)
        << unknown.err;
    EXPECT_NE(unknown.err.find("test_mic"), std::string::npos);
    EXPECT_NE(unknown.err.find("other_mic"), std::string::npos);

    // By description and by number, the same input.
    for (const char* choice : {"0", "1"}) {
        const ExeRun r =
            runCli({"audio", "spectrum", "--input", choice, "--frames", "1"}, rig->server());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("input ") + choice + " "), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace cantovox::test
