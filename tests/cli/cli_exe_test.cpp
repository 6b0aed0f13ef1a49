// The real executables from outside, as a user or a script runs them: cantovox-cli against
// cantovox-box over TCP and a pseudo-terminal, the exit statuses, and the progress bar when
// standard error is a terminal.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

#include "cli_harness.h"
#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/model_hooks.h"
#include "model/store_ops.h"
#include "model/value_codec.h"
#include "presets/preset_file.h"

namespace cantovox::test {
namespace {

// Bounds that only stop a hung test; nothing here waits for a fixed time.
constexpr int kStartBoundMs = 10'000;
constexpr int kRunBoundMs = 60'000;

// cantovox-box in a process of its own; the first line it prints says where it is.
class BoxProcess {
  public:
    explicit BoxProcess(const QStringList& args) {
        process_.start(QStringLiteral(CANTOVOX_BOX_EXE), args);
        EXPECT_TRUE(process_.waitForStarted(kStartBoundMs));
        while (!process_.canReadLine() && process_.waitForReadyRead(kStartBoundMs)) {
        }
        where_ = QString::fromUtf8(process_.readLine()).trimmed().toStdString();
        EXPECT_FALSE(where_.empty());
    }
    ~BoxProcess() {
        process_.terminate();
        if (!process_.waitForFinished(kStartBoundMs))
            process_.kill();
    }
    const std::string& where() const { return where_; }

  private:
    QProcess process_;
    std::string where_;
};

struct ExeRun {
    int status = -1;
    std::string out;
    std::string err;
};

ExeRun runExe(const std::vector<std::string>& args, const QString& stderrFile = {}) {
    QProcess p;
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    if (!stderrFile.isEmpty())
        p.setStandardErrorFile(stderrFile);
    p.start(QStringLiteral(CANTOVOX_CLI_EXE), list);
    EXPECT_TRUE(p.waitForStarted(kStartBoundMs));
    EXPECT_TRUE(p.waitForFinished(kRunBoundMs));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

TEST(CliExecutable, DownloadsFromTheBoxProgramOverTcpAndAPseudoTerminal) {
    const BoxProcess tcpBox({"--tcp", "127.0.0.1:0", "--seed", "4"});
    const ExeRun tcp = runExe({"--tcp", tcpBox.where(), "--fast", "download", "--json"});
    ASSERT_EQ(tcp.status, cli::kExitOk) << tcp.err;
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(tcp.out)).isObject());
    EXPECT_NE(tcp.err.find("download: 0% 4%"), std::string::npos) << tcp.err;

    const BoxProcess ptyBox({"--pty", "--seed", "4"});
    const ExeRun pty = runExe({"--serial", ptyBox.where(), "--fast", "download", "--json"});
    ASSERT_EQ(pty.status, cli::kExitOk) << pty.err;
    EXPECT_EQ(pty.out, tcp.out);  // the same seed, the same box

