// The PC's audio input from a shell: the inputs there are, and the live spectrum of one, with
// the window's capture, FFT and bar geometry. Installers check an input with it before a
// session; the tests reach the real capture path through it without a window.
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <sstream>

#include "cli/audio_frame.h"
#include "cli/cli_json.h"
#include "cli/commands.h"
#include "spectrum/audio_capture.h"
#include "spectrum/audio_inputs.h"
#include "spectrum/spectrum_display.h"

namespace cantovox::cli {

// The usage text of the audio command. The figures it quotes (11 ticks of 10 ms, the 883 x 268
// plot, 23.4375 Hz a bin, the -52 and -64 dB floors) come from the display and are not derived
// anywhere in this file, so they must be kept in step with it by hand.
const char* const kAudioHelp =
    R"(Usage: cantovox-cli audio list [--json]
       cantovox-cli audio spectrum [--input NAME|ID] [--frames N] [--low] [--json]

The audio inputs of this PC, as the program's spectrum display sees them (no box needed).

list       every input: its number (the AudioDeviceID), its id and its description; the
           input capture uses by default is marked *
  --json   [{"index": 0, "id": "...", "description": "...", "default": true}, ...]

spectrum   capture from an input and print the spectrum of every display frame, paced as
           the window paces it (one frame every 11 ticks of 10 ms); frames start once the
           input delivers sound
  --input NAME|ID  the input by id, description or number (see 'audio list'); else the
                   default input
  --frames N       stop after N frames (default: until interrupted)
  --low            the low floor of the display: -64 dB instead of -52 dB
  --json           one line per frame: {"peakHz": F, "peakDb": L, "bars": [...]}, with
                   peakHz the centre of the strongest bin 1..1023 (23.4375 Hz a bin), peakDb
                   its level (0 dB is a full-scale sine's magnitude of 128) and bars the
                   heights of the display's bars on the 883 x 268 plot, as fractions of the
                   plot height

Exit status 1 when there is no sound server or no input, or capture fails; 2 for an input
that does not exist (the message names the inputs there are).
)";

namespace {

// A bound for a sound server that does not answer, and for an input that stays mute.
constexpr int kStartBoundMs = 10'000;
// How long the mute timer waits for the first captured block. The failure message divides it by
// 1000 in integers, so 10'000 reads as "10 s" and any value under 1000 would read "0 s".
constexpr int kFirstBlockBoundMs = 10'000;
// The interval of the display timer. Each timeout calls display.tick(), and tick() alone decides
// which ticks yield a frame to print.
constexpr int kTickMs = 10;

// Formats v with a fixed number of decimals and drops the sign of a negative zero. For example,
// -0.004 with 2 decimals gives "-0.00"; once the sign is removed, nothing but '-', '0' and '.' is
// left, so it prints "0.00".
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// Converts through toStdString, which yields UTF-8 bytes.
std::string str(const QString& s) {
    return s.toStdString();
}

// Treats an empty list as either no sound server or a server with no input, and reports it through
// boxError, which the help text ties to exit status 1.
std::vector<AudioInputInfo> inputsOrFail() {
    std::vector<AudioInputInfo> inputs = listAudioInputs();
    if (inputs.empty()) {
        boxError(
            "no audio input: no sound server answered (PulseAudio or PipeWire; PULSE_SERVER "
            "names a server elsewhere), or it has no input");
    }
    return inputs;
}

// The spectrum options are refused before anything is listed, so a stray --frames is a usage error
// rather than being ignored.
int audioList(const CommandLine& cl, CliIo& io) {
    if (cl.has("--input") || cl.has("--frames") || cl.has("--low"))
        usageError("'audio list' takes --json only", cl.command);
    const std::vector<AudioInputInfo> inputs = inputsOrFail();
    std::ostringstream text;
    if (cl.has("--json")) {
        text << "[";
        for (const AudioInputInfo& in : inputs) {
            // A comma precedes every entry whose index is non-zero, so the array text assumes that
            // the entry with index 0 comes first.
            text << (in.index ? ", " : "") << "{\"index\": " << in.index
                 << ", \"id\": " << jsonString(in.id.toStdString())
                 << ", \"description\": " << jsonString(str(in.description))
                 << ", \"default\": " << (in.isDefault ? "true" : "false") << "}";
        }
        text << "]\n";
    } else {
        // The ID column is as wide as the longest id, and at least 2 for the heading "ID". For
        // example, ids of 5 and 12 bytes give 12, so both the heading and every row fill 14
        // columns before the description.
        std::size_t idWidth = 2;
        for (const AudioInputInfo& in : inputs)
            idWidth = std::max(idWidth, static_cast<std::size_t>(in.id.size()));
        // The five-character heading matches a row's two-character default marker followed by a
        // number padded to three.
        text << "  #  "
             << "ID" << std::string(idWidth - 2 + 2, ' ') << "DESCRIPTION\n";
        for (const AudioInputInfo& in : inputs) {
            const std::string number = std::to_string(in.index);
            const std::string id = in.id.toStdString();
            // The number is padded to three characters so that one- and two-digit numbers line up.
            // A number of three or more digits gets a single space and shifts its row to the
            // right.
            text << (in.isDefault ? "* " : "  ") << number
                 << std::string(number.size() < 3 ? 3 - number.size() : 1, ' ') << id
                 << std::string(idWidth - id.size() + 2, ' ') << str(in.description) << "\n";
        }
    }
    io.out << text.str();
    return kExitOk;
}

// Parses the options, resolves the input, starts capture and then runs an event loop. In that loop
// a 10 ms timer drives the display and prints each drawn frame. The loop ends on the frame limit,
// on a mute input or on a capture stop.
int audioSpectrum(const CommandLine& cl, CliIo& io) {
    long long frames = 0;  // until interrupted
    if (const auto n = cl.value("--frames")) {
        // Because --frames only accepts 1 to 1'000'000'000, a frames value of 0 can only mean that
        // the option was absent.
        const auto v = parseInteger(*n, 1, 1'000'000'000);
        if (!v)
            usageError("--frames needs a number of frames from 1, not '" + *n + "'", cl.command);
        frames = *v;
    }
    const bool json = cl.has("--json");
    const std::vector<AudioInputInfo> inputs = inputsOrFail();
    QString choice;
    if (const auto input = cl.value("--input")) {
        choice = QString::fromStdString(*input);
        // Whatever form the user typed (id, description or number), capture is then given the
        // found input's id. Without --input, choice stays an empty QString and is passed to
        // setInput as it is.
        const std::optional<AudioInputInfo> found = findAudioInput(inputs, choice);
        if (!found) {
            usageError("'" + *input + "' is not an audio input; the inputs are: " +
                           str(describeAudioInputs(inputs)),
                       cl.command);
        }
        choice = QString::fromUtf8(found->id);
    }

    SpectrumDisplay display;
    // The timers read this counter only to tell whether any sound has arrived yet; whether it is
    // zero or non-zero is all that matters.
    std::atomic<quint64> blocks{0};
    AudioCapture capture;
    capture.setInput(choice);
    // Each captured block is offered to the display's latest-block slot. The third pointer
    // argument is ignored.
    capture.setOnRecord([&](const std::uint8_t* data, std::size_t size, const std::uint8_t*) {
        display.latestBlock().offer(data, size);
        blocks.fetch_add(1, std::memory_order_relaxed);
    });
    // Waits at most kStartBoundMs. An empty lastError is reported as a sound server that never
    // answered.
    if (!capture.startAndWait(kStartBoundMs)) {
        const QString error = capture.lastError();
        boxError("cannot capture from the audio input: " +
                 (error.isEmpty() ? std::string("the sound server did not answer") : str(error)));
    }
    // The chosen input is written to stderr, so stdout carries only frame lines; with --json that
    // keeps it to one object per line.
    if (const auto in = capture.input()) {
        io.err << "audio spectrum: input " << in->index << " " << in->id.toStdString() << " ("
               << str(in->description) << ")\n";
        io.err.flush();
    }
    // The display's floor and its spectrum switch are set only once capture is up, because the
    // switch is given the capture's AudioAvailable() result.
    display.setLowTrigger(cl.has("--low"));
    display.switchSpectrum(true, capture.AudioAvailable());

    QEventLoop loop;
    std::string failure;
    long long shown = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kTickMs);
    QTimer mute;  // no sound at all from the input
    // Single-shot after kFirstBlockBoundMs. If any block has arrived by then it does nothing and
    // the loop runs on; otherwise it records the failure and quits the loop.
    mute.setSingleShot(true);
    QObject::connect(&mute, &QTimer::timeout, &loop, [&] {
        if (blocks.load() != 0)
            return;
        failure = "the audio input delivered no sound within " +
                  std::to_string(kFirstBlockBoundMs / 1000) + " s";
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (blocks.load(std::memory_order_relaxed) == 0)
            return;  // frames start with the first block
        // Only ticks that return Draw print a line. Per the help text that is one tick in 11, so
        // about one line every 110 ms.
        if (display.tick() != SpectrumStep::Draw)
            return;
        io.out << spectrumFrameLine(display.frame(), display.state().LowTrigger, json);
        io.out.flush();
        // shown counts only while a limit is set. With --frames 3, the loop quits right after the
        // third line has been flushed.
        if (frames != 0 && ++shown >= frames)
            loop.quit();
    });
    // Any stop during the loop counts as a failure, even one whose error text is empty.
    QObject::connect(&capture, &AudioCapture::stopped, &loop, [&](const QString& error) {
        failure = "capture stopped: " + str(error);
        loop.quit();
    });
    timer.start();
    mute.start(kFirstBlockBoundMs);
    loop.exec();
    // Capture is stopped on every way out of the loop, before any failure is reported.
    capture.Stop();
    if (!failure.empty())
        boxError(failure);
    return kExitOk;
}

}  // namespace

// Builds one output line from a frame. JSON carries the peak to 2 decimals and each bar's share of
// the standard plot height to 4 decimals; plain text carries only the peak to 1 decimal.
// lowTrigger affects only the bars, so text lines do not depend on it.
std::string spectrumFrameLine(const SpectrumFrame& frame, bool lowTrigger, bool json) {
    const SpectrumPeak peak = spectrumPeak(frame);
    std::ostringstream line;
    if (json) {
        line << "{\"peakHz\": " << fixed(peak.hz(), 2) << ", \"peakDb\": " << fixed(peak.db(), 2)
             << ", \"bars\": [";
        const std::vector<SpectrumBar> bars = SpectrumBars(frame, kStandardPlotSize, lowTrigger);
        for (std::size_t i = 0; i < bars.size(); ++i)
            line << (i ? ", " : "") << fixed(bars[i].fraction(kStandardPlotSize.height()), 4);
        line << "]}\n";
    } else {
        line << "peak " << fixed(peak.hz(), 1) << " Hz  " << fixed(peak.db(), 1) << " dB\n";
    }
    return line.str();
}

// Accepts exactly one positional word, list or spectrum. An empty, unknown or extra word is a
// usage error; option checks are left to the subcommand.
int cmdAudio(const CommandLine& cl, CliIo& io) {
    if (cl.positional.empty())
        usageError("missing 'list' or 'spectrum'", cl.command);
    const std::string& what = cl.positional[0];
    if (what != "list" && what != "spectrum")
        usageError("'" + what + "' is not an audio command: list or spectrum", cl.command);
    if (cl.positional.size() > 1)
        usageError("unexpected argument '" + cl.positional[1] + "'", cl.command);
    return what == "list" ? audioList(cl, io) : audioSpectrum(cl, io);
}

}  // namespace cantovox::cli
