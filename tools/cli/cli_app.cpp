/*
 * Turns an already split argument list into one run of the command-line tool. runCli parses the
 * list, answers --version and --help itself, and otherwise hands the command to dispatch, which
 * calls the matching cmd* function by its name. Every failure reaches runCli as a CliFailure that
 * carries a message, an exit status and sometimes the command name, and runCli prints it and
 * returns that status. helpText serves both the help command and the --help flags, from the tool
 * text and the per-command map.
 */
#include "cli/cli_app.h"

#include <map>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/shown_text.h"

namespace cantovox::cli {

namespace {

// The general help, returned by helpText for an empty topic. It is printed for --help given
// without a command and for the help command without an argument, so the command list and exit
// statuses described here must be kept in step with dispatch and the CliFailure statuses by hand.
const char* const kToolHelp =
    R"(Usage: cantovox-cli [CONNECTION] [--fast] [--timeout SECONDS] COMMAND [ARGUMENTS]

The Cantovox box from a shell: read and write its parameters, back it up to preset files and
restore them, recall and save its memory modes, and configure many boxes at once.

CONNECTION, for commands that talk to a box (one of):
  --tcp HOST[:PORT]      TCP, port 8899 when left out
  --serial DEVICE        a serial port or pseudo-terminal, e.g. /dev/ttyUSB0
  --usb                  the box on USB HID

