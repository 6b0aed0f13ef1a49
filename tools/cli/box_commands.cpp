// The commands that talk to a box. Each checks its arguments (and files) before it connects,
// then goes straight to the given transport, sends the handshake and downloads everything,
// and then does its own part.
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <set>

#include "cli/box_session.h"
#include "cli/byte_path.h"
#include "cli/cli_json.h"
#include "cli/cli_model.h"
#include "cli/commands.h"
#include "cli/progress.h"
#include "link/device_frame.h"
#include "model/group_tables.h"
#include "presets/mode_names.h"
#include "presets/preset_file.h"

namespace cantovox::cli {

namespace {

// How long `download` keeps the link open for a device ID sent after the transfer.
constexpr int kDeviceIdWaitMs = 1000;

// Every box command builds its session from the global fast flag and timeout through this
// function.
SessionOptions sessionOptions(const CommandLine& cl) {
    return {cl.global.fast, cl.global.timeoutMs()};
}

// Called before any session is built. push is the exception: it refuses a connection and builds
// TCP targets from --hosts instead.
void requireConnection(const CommandLine& cl) {
    if (!cl.global.connection.given()) {
        usageError(
            "'" + cl.command + "' talks to a box: give --tcp HOST[:PORT], --serial DEVICE or --usb",
            cl.command);
    }
}

// System cells that are commands or texts rather than values; `set` leaves them to `mode`
// and to the protocol itself.
bool isSystemCommandCell(int address) {
    // Only cmdSet consults this list; cmdGet may still read these cells.
    switch (address) {
        case wire::AddrModeName:
        case wire::AddrModeSave:
        case wire::AddrModeRecall:
        case wire::AddrPanelPassword:
        case wire::AddrSystemPassword:
        case wire::AddrBlockWrite:
        case wire::AddrBlockRead:
        case wire::AddrSystemCommand:
            return true;
        default:
            return false;
    }
}

// Groups whose cells the box has as values: 0 to 18 and the system group.
void requireValueGroup(int address, const std::string& command) {
    // Group numbers are compared by order. Everything from the Commands group (19) up to, but not
    // including, the System group is refused, and every other group passes.
    const int g = groupOf(address);
    if (g == grp::Commands) {
        usageError("refused: " + addressText(address) +
                       " is in group 19, the box's command cells (EQ resets); they are not "
                       "values",
                   command);
    }
    if (g > grp::Commands && g < grp::System) {
        usageError(
            "refused: " + addressText(address) + " is in groups 20 to 29, which hold no parameters",
            command);
    }
}

// Strips trailing spaces only. BoxSession::modeName also strips NULs, so the two can differ on a
// name padded with NUL bytes.
std::string trimmedModeName(const LinkContext& ctx, int i) {
    std::string name = ctx.ModeNames[static_cast<std::size_t>(i)];
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// parseInteger bounds the value to 1..kModeCount. The digit check on top of it rejects any text
// containing a character other than 0-9.
int modeNumber(const std::string& text, const std::string& command) {
    const auto n = parseInteger(text, 1, wire::kModeCount);
    if (!n || text.find_first_not_of("0123456789") != std::string::npos)
        usageError("'" + text + "' is not a memory mode from 1 to 6", command);
    return static_cast<int>(*n);
}

// The upload of a checked preset: records of groups 0 to 17 go into the store over what
// the download read, then the Upload action writes groups 0 to 17 and the link comes back
// online. Group 18 (the system volumes) and the commands are never written.
void addUpload(BoxSession& s, const std::vector<PresetRecord>& records) {
    // The upload stage begins only once the link reports idle, so the records never land in the
    // store in the middle of another transfer.
    s.addWaitIdle();
    s.addStage({"upload",
                [&s, &records] {
                    // records is captured by reference, so the vector must live until the session
                    // has run; both callers keep it in a local that does. A link still online
                    // right after upload() means the upload did not start. The stage is done when
                    // the link is online again.
                    ApplyPresetRecords(s.model().ParamStore, records);
                    s.link().upload();
                    if (s.ctx().online())
                        s.fail("the upload did not start");
                },
                [&s] { return s.ctx().online(); }, BoxSession::Progress::Upload});
}

}  // namespace

// Connects, downloads everything and returns a copy of the parameter store. By the time runOrFail
// returns, the session has already left the box.
ParamTable downloadedStore(const CommandLine& cl, CliIo& io) {
    requireConnection(cl);
    BoxSession session(cl.global.connection, sessionOptions(cl));
    session.addConnect();
    runOrFail(session, io);
    return session.model().ParamStore;
}

// --- download -------------------------------------------------------------------------------

int cmdDownload(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 0, "");
    requireConnection(cl);
    BoxSession session(cl.global.connection, sessionOptions(cl));
    session.addConnect();
    // A box may send its device ID after the transfer: wait a moment for it.
    session.addLinger("device ID", kDeviceIdWaitMs,
                      [&session] { return !session.ctx().view.deviceId.empty(); });
    runOrFail(session, io);

