/*
 * Turns the argument list into AppOptions plus one error text, and supplies the fixed help and
 * version texts. parseAppOptions registers every option with a QCommandLineParser, reads the
 * values back, then rejects value-taking options that were given but are blank. An error still
 * returns the options read so far, so callers must check ok() first.
 */
#include "app/app_options.h"

#include <QCommandLineParser>

namespace cantovox {

namespace {

// addTo must run before parse, or the parser rejects each option as unknown.
struct Options {
    QCommandLineOption demo{"demo",
                            "Start a virtual box inside the program and connect to it (a box on "
                            "USB is still found first)."};
    QCommandLineOption fast{"fast",
                            "Step as soon as the box answers instead of at the designed pace "
                            "(the demo box always runs fast)."};
    QCommandLineOption host{"host", "Network address of the box (the IP address field).", "HOST"};
    QCommandLineOption port{"port", "TCP port of the box (the port field; default 8899).", "PORT"};
    QCommandLineOption serial{"serial",
                              "Add a serial port to the search, for example a pseudo-terminal "
                              "(may be given several times).",
                              "PATH"};
    QCommandLineOption presetDir{"preset-dir", "Folder of the preset files.", "DIR"};
    QCommandLineOption audioInput{"audio-input",
                                  "The audio input the spectrum shows, by id or description "
                                  "(default: the default input).",
                                  "NAME|ID"};
    QCommandLineOption help{QStringList{"h", "help"}, "Show this help and exit."};
    QCommandLineOption version{QStringList{"v", "version"}, "Show the version and exit."};

    void addTo(QCommandLineParser& p) const {
        p.addOptions({demo, fast, host, port, serial, presetDir, audioInput, help, version});
    }
};

// The sign checks refuse a signed number such as "+80" even where toInt would read it; "8899"
// passes, while "0" and "65536" fail the range.
bool validPort(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok && n >= 1 && n <= 65535 && !text.startsWith('+') && !text.startsWith('-');
}

}  // namespace

ParsedOptions parseAppOptions(const QStringList& arguments) {
    ParsedOptions out;
    Options o;
    QCommandLineParser parser;
    // In this mode a single dash before a word is read as the long option, so -demo means --demo
    // rather than the letters d, e, m, o.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    o.addTo(parser);
    // Unknown options and missing values end here with the parser's own message.
    if (!parser.parse(arguments)) {
        out.error = parser.errorText();
        return out;
    }
    // The first element of arguments is the program name and is not positional, so any word here
    // is stray; only the first one is named.
    if (!parser.positionalArguments().isEmpty()) {
        out.error = "Unexpected argument '" + parser.positionalArguments().first() + "'.";
        return out;
    }
    AppOptions& a = out.options;
    a.demo = parser.isSet(o.demo);
    a.fast = parser.isSet(o.fast) || a.demo;
    a.help = parser.isSet(o.help);
    a.version = parser.isSet(o.version);
    // Host, port and input are trimmed so that a value of only spaces counts as empty; presetDir
    // is not trimmed.
    a.host = parser.value(o.host).trimmed();
    a.port = parser.value(o.port).trimmed();
    a.serial = parser.values(o.serial);
    a.presetDir = parser.value(o.presetDir);
    a.audioInput = parser.value(o.audioInput).trimmed();
    // isSet separates an absent option, which may stay empty, from one given with a blank value;
    // the chain stops at the first failure.
    if (parser.isSet(o.host) && a.host.isEmpty())
        out.error = "--host needs an address.";
    else if (parser.isSet(o.port) && !validPort(a.port))
        out.error = "--port needs a number from 1 to 65535, not '" + a.port + "'.";
    else if (parser.isSet(o.presetDir) && a.presetDir.isEmpty())
        out.error = "--preset-dir needs a folder.";
    else if (parser.isSet(o.audioInput) && a.audioInput.isEmpty())
        out.error = "--audio-input needs an input's id or description.";
    // Serial paths only set the error if no earlier check did, so the first message wins.
    for (const QString& path : a.serial) {
        if (path.trimmed().isEmpty() && out.error.isEmpty())
            out.error = "--serial needs a port path.";
    }
    return out;
}

// This text is separate from the option descriptions above, so changing an option means editing
// both places.
QString appHelpText() {
    return QStringLiteral(
        "Usage: cantovox [options]\n"
        "The control program of the Cantovox karaoke-room audio processor. It searches for\n"
        "the box on USB, then on the serial ports, then over TCP.\n"
        "\n"
        "Options:\n"
        "  --demo             Start a virtual box inside the program and connect to it\n"
        "                     (a box on USB is still found first); runs fast.\n"
        "  --fast             Step as soon as the box answers instead of at the\n"
        "                     designed pace (for boxes that keep up).\n"
        "  --host HOST        Network address of the box (the IP address field).\n"
        "  --port PORT        TCP port of the box (the port field; default 8899).\n"
        "  --serial PATH      Add a serial port to the search, for example a\n"
        "                     pseudo-terminal; may be given several times.\n"
        "  --preset-dir DIR   Folder of the preset files.\n"
        "  --audio-input NAME|ID\n"
        "                     The audio input the spectrum shows, by id or description\n"
        "                     (default: the default input; see cantovox-cli audio list).\n"
        "  -h, --help         Show this help and exit.\n"
        "  -v, --version      Show the version and exit.\n");
}

// CANTOVOX_VERSION must be a string literal defined at build time, because it is joined to the
// text at compile time.
QString appVersionText() {
    return QStringLiteral("Cantovox " CANTOVOX_VERSION);
}

}  // namespace cantovox