  --fast                 take each transfer step as soon as the box has replied, instead of
                         at the designed pace of the link's timers (50 ms a step over USB
                         and serial, 160 ms over TCP)
  --timeout SECONDS      the longest wait for the box at any step (default 30): to connect,
                         to answer the handshake, to reply to each request of a transfer, to
                         acknowledge a value or a mode command

ADDRESS is a device address: G/S (decimal group and slot, e.g. 0/84) or 0xGGSS (e.g. 0x0054).

Without a box:
  params [--json | --csv]          the register map: every parameter's device address (G/S and hex),
                                   control name, Chinese and English label, control class, codec, range
  format ADDRESS RAW [--preset F]  the display text of RAW at ADDRESS, as the window would show it
                                   (context from the preset F, else from the start-up defaults)
  parse ADDRESS TEXT [--preset F]  the raw value that TEXT typed at ADDRESS becomes, clamped as a user edit
  preset list FOLDER               the preset files of FOLDER as the window lists them
  preset show FILE [--json]        check FILE exactly as loading does; print its records, or the error
  preset from-json JSON OUT        write a preset file from JSON (records, or a store)
  curve --group G (--preset F | CONNECTION) [--csv | --json | --png FILE [--size WxH]]
                                   the summed EQ and crossover response of device group G:
                                   463 rows of frequency (Hz) and level (dB) on the graph's grid,
                                   or the graph's picture as a PNG file
  eq import FILE --group G (--preset IN --out OUT | CONNECTION) [--json]
                                   REW or Equalizer APO filters onto the EQ bands of group G, as
                                   typing them into the bands' edit boxes would; report what moved
With a box (each goes straight to the given transport, no search, sends the handshake and downloads everything first):
  download [--json]                every group, the mode names, the system values, the device ID
  get ADDRESS... [--text]          values, raw or as display text
  set ADDRESS=VALUE...             send values (raw numbers) and wait until each is acknowledged
  save FILE                        download and write a preset file
  upload FILE                      load FILE and write it into the box (the Upload action), wait until online
  mode list | mode recall N | mode save N NAME     memory modes 1 to 6
  push FILE --hosts HOST[:PORT],HOST[:PORT],...
                                   upload FILE to many boxes over TCP at once; a table of host, result, seconds
The audio input of this PC (the live spectrum's capture, no box):
  audio list [--json]              the inputs: number, id, description; the default marked *
  audio spectrum [--input NAME|ID] [--frames N] [--low] [--json]
                                   the spectrum of each display frame: peak frequency and
                                   level, the bar heights

  cantovox-cli COMMAND --help      more about one command

Exit status: 0 success; 1 the box was not found, failed or was lost; 2 a usage error;
3 a file error. Errors go to standard error, with the system's own message where it has one
("File format error!", "Data file is corrupted!", "File not find!", "Off Line!").
A download or upload shows its progress on standard error: a bar on a terminal, else the
percentages.
)";

// Built once, on the first call, as a function-local static; every later call returns the same
// map. The keys are the names the help command and COMMAND --help accept, so a command added to
// dispatch has no help of its own until it gets an entry here. The audio entry takes its text from
// kAudioHelp instead of a literal written here.
const std::map<std::string, std::string>& commandHelp() {
    static const std::map<std::string, std::string> help = {
        {"params", R"(Usage: cantovox-cli params [--json | --csv]

The register map: one line per parameter cell of the box, in address order, with its device
address (G/S and hex), the control of the main window that shows it, its Chinese and English
label, the control class, the value codec and the raw range. Pages that show several device
groups (microphones 1 and 2, echo A and B, the eight output channels, the three hint EQs)
list each device group.

  --json    an array of objects: address, hex, group, slot, control, pane, class, labelZh,
            labelEn, parameter, codec (or null), items (or null), min, max
  --csv     the same columns as CSV with a header line (empty codec and items where there
            are none)
)"},
        {"format", R"(Usage: cantovox-cli format ADDRESS RAW [--preset F]

The text the window shows for the raw value RAW at device ADDRESS: through the value codec
of its pane, edit box or list box ("1000Hz", "-3.0dB", "PEQ"), the item of its list, "on" or
"off" for a two-state button. Values beyond the codec's range show the nearest end.

  --preset F   take the context (band types, the current channel) from the preset file F
               as loading it would leave the program; else the start-up defaults

Example: cantovox-cli format 0/11 200       ->  1000Hz
)"},
        {"parse", R"(Usage: cantovox-cli parse ADDRESS TEXT [--preset F]

The raw value that TEXT, typed into the edit box at device ADDRESS and entered, becomes:
the number characters are kept (in a frequency, a "k" after the number means thousands:
1k, 1.2kHz), frequencies go to the nearest step, Q to the step at or
above, gains are rounded, and the value is clamped as a user edit (the codec's range, at
least -12 dB on the dynamic EQ, Q at most 1.60 on a shelf band). Only edit boxes take typed
values; other addresses are a usage error.

  --preset F   take the context (the band's type) from the preset file F

Examples: cantovox-cli parse 0/11 1000Hz    cantovox-cli parse 0/11 1.2k
          cantovox-cli parse 0/12 -3.5dB
)"},
        {"preset", R"(Usage: cantovox-cli preset list FOLDER
       cantovox-cli preset show FILE [--json]
       cantovox-cli preset from-json JSON OUT

list       the presets of FOLDER as the window's preset list shows them: the files that
           match "*.Nddt*", sorted by name, one a line: the number from 0 and the name (the
           file name up to a "." that has exactly four characters after it).

show       check FILE exactly as loading it does and print its records in file order (address,
           group/slot, value; records of group 18 and 19 are marked: loading skips them), or
           the error: "File not find!", "File format error!", "Data file is corrupted!", or
           the text of a line that does not convert (exit status 3).
  --json   {"records": [{"address": A, "group": G, "slot": S, "value": V}, ...],
            "count": T, "checksum": K}

from-json  write the preset file OUT from JSON (a file, or - for standard input), either
           {"records": [...]}: written as it stands, in order, with the count and checksum
           computed; or {"store": {"0": [...], ...}}: written as saving writes a store.
)"},
        {"curve", R"(Usage: cantovox-cli curve --group G (--preset F | CONNECTION)
                          [--csv | --json | --png FILE [--size WxH]]

The summed response of the EQ bands and crossover filters of device group G (0 to 17), as
the EQ graph draws it: 463 rows of frequency (Hz) and level (dB) on the graph's grid from
10 Hz to 24 kHz.

  --group G    the device group: 0 music, 1 dynamic EQ, 2 and 3 microphones, 4 echo A,
               5 reverb, 6 to 13 outputs, 14 echo B, 15 to 17 hint EQs
  --preset F   the values of preset file F; or give a CONNECTION to read them from the box
  --csv        frequency_hz,level_db rows
  --json       {"group": G, "points": [{"frequency": F, "level": L}, ...]}
  --png FILE   the EQ graph as the window draws it (grid, axis labels, curve, markers)
  --size WxH   the picture's size in pixels (default 933x292: the 883 x 268 plot)
)"},
        {"eq",
         R"(Usage: cantovox-cli eq import FILE --group G (--preset IN --out OUT | CONNECTION) [--json]

Import the filters of Room EQ Wizard's "filter settings" text export or of Equalizer APO
configuration lines ("Filter 1: ON PK Fc 63 Hz Gain -5.0 dB Q 4.00") onto the EQ bands of
device group G. Every other line ("Preamp:", notes) is ignored.

ON filters of type PK, PEQ (peaking), LS, LSC, LSQ (low shelf) and HS, HSC, HSQ (high shelf)
fill the bands in file order. OFF filters and other types (HP, LP, BP, NO, AP, ...) are
skipped and use no band; filters beyond the group's band count are dropped. Each value is set
as typing it into the band's edit box would: the nearest frequency step, the gain in 0.2 dB
steps (at least -12 dB on the dynamic EQ), the Q step at or above (at the shelf Q cell, at
most 1.60, for a shelf; 0.71 for a shelf without Q). The bands after the last imported filter
become bypass at 0 dB; their other cells, and the rest of the file or box, are kept.

The report names each band set, each skipped and dropped filter, and every value that moved
more than half a step from the one asked (filter, field, asked, set).

  --group G        the device group: 0 music, 1 dynamic EQ, 2 and 3 microphones, 4 echo A,
                   5 reverb, 6 to 13 outputs, 14 echo B, 15 to 17 hint EQs
  --preset IN      the preset file to change; --out OUT the file to write
  CONNECTION       write the bands into the box instead, each acknowledged
  --json           the report as {"group", "bands", "imported", "skipped", "dropped",
                   "bypassed", "moved", "writes", "truncated"}

A file that cannot be read or holds no filter to import exits with status 3.
)"},
        {"download", R"(Usage: cantovox-cli CONNECTION download [--json]

Read everything from the box: every parameter group, the names of the six memory modes, the
system values, the panel password and the device ID (when the box reports one; a box that
sends it after the transfer gets up to one second for it).

  --json   {"store": {"0": [89 values], ..., "18": [7 values], "30": [21 values]},
            "modeNames": [6 texts], "panelPassword": "1234", "deviceId": "12AB00FF" or null}
)"},
        {"get", R"(Usage: cantovox-cli CONNECTION get ADDRESS... [--text]

Download, then print the value of each ADDRESS, one a line, in the order given.

  --text   the display text, as the window shows it, instead of the raw value
)"},
        {"set", R"(Usage: cantovox-cli CONNECTION set ADDRESS=VALUE...

Download, then send each raw VALUE (0 to 65535) to its ADDRESS, one after the other, each
once the box has acknowledged the one before. Addresses in group 19 (command cells) and
groups 20 to 29 are refused, and so are the system commands (use 'mode' for memory modes)
and values outside the range of the parameter's control (see 'params').

Example: cantovox-cli --tcp 192.168.1.100 set 0/11=200 0/12=135
)"},
        {"save", R"(Usage: cantovox-cli CONNECTION save FILE

Download everything and write it as the preset file FILE (groups 0 to 19, as the program
saves), replacing FILE only once the new one is complete.
)"},
        {"upload", R"(Usage: cantovox-cli CONNECTION upload FILE

Check FILE as loading does, download, write the file's records of groups 0 to 17 over what
was read, then write groups 0 to 17 into the box (the Upload action) and wait until the box
is online again. The system volumes (group 18) of the box never change.
)"},
        {"mode", R"(Usage: cantovox-cli CONNECTION mode list
       cantovox-cli CONNECTION mode recall N
       cantovox-cli CONNECTION mode save N NAME

The box's six memory modes, numbered 1 to 6.
list     the modes as the mode box shows them ("1-Party"); the current one is marked *
recall   switch the box to mode N and read everything again; prints the mode
save     store the box's current settings as mode N under NAME (at most 20 ASCII characters)
         and wait until the box confirms
)"},
        {"push",
         R"(Usage: cantovox-cli [--fast] [--timeout SECONDS] push FILE --hosts HOST[:PORT],HOST[:PORT],...

Upload the preset FILE to many boxes over TCP at once (port 8899 when left out): each host
gets its own link, all on one event loop, and each does what 'upload' does. Prints a table
of host, result and seconds; the exit status is 1 when any box failed.
)"},
        {"audio", kAudioHelp},
        {"help", R"(Usage: cantovox-cli help [COMMAND]

The help of the tool, or of one command.
)"},
    };
    // The reference stays valid for the rest of the program because the map is static.
    return help;
}

// Chooses the command by exact, case-sensitive string comparison in a fixed order and returns that
// command's exit status. Any name not matched falls through to the usage error at the end.
int dispatch(const CommandLine& cl, CliIo& io) {
    const std::string& c = cl.command;
    // Commands that do not need a box refuse a CONNECTION, so that, for example, a --tcp option
    // given with params is a usage error instead of being silently ignored. curve, eq and push are
    // let through, because each accepts a connection as one of its ways to run.
    if (!needsBox(c) && c != "curve" && c != "eq" && c != "push" && cl.global.connection.given())
        usageError("'" + c + "' does not talk to a box; leave out the CONNECTION", c);
    if (c == "params")
        return cmdParams(cl, io);
    if (c == "format")
        return cmdFormat(cl, io);
    if (c == "parse")
        return cmdParse(cl, io);
    if (c == "preset")
        return cmdPreset(cl, io);
    if (c == "curve")
        return cmdCurve(cl, io);
    if (c == "eq")
        return cmdEq(cl, io);
    if (c == "download")
        return cmdDownload(cl, io);
    if (c == "get")
        return cmdGet(cl, io);
    if (c == "set")
        return cmdSet(cl, io);
    if (c == "save")
        return cmdSave(cl, io);
    if (c == "upload")
        return cmdUpload(cl, io);
    if (c == "mode")
        return cmdMode(cl, io);
    if (c == "push")
        return cmdPush(cl, io);
    if (c == "audio")
        return cmdAudio(cl, io);
    // The help command is answered here without a cmd* function. It takes at most one argument:
    // "help" alone prints the tool help, and "help set" prints the entry for set.
    if (c == "help") {
        if (cl.positional.size() > 1)
            usageError("unexpected argument '" + cl.positional[1] + "'", c);
        // With no argument the topic is empty, which helpText maps to the general tool help.
        const std::string topic = cl.positional.empty() ? std::string() : cl.positional[0];
        const std::string text = helpText(topic);
        // helpText gives an empty string for a name missing from the map, so "help frobnicate"
        // becomes a usage error naming that topic instead of printing nothing.
        if (text.empty())
            usageError("unknown command '" + topic + "'");
        io.out << text;
        return kExitOk;
    }
    // No return follows this call, so usageError is expected not to return. runCli's catch then
    // prints the message together with the hint to try --help.
    usageError("unknown command '" + c + "'");
}

}  // namespace

// An empty name gives the general help. A known command gives its map entry, and any other name
// gives an empty string, which callers treat as an unknown command.
std::string helpText(const std::string& command) {
    if (command.empty())
        return kToolHelp;
    const auto& help = commandHelp();
    const auto it = help.find(command);
    return it == help.end() ? std::string() : it->second;
}

// Takes the arguments without the program name as parsed by parseCommandLine, writes normal output
// to io.out and errors to io.err, and returns the process exit status. kExitOk is returned for
// success, including when only help or the version was printed.
int runCli(const std::vector<std::string>& args, CliIo& io) {
    try {
        const CommandLine cl = parseCommandLine(args);
        // The version is checked before any help, so a command line that holds both --version and
        // --help prints only the version.
        if (cl.global.version) {
            io.out << kProgramName << " " << CANTOVOX_CLI_VERSION << "\n";
            return kExitOk;
        }
        // The --help flag given with no command gives the general help rather than a usage error
        // about the missing command.
        if (cl.global.help && cl.command.empty()) {
            io.out << helpText({});
            return kExitOk;
        }
        // cl.help is the flag after the command and cl.global.help the flag before it. Either one
        // prints that command's help and runs nothing, so "set --help" never contacts a box.
        if (cl.help || cl.global.help) {
            io.out << helpText(cl.command);
            return kExitOk;
        }
        // With no command and neither --version nor --help, this ends as a usage error, which
        // makes the process exit with the usage status.
        if (cl.command.empty())
            usageError("missing COMMAND");
        // Everything after parsing, including the whole work of the command, runs inside this try,
        // so a CliFailure thrown at any depth ends up in the handler below.
        return dispatch(cl, io);
    } catch (const CliFailure& f) {
        io.err << kProgramName << ": " << shownMessage(f.message, args) << "\n";
        // Only usage errors get the extra hint line. When the failure names a command, the hint
        // names it as well, giving "Try '<program> set --help'." instead of the general "Try
        // '<program> --help'."
        if (f.status == kExitUsage) {
            io.err << "Try '" << kProgramName << (f.command.empty() ? "" : " " + f.command)
                   << " --help'.\n";
        }
        // The error stream is flushed before the status is returned, so the message is written out
        // before the caller ends the process with that status.
        io.err.flush();
        return f.status;
    }
}

}  // namespace cantovox::cli