    const LinkContext& ctx = session.ctx();
    const ParamTable& store = session.model().ParamStore;
    std::optional<std::string> deviceId;
    if (!ctx.view.deviceId.empty())
        deviceId = ctx.view.deviceId;
    // The JSON form carries the same data as the text form: the store, the trimmed names, the
    // panel password, and the device ID or its absence.
    if (cl.has("--json")) {
        StoreSnapshot snap;
        snap.store = &store;
        for (int i = 0; i < wire::kModeCount; ++i)
            snap.modeNames[static_cast<std::size_t>(i)] = trimmedModeName(ctx, i);
        snap.panelPassword = ctx.PanelPasswordText;
        snap.deviceId = deviceId;
        io.out << storeJson(snap) << "\n";
        return kExitOk;
    }
    // Groups of size 0 are skipped. Each printed line lists the group's raw values in slot order.
    for (int g = 0; g < kGroupCount; ++g) {
        const int size = groupSizeOf(g);
        if (size == 0)
            continue;
        io.out << "group " << g << ":";
        for (int s = 0; s < size; ++s)
            io.out << " " << store.at(g, s);
        io.out << "\n";
    }
    for (int i = 0; i < wire::kModeCount; ++i)
        io.out << "mode " << i + 1 << ": " << trimmedModeName(ctx, i) << "\n";
    // System slot 2 holds the current mode counted from 0, so a raw 0 prints as mode 1.
    io.out << "current mode: " << store.at(grp::System, 2) + 1 << "\n";
    io.out << "panel password: " << ctx.PanelPasswordText << "\n";
    io.out << "device ID: " << deviceId.value_or("none") << "\n";
    return kExitOk;
}

// --- get and set ----------------------------------------------------------------------------

int cmdGet(const CommandLine& cl, CliIo& io) {
    // Every address is parsed and checked before connecting, so a bad one fails without touching
    // the box.
    if (cl.positional.empty())
        usageError("missing ADDRESS", cl.command);
    std::vector<int> addresses;
    for (const std::string& a : cl.positional) {
        const int address = addressArgument(a, cl.command);
        requireValueGroup(address, cl.command);
        addresses.push_back(address);
    }
    requireConnection(cl);
    BoxSession session(cl.global.connection, sessionOptions(cl));
    session.addConnect();
    runOrFail(session, io);

    ModelContext& model = session.model();
    const ParamTable store = model.ParamStore;
    for (const int address : addresses) {
        const std::int32_t v = store.at(address);
        // The value is clamped to 0..5 only to look up the name. A raw 7 therefore prints "8-"
        // followed by the name at index 5.
        if (cl.has("--text") && address == wire::AddrModeRecall) {
            // The current mode as the mode box shows it.
            io.out << v + 1 << "-" << trimmedModeName(session.ctx(), std::clamp(v, 0, 5)) << "\n";
        } else if (cl.has("--text"))
            io.out << displayText(model, address, v).value_or(std::to_string(v)) << "\n";
        else
            io.out << v << "\n";
    }
    return kExitOk;
}

// Every argument is split, checked and range-tested before connecting. One bad argument stops the
// command, and nothing at all is written.
int cmdSet(const CommandLine& cl, CliIo& io) {
    if (cl.positional.empty())
        usageError("missing ADDRESS=VALUE", cl.command);
    struct Write {
        int address;
        std::int32_t value;
    };
    std::vector<Write> writes;
    for (const std::string& arg : cl.positional) {
        // Splits at the first '=', so "0x100=5" gives the address text "0x100" and the value text
        // "5".
        const auto eq = arg.find('=');
        if (eq == std::string::npos)
            usageError("'" + arg + "' is not ADDRESS=VALUE", cl.command);
        const int address = addressArgument(arg.substr(0, eq), cl.command);
        requireValueGroup(address, cl.command);
        if (isSystemCommandCell(address)) {
            usageError("refused: " + addressHex(address) +
                           " is a system command, not a value (memory modes: use 'mode')",
                       cl.command);
        }
        const std::string valueText = arg.substr(eq + 1);
        // 0..65535 is the raw cell range. The parameter's own range from rawRangeAt, when there is
        // one, narrows it further below.
        const auto value = parseInteger(valueText, 0, 65535);
        if (!value) {
            usageError("refused: '" + valueText + "' at " + addressText(address) +
                           " is not a raw value from 0 to 65535",
                       cl.command);
        }
        // A value the parameter's control could never hold would be stored at the box as it
        // stands: refuse it, naming the range.
        if (const auto range = rawRangeAt(address);
            range && (*value < range->min || *value > range->max)) {
            usageError("refused: " + valueText + " at " + addressText(address) +
                           " is outside the parameter's range " + std::to_string(range->min) +
                           " to " + std::to_string(range->max),
                       cl.command);
        }
        writes.push_back({address, static_cast<std::int32_t>(*value)});
    }
    requireConnection(cl);
    BoxSession session(cl.global.connection, sessionOptions(cl));
    session.addConnect();
    // One write stage per argument, in command-line order. Each stage waits for LinkReady and an
    // empty send queue, so the writes go out one at a time.
    for (const Write& w : writes) {
        session.addWrite("set " + addressText(w.address), w.address, w.value);
    }
    runOrFail(session, io);
    return kExitOk;
}

// --- save and upload ------------------------------------------------------------------------

int cmdSave(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 1, "FILE");
    const std::string& path = cl.positional[0];
    // The folder and the target path are checked before connecting, so a bad path fails without a
    // download.
    if (!isFolder(folderOf(path)))
        fileError("cannot write " + path + ": its folder does not exist");
    if (isFolder(path))
        fileError("cannot write " + path + ": it is a folder");
    const ParamTable store = downloadedStore(cl, io);
    std::string error;
    // A write failure is a file error, reported after the download has already finished.
    if (!writeFileBytes(path, BuildPresetText(store), &error))
        fileError("Cannot create file \"" + path + "\". " + error);
    return kExitOk;
}

