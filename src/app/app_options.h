#pragma once
// The program's command line.
//
//   cantovox [--demo] [--fast] [--host HOST] [--port PORT] [--serial PATH]... [--preset-dir DIR]
//            [--audio-input NAME|ID]
//   cantovox --help | --version
//
// --demo starts a virtual box inside the program on a free loopback port, points the
// network fields at it and leaves the machine's serial ports out of the search, so the
// normal search (USB first, then serial, then TCP) ends at the virtual box.

#include <QString>
#include <QStringList>

namespace cantovox {

struct AppOptions {
    bool demo = false;
    // The link's fast mode: the next transfer step and the next queued write go out as soon
    // as the box answers, instead of on the next tick. --demo implies it.
    bool fast = false;
    QString host;        // empty: the network field keeps its default
    QString port;        // empty: "8899"
    QStringList serial;  // ports added to the serial list, in order
    QString presetDir;   // empty: the preset folder rule
    QString audioInput;  // the spectrum's input by id or description; empty: the default
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    AppOptions options;
    QString error;  // empty when the command line is good
    bool ok() const { return error.isEmpty(); }
};

// Parses the arguments (the program name first, as in argv).
ParsedOptions parseAppOptions(const QStringList& arguments);

// The text of --help.
QString appHelpText();
// The text of --version: "Cantovox 3.4.0".
QString appVersionText();

}  // namespace cantovox
