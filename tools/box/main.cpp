// cantovox-box: the virtual box on a TCP port or a pseudo-terminal.
//
//   cantovox-box --tcp 127.0.0.1:8899     serve one client at a time
//   cantovox-box --pty                    print the slave's path, then serve it
//
// The first line of output is where the box can be reached (host:port or the path).
#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "box/box_server.h"
#include "box/virtual_box.h"

using namespace cantovox::box;

namespace {

// Two connected sockets used to leave a signal handler: onSignal writes one byte to end 1, and the
// notifier on end 0 turns that byte into QCoreApplication::quit on the event loop, where Qt calls
// are allowed.
int signalPipe[2] = {-1, -1};

// Does nothing but write(), which may be called from a signal handler; a failed or short write is
// ignored.
void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

// Decimal only, with inclusive bounds; `out` is left unchanged on failure. For example, "70000"
// with hi 65535 returns false.
bool parseInt(const QString& text, int lo, int hi, int& out) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// Returns 2 so that main can hand it back as the exit status of every usage error.
int fail(const QString& message) {
    std::fprintf(stderr, "cantovox-box: %s\n", qPrintable(message));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("cantovox-box");

    QCommandLineParser parser;
    parser.setApplicationDescription("The virtual Cantovox box: the device side of the protocol.");
    parser.addHelpOption();
    const QCommandLineOption tcpOpt("tcp", "Serve TCP on HOST:PORT (default 127.0.0.1:8899).",
                                    "host:port");
    const QCommandLineOption ptyOpt("pty", "Serve a new pseudo-terminal; print its path first.");
    const QCommandLineOption seedOpt(
        "seed", "A deterministic, plausible parameter set (default: a working room).", "N");
    const QCommandLineOption passOpt("panel-password", "Panel password (4 digits).", "digits");
    const QCommandLineOption lockOpt("panel-lock", "Start with the front panel locked.");
    const QCommandLineOption stopAckOpt("stop-ack-after", "Stop acknowledging after N frames.",
                                        "N");
    const QCommandLineOption corruptOpt("corrupt-group",
                                        "Corrupt the checksum of the next reply of group G.", "G");
    const QCommandLineOption silentOpt("silent", "Receive everything, answer nothing.");
    const QCommandLineOption splitOpt("split", "Send each reply in two writes.");
    const QCommandLineOption noiseOpt("noise", "Send noise bytes before each reply.");
    const QCommandLineOption delayOpt(
        "reply-delay", "A slow box: each data reply leaves MS milliseconds after the one before.",
        "MS");
    const QCommandLineOption slowOpt(
        "slow-replies", "Slow down only the first N data replies (with --reply-delay).", "N");
    const QCommandLineOption idOpt(
        "device-id", "Send this device ID (8 hex digits) after the panel password reply.", "HEX");
    parser.addOptions({tcpOpt, ptyOpt, seedOpt, passOpt, lockOpt, stopAckOpt, corruptOpt, silentOpt,
                       splitOpt, noiseOpt, delayOpt, slowOpt, idOpt});
    parser.process(app);

    // The two front ends are mutually exclusive; with neither option set, TCP on the default
    // address is used.
    if (parser.isSet(tcpOpt) && parser.isSet(ptyOpt))
        return fail("choose --tcp or --pty");

    // The seed replaces the whole memory first, so the password and lock options below apply on
    // top of a seeded set as well.
    BoxMemory memory = BoxMemory::room();
    if (parser.isSet(seedOpt)) {
        bool ok = false;
        // Base-10 toUInt rejects signs, letters and an empty value.
        const uint seed = parser.value(seedOpt).toUInt(&ok, 10);
        if (!ok)
            return fail("--seed needs a non-negative integer");
        memory = BoxMemory::seeded(seed);
    }
    // The memory decides whether the digits are acceptable; a false return is reported as a usage
    // error.
    if (parser.isSet(passOpt) && !memory.setPanelPassword(parser.value(passOpt).toStdString())) {
        return fail("--panel-password needs exactly 4 digits");
    }
    if (parser.isSet(lockOpt))
        memory.setPanelLock(true);

    // The memory is moved into the box; faults are set through a reference afterwards, before any
    // front end exists.
    VirtualBox box(std::move(memory));
    BoxFaults& faults = box.faults();
    // parseInt writes straight into the fault fields, so options that are not given keep their
    // struct defaults (-1 or 0).
    if (parser.isSet(stopAckOpt) &&
        !parseInt(parser.value(stopAckOpt), 0, 1 << 30, faults.stopAckAfter)) {
        return fail("--stop-ack-after needs a non-negative integer");
    }
    if (parser.isSet(corruptOpt) &&
        !parseInt(parser.value(corruptOpt), 0, 30, faults.corruptGroup)) {
        return fail("--corrupt-group needs a group 0 to 30");
    }
    faults.silent = parser.isSet(silentOpt);
    faults.splitReplies = parser.isSet(splitOpt);
    faults.noise = parser.isSet(noiseOpt);
    if (parser.isSet(delayOpt) &&
        !parseInt(parser.value(delayOpt), 0, 60'000, faults.replyDelayMs)) {
        return fail("--reply-delay needs milliseconds from 0 to 60000");
    }
    if (parser.isSet(slowOpt) && !parseInt(parser.value(slowOpt), 0, 1 << 30, faults.slowReplies))
        return fail("--slow-replies needs a non-negative integer");

    // Three checks together: exactly 8 characters, 4 decoded bytes, and a round trip back to the
    // same hex (case ignored). The round trip rejects text with non-hex characters, which fromHex
    // would skip instead of refusing.
    if (parser.isSet(idOpt)) {
        const QByteArray hex = parser.value(idOpt).toLatin1();
        const QByteArray raw = QByteArray::fromHex(hex);
        if (hex.size() != 8 || raw.size() != 4 ||
            raw.toHex().compare(hex, Qt::CaseInsensitive) != 0)
            return fail("--device-id needs 8 hexadecimal digits, for example 12AB00FF");
        std::array<std::uint8_t, 4> id{};
        for (int i = 0; i < 4; ++i)
            id[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(raw[i]);
        box.setDeviceId(id);
    }

    // Created before the handlers are installed, so a signal never writes to an unopened
    // descriptor.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return fail("socketpair failed");
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
        QCoreApplication::quit();
    });
    // SA_RESTART makes system calls interrupted by SIGINT or SIGTERM resume instead of failing
    // with EINTR.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    ::sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);

    std::unique_ptr<BoxTcpServer> tcp;
    std::unique_ptr<BoxPty> pty;
    // The slave's path is the first line of output, as promised to whoever starts this tool.
    if (parser.isSet(ptyOpt)) {
        pty = std::make_unique<BoxPty>(box);
        if (!pty->open())
            return fail("cannot create a pseudo-terminal: " + pty->errorString());
        std::printf("%s\n", qPrintable(pty->path()));
    } else {
        const QString where = parser.isSet(tcpOpt) ? parser.value(tcpOpt) : "127.0.0.1:8899";
        const int colon = where.lastIndexOf(':');
        int port = 0;
        const QHostAddress host(where.left(colon));
        if (colon <= 0 || host.isNull() || !parseInt(where.mid(colon + 1), 0, 65535, port)) {
            return fail("--tcp needs HOST:PORT with a numeric address, for example 127.0.0.1:8899");
        }
        tcp = std::make_unique<BoxTcpServer>(box);
        // Port 0 is accepted here; the line printed below shows the port actually bound.
        if (!tcp->listen(host, static_cast<quint16>(port))) {
            return fail("cannot listen on " + where + ": " + tcp->errorString());
        }
        // Prints the bound address and port, not the text given, so a port picked by the system is
        // reported.
        std::printf("%s:%u\n", qPrintable(tcp->address().toString()), tcp->port());
    }
    // When stdout is a pipe it is fully buffered, so without this flush the reader would not see
    // the address line before exit.
    std::fflush(stdout);

    const int rc = QCoreApplication::exec();
    // The front ends are destroyed explicitly after the loop, while the box and the application
    // still exist, TCP before the pseudo-terminal.
    tcp.reset();
    pty.reset();
    return rc;
}