int cmdUpload(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 1, "FILE");
    requireConnection(cl);
    // The preset file is checked before any session is built, so an invalid file never reaches the
    // box.
    const std::vector<PresetRecord> records = checkedPresetRecords(cl.positional[0]);
    BoxSession session(cl.global.connection, sessionOptions(cl));
    session.addConnect();
    addUpload(session, records);
    runOrFail(session, io);
    return kExitOk;
}

// --- mode -----------------------------------------------------------------------------------

int cmdMode(const CommandLine& cl, CliIo& io) {
    if (cl.positional.empty())
        usageError("missing 'list', 'recall N' or 'save N NAME'", cl.command);
    const std::string& sub = cl.positional[0];
    if (sub == "list") {
        expectPositional(cl, 1, "");
        requireConnection(cl);
        BoxSession session(cl.global.connection, sessionOptions(cl));
        session.addConnect();
        runOrFail(session, io);
        // The mode in system slot 2, counted from 0, is the one marked with '*'.
        const int current = session.model().ParamStore.at(grp::System, 2);
        for (int i = 0; i < wire::kModeCount; ++i) {
            io.out << (i == current ? "* " : "  ") << i + 1 << "-"
                   << trimmedModeName(session.ctx(), i) << "\n";
        }
        return kExitOk;
    }
    if (sub == "recall") {
        expectPositional(cl, 2, "N");
        const int n = modeNumber(cl.positional[1], cl.command);
        requireConnection(cl);
        BoxSession session(cl.global.connection, sessionOptions(cl));
        session.addConnect();
        // Waits for idle so that the recall is not sent into a running transfer.
        session.addWaitIdle();
        // The box switches modes on the write of 0x1E02; its acknowledgement starts the
        // Reload action, which reads everything again.
        session.addStage({"mode recall",
                          [&session, n] {
                              // Mode N is sent as N - 1, so mode 3 goes out as 2. Any outcome
                              // other than SentNow fails the stage. The stage ends once the link
                              // has no action pending.
                              if (session.link().SendParam(wire::AddrModeRecall, n - 1) !=
                                  SendOutcome::SentNow) {
                                  session.fail("the recall could not be sent");
                              }
                          },
                          [&session] { return session.ctx().PendingAction == LinkAction::None; }});
        // The begin action is empty because the box's acknowledgement has already started the
        // reload; this stage only waits for the link to be online again and shows that as download
        // progress.
        session.addStage({"reload after the recall", [] {},
                          [&session] { return session.ctx().online(); },
                          BoxSession::Progress::Download});
        runOrFail(session, io);
        // The printed mode is read from the reloaded store, so it shows what the box reports after
        // the switch rather than echoing N.
        const int current = session.model().ParamStore.at(grp::System, 2);
        io.out << current + 1 << "-" << trimmedModeName(session.ctx(), current) << "\n";
        return kExitOk;
    }
    if (sub == "save") {
        expectPositional(cl, 3, "N and NAME");
        const int n = modeNumber(cl.positional[1], cl.command);
        const std::string& name = cl.positional[2];
        // The rule of the window's mode panel; NAME arrives as UTF-8.
        const ModeNameRefusal refusal = checkModeName(QString::fromStdString(name));
        if (refusal.refused())
            usageError("refused: " + refusal.english.toStdString(), cl.command);
        requireConnection(cl);
        BoxSession session(cl.global.connection, sessionOptions(cl));
        session.addConnect();
        session.addWaitIdle();
        // saveMode takes the slot counted from 0. The stage ends when the ModeSaved message sets
        // the session's modeSaved flag.
        session.addStage({"mode save",
                          [&session, n, name] { session.link().saveMode(n - 1, name); },
                          [&session] { return session.modeSaved(); }});
        runOrFail(session, io);
        io.out << n << "-" << trimmedModeName(session.ctx(), n - 1) << "\n";
        return kExitOk;
    }
    usageError("unknown mode command '" + sub + "' (list, recall or save)", cl.command);
}