    const ExeRun set = runExe({"--serial", ptyBox.where(), "--fast", "set", "0/11=204"});
    EXPECT_EQ(set.status, cli::kExitOk) << set.err;
    const ExeRun get = runExe({"--serial", ptyBox.where(), "--fast", "get", "0/11", "--text"});
    EXPECT_EQ(get.out, "1000Hz\n");
}

TEST(CliExecutable, ExitStatusesAndHelp) {
    EXPECT_EQ(runExe({"--help"}).status, cli::kExitOk);
    EXPECT_NE(runExe({"--help"}).out.find("Usage: cantovox-cli"), std::string::npos);
    const ExeRun usage = runExe({"set", "19/0=1"});
    EXPECT_EQ(usage.status, cli::kExitUsage);
    EXPECT_NE(usage.err.find("group 19"), std::string::npos);
    const ExeRun file = runExe({"preset", "show", "/nonexistent/x.Nddt"});
    EXPECT_EQ(file.status, cli::kExitFile);
    EXPECT_NE(file.err.find("File not find!"), std::string::npos);
    // An empty name is simply not found: no warning of Qt's file engine.
    const ExeRun empty = runExe({"preset", "show", ""});
    EXPECT_EQ(empty.status, cli::kExitFile);
    EXPECT_NE(empty.err.find("File not find!"), std::string::npos);
    EXPECT_EQ(empty.err.find("QFSFileEngine"), std::string::npos) << empty.err;
    const ExeRun box = runExe({"--serial", "/dev/cantovox-no-such-port", "download"});
    EXPECT_EQ(box.status, cli::kExitBox);
    EXPECT_NE(box.err.find("Off Line!"), std::string::npos);
}

TEST(CliExecutable, DrawsAProgressBarWhenStandardErrorIsATerminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString slave = QString::fromLocal8Bit(::ptsname(master));
    // Keep the terminal up while the tool writes to it.
    const int keeper = ::open(slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(keeper, 0);

    const BoxProcess tcpBox({"--tcp", "127.0.0.1:0"});
    const ExeRun r = runExe({"--tcp", tcpBox.where(), "--fast", "download"}, slave);
    EXPECT_EQ(r.status, cli::kExitOk);

    std::string screen;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0)
            break;
        screen.append(buf, static_cast<std::size_t>(n));
    }
    ::close(keeper);
    ::close(master);
    EXPECT_NE(screen.find("\rdownload ["), std::string::npos) << screen;
    EXPECT_NE(screen.find("] 100%"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("download:"), std::string::npos);
}

// The graph's picture: the window's grid, labels, curve and markers, from a preset and a box.
TEST(CliExecutable, CurvePngDrawsTheGraphOfAPresetOrABox) {
    TempFiles files;
    ModelContext m;
    InitParamDefaults(m);
    NullModelHooks hooks;
    ResetEqGroup(m, hooks, kAllGroups);
    ParamTable store = m.ParamStore;
    // Music band 1: peaking at 1 kHz, +12 dB; every other band flat.
    for (int b = 0; b < BandCount[0]; ++b)
        store.set(0, BandSlot(0, b, 2), 120);
    store.set(0, BandSlot(0, 0, 0), 1);
    store.set(0, BandSlot(0, 0, 1), ParseValueText(2, 1000));
    store.set(0, BandSlot(0, 0, 2), 180);
    const std::string preset = files.write("peak.Nddt", BuildPresetText(store));
    const std::string png = files.path("music.png");
    const ExeRun run = runExe({"curve", "--group", "0", "--preset", preset, "--png", png});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    QImage picture(QString::fromStdString(png));
    ASSERT_EQ(picture.size(), QSize(933, 292));  // the 883 x 268 plot at (40, 8)
    auto at = [&](int x, int y) { return QColor(picture.pixel(40 + x, 8 + y)); };
    // The +12 and -24 dB edges in the main grid colour; the curve's peak at the top row at
    // 1 kHz and flat at 0 dB (row 89) far from it.
    EXPECT_EQ(at(300, 0), QColor(210, 210, 210));
    EXPECT_EQ(at(300, 267), QColor(210, 210, 210));
    auto orange = [](QColor c) { return c.red() > 230 && c.green() < 160 && c.blue() < 90; };
    const int peakX = static_cast<int>(std::nearbyint(273 * 883.0 / 462));
    // Beside band 1's marker (centred on the peak) the curve is still near the top.
    int high = 0, low = 0;
    for (int y = 0; y < 268; ++y)
        (y < 40 ? high : low) += orange(at(peakX + 10, y));
    EXPECT_GT(high, 0);
    EXPECT_EQ(low, 0);
    EXPECT_TRUE(orange(at(40, 89)));
    // The axis labels are written left of and under the plot.
    int text = 0;
    for (int y = 8 + 268; y < 292; ++y)
        for (int x = 40; x < 933; ++x)
            text += QColor(picture.pixel(x, y)) != QColor(Qt::white);
    EXPECT_GT(text, 100);

    const std::string big = files.path("big.png");
    ASSERT_EQ(
        runExe({"curve", "--group", "0", "--preset", preset, "--png", big, "--size", "1400x500"})
            .status,
        cli::kExitOk);
    EXPECT_EQ(QImage(QString::fromStdString(big)).size(), QSize(1400, 500));
    EXPECT_EQ(
        runExe({"curve", "--group", "0", "--preset", preset, "--png", big, "--size", "9x9"}).status,
        cli::kExitUsage);

    const BoxProcess box({"--tcp", "127.0.0.1:0", "--seed", "4"});
    const std::string fromBox = files.path("box.png");
    const ExeRun live =
        runExe({"--tcp", box.where(), "--fast", "curve", "--group", "2", "--png", fromBox});
    ASSERT_EQ(live.status, cli::kExitOk) << live.err;
    EXPECT_EQ(QImage(QString::fromStdString(fromBox)).size(), QSize(933, 292));
}

}  // namespace
}  // namespace cantovox::test
