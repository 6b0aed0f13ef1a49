/*
 * Starts a private PulseAudio daemon from a generated script, checks that it answers, and plays
 * sox-made sine files into its null sink so capture tests hear known tones. The constructor calls
 * start, which stops at the first failure through fail. fail stores a reason, which makes ok
 * false, and ends the daemon. Helper tools run through run with the same PULSE_SERVER, and every
 * child process is ended through endProcess.
 */
#include "pulse_rig.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include "support/qt_wait.h"

namespace cantovox::test {

namespace {

// Bounds that only end a hung test; nothing waits for a fixed time.
constexpr int kProcessBoundMs = 15'000;

// The script loaded with -F: a socket at %1 open to anonymous clients, a 48 kHz null sink, and two
// sources remapped from its monitor, other_mic first and test_mic second, with test_mic as the
// default source.
const char* const kNullPa = R"(load-module module-native-protocol-unix auth-anonymous=1 socket=%1
load-module module-null-sink sink_name=test_sink rate=48000
load-module module-remap-source master=test_sink.monitor source_name=other_mic
load-module module-remap-source master=test_sink.monitor source_name=test_mic
set-default-sink test_sink
set-default-source test_mic
)";

}  // namespace

// A process that is not running is left alone. Each wait is bounded, so a process that ignores
// terminate is killed, and a hung one holds the test for at most twice the bound.
void endProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(kProcessBoundMs)) {
        p.kill();
        p.waitForFinished(kProcessBoundMs);
    }
}

PulseRig::PulseRig() {
    start();
}

PulseRig::~PulseRig() {
    if (monitor_)
        endProcess(*monitor_);
    if (daemon_)
        endProcess(*daemon_);
}

// Always returns false, so start can return fail(...) directly; ending the daemon here means a
// half-started daemon never outlives a failed start.
bool PulseRig::fail(std::string why) {
    reason_ = std::move(why);
    if (daemon_)
        endProcess(*daemon_);
    return false;
}

// Output is stdout followed by stderr and is written only when the process finished within the
// bound. Success needs a normal exit with code 0.
bool PulseRig::run(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(program, args);
    if (!p.waitForStarted(kProcessBoundMs) || !p.waitForFinished(kProcessBoundMs)) {
        endProcess(p);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PulseRig::start() {
    // Every tool is checked up front, so a missing one gives a reason at once instead of a failure
    // midway.
    for (const char* tool : {"pulseaudio", "pactl", "paplay", "parec", "sox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return fail(std::string(tool) + " is not installed (scripts/setup installs it)");
    }
    if (!dir_.isValid())
        return fail("no temporary folder");
    const QString dir = dir_.path();
    // In system mode the daemon runs as "pulse" and must create its socket here.
    QFile::setPermissions(
        dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                 QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString socket = dir + QStringLiteral("/native");
    server_ = QStringLiteral("unix:") + socket;
    QFile script(dir + QStringLiteral("/null.pa"));
    if (!script.open(QIODevice::WriteOnly))
        return fail("cannot write null.pa");
    script.write(QString::fromLatin1(kNullPa).arg(socket).toUtf8());
    script.close();

    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("PULSE_SERVER"), server_);
    QStringList args = {QStringLiteral("--daemonize=no"),
                        QStringLiteral("--disallow-exit"),
                        QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--log-target=stderr"),
                        QStringLiteral("-n"),
                        QStringLiteral("-F"),
                        script.fileName()};
    // Only the daemon gets the changed XDG_RUNTIME_DIR and HOME. Helper tools keep env_ and find
    // the daemon through PULSE_SERVER alone.
    QProcessEnvironment daemonEnv = env_;
    if (::geteuid() == 0) {
        args.prepend(QStringLiteral("--system"));
    } else {
        // The user daemon keeps its runtime files and cookie here, apart from a session's.
        daemonEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
        daemonEnv.insert(QStringLiteral("HOME"), dir);
    }
    daemon_ = std::make_unique<QProcess>();
    daemon_->setProcessEnvironment(daemonEnv);
    daemon_->setProcessChannelMode(QProcess::MergedChannels);
    daemon_->start(QStringLiteral("pulseaudio"), args);
    if (!daemon_->waitForStarted(kProcessBoundMs))
        return fail("pulseaudio does not start");

    // The socket appears once the daemon has loaded its modules.
    QFileSystemWatcher watcher({dir});
    // The wait ends when the socket exists or when the daemon has exited. The check below tells
    // the two cases apart, and it turns the last 600 bytes of the daemon's merged output into the
    // reason.
    const bool up = waitUntil(
        [&] { return QFileInfo::exists(socket) || daemon_->state() == QProcess::NotRunning; },
        kProcessBoundMs);
    if (!up || daemon_->state() == QProcess::NotRunning) {
        return fail("pulseaudio did not come up: " + daemon_->readAll().right(600).toStdString());
    }
    QString info;
    // A socket file is not proof enough: pactl info must also succeed, and its output becomes the
    // reason if it does not.
    if (!run(QStringLiteral("pactl"), {QStringLiteral("info")}, &info))
        return fail("pactl cannot reach the daemon: " + info.toStdString());

    // A low-latency reader of the monitor makes the null sink deliver data at once instead of
    // after its first 1.5 to 2 seconds.
    monitor_ = std::make_unique<QProcess>();
    monitor_->setProcessEnvironment(env_);
    // The reader's audio is discarded, since only its reading matters. Whether it started is not
    // checked, so start returns true either way.
    monitor_->setStandardOutputFile(QProcess::nullDevice());
    monitor_->start(QStringLiteral("parec"),
                    {QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                     QStringLiteral("test_sink.monitor"), QStringLiteral("--raw")});
    monitor_->waitForStarted(kProcessBoundMs);
    return true;
}

std::unique_ptr<QProcess> PulseRig::playTone(int hz) {
    // One file per frequency in the temporary folder, made on the first call and reused by later
    // tones of the same hz.
    const QString file = dir_.path() + QStringLiteral("/tone%1.wav").arg(hz);
    if (!QFileInfo::exists(file)) {
        // 60 s of a sine at 0.9 of full scale: longer than any test waits.
        if (!run(QStringLiteral("sox"),
                 {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"),
                  QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                  QStringLiteral("16"), file, QStringLiteral("synth"), QStringLiteral("60"),
                  QStringLiteral("sine"), QString::number(hz), QStringLiteral("vol"),
                  QStringLiteral("0.9")})) {
            return nullptr;
        }
    }
    auto player = std::make_unique<QProcess>();
    player->setProcessEnvironment(env_);
    // The caller owns the player; the tone lasts until that process is ended, as the tests do with
    // endProcess.
    player->start(QStringLiteral("paplay"), {file});
    if (!player->waitForStarted(kProcessBoundMs))
        return nullptr;
    return player;
}

}  // namespace cantovox::test