// --- push -----------------------------------------------------------------------------------

int cmdPush(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 1, "FILE");
    if (cl.global.connection.given())
        usageError("push reaches its boxes over TCP from --hosts; give no CONNECTION", cl.command);
    const auto hostList = cl.value("--hosts");
    if (!hostList || hostList->empty())
        usageError("--hosts HOST[:PORT],HOST[:PORT],... is required", cl.command);
    std::vector<Connection> hosts;
    std::set<std::string> seen;
    // Splits --hosts at commas. An empty item, as in "a,,b" or "a,", is a usage error, and
    // duplicates are compared by their describe() text.
    std::size_t start = 0;
    // The <= lets the loop visit the empty item after a trailing comma so that it can be refused;
    // for "a," start becomes 2, which equals the size.
    while (start <= hostList->size()) {
        const auto comma = hostList->find(',', start);
        const std::string item =
            hostList->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty())
            usageError("--hosts has an empty entry", cl.command);
        Connection target = parseTcpTarget(item, "--hosts");
        if (!seen.insert(target.describe()).second)
            usageError("--hosts names " + target.describe() + " twice", cl.command);
        hosts.push_back(std::move(target));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    const std::vector<PresetRecord> records = checkedPresetRecords(cl.positional[0]);

    // One link instance per host, all on this event loop.
    struct Run {
        std::unique_ptr<BoxSession> session;
        QElapsedTimer clock;
        qint64 elapsedMs = 0;
    };
    // runs is sized once and never grows, so the run references captured by the finished handlers
    // stay valid.
    std::vector<Run> runs(hosts.size());
    QEventLoop loop;
    std::size_t left = hosts.size();
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        Run& run = runs[i];
        run.session = std::make_unique<BoxSession>(hosts[i], sessionOptions(cl));
        run.session->addConnect();
        addUpload(*run.session, records);
        // Each session records its own elapsed time and leaves its box when it finishes. The
        // shared loop quits when the last session is done.
        QObject::connect(run.session.get(), &BoxSession::finished, &loop, [&run, &left, &loop] {
            run.elapsedMs = run.clock.elapsed();
            run.session->leave();
            if (--left == 0)
                loop.quit();
        });
    }
    // Every session is started before the loop runs, so the uploads proceed side by side on one
    // thread.
    for (Run& run : runs) {
        run.clock.start();
        run.session->start();
    }
    loop.exec();

    // Each column is at least as wide as its heading: HOST is 4 characters and RESULT is 6.
    std::size_t hostWidth = 4, resultWidth = 6;
    int failed = 0;
    std::vector<std::string> results;
    for (const Run& run : runs) {
        const std::string r = run.session->succeeded() ? std::string("ok")
                                                       : std::string(kMsgOffLine) + " (" +
                                                             run.session->failureDetail() + ")";
        if (!run.session->succeeded())
            ++failed;
        results.push_back(r);
        hostWidth = std::max(hostWidth, run.session->where().describe().size());
        resultWidth = std::max(resultWidth, r.size());
    }
    // Pads on the right up to w characters; a longer string is kept whole.
    auto pad = [](std::string s, std::size_t w) {
        s.append(w > s.size() ? w - s.size() : 0, ' ');
        return s;
    };
    io.out << pad("HOST", hostWidth + 2) << pad("RESULT", resultWidth + 2) << "SECONDS\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", runs[i].elapsedMs / 1000.0);
        io.out << pad(runs[i].session->where().describe(), hostWidth + 2)
               << pad(results[i], resultWidth + 2) << seconds << "\n";
    }
    // The full table is printed first. Any failed host then gives exit status kExitBox and a count
    // such as "1 of 3 boxes failed" on stderr.
    if (failed > 0) {
        io.err << kProgramName << ": " << kMsgOffLine << " " << failed << " of " << runs.size()
               << (runs.size() == 1 ? " box" : " boxes") << " failed\n";
        return kExitBox;
    }
    return kExitOk;
}

}  // namespace cantovox::cli
