/*
 * Turns the tool's argument list into a CommandLine and parses the values found in it: TCP
 * targets, integers and device addresses. parseCommandLine reads the arguments once. It accepts
 * the global options anywhere, takes the first non-option as the command, and checks each later
 * option against that command's row of the option table. Everything else becomes a positional
 * argument. Every error goes through usageError, which throws CliFailure with exit status 2, so a
 * call either returns a complete CommandLine or throws. The number helpers share parseInteger's
 * grammar: an optional sign, then decimal digits or "0x" and hex digits.
 */
#include "cli/cli_args.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/cli_common.h"
#include "model/param_address.h"
#include "model/value_codec.h"

namespace cantovox::cli {

namespace {

// One option a command accepts; when takesValue is false, giving it a value with "=value" is a
// usage error.
struct OptionSpec {
    const char* name;
    bool takesValue;
};

// The options of each command, besides --help and the global ones.
const std::map<std::string, std::vector<OptionSpec>, std::less<>>& commandOptions() {
    // Built once on first use. The std::less<> comparator lets findOption look up a string_view
    // without building a std::string.
    static const std::map<std::string, std::vector<OptionSpec>, std::less<>> table = {
        {"params", {{"--json", false}, {"--csv", false}}},
        {"format", {{"--preset", true}}},
        {"parse", {{"--preset", true}}},
        {"preset", {{"--json", false}}},
        {"curve",
         {{"--group", true},
          {"--preset", true},
          {"--csv", false},
          {"--json", false},
          {"--png", true},
          {"--size", true}}},
        {"eq", {{"--group", true}, {"--preset", true}, {"--out", true}, {"--json", false}}},
        {"download", {{"--json", false}}},
        {"get", {{"--text", false}}},
        {"set", {}},
        {"save", {}},
        {"upload", {}},
        {"mode", {}},
        {"push", {{"--hosts", true}}},
        {"audio", {{"--input", true}, {"--frames", true}, {"--low", false}, {"--json", false}}},
        {"help", {}},
    };
    return table;
}

// Returns null both for a command missing from the table and for an option the command lacks, so
// the caller treats both as "not an option of this command".
const OptionSpec* findOption(std::string_view command, std::string_view name) {
    const auto& table = commandOptions();
    const auto it = table.find(command);
    if (it == table.end())
        return nullptr;
    for (const OptionSpec& o : it->second) {
        if (name == o.name)
            return &o;
    }
    return nullptr;
}

// "-12", "-.5", "-3dB", "-": values, not options.
bool looksLikeValue(std::string_view a) {
    // Anything not starting with '-' counts as a value, and so does a lone "-". A dash followed by
    // a digit or '.' is also a value, so "-3dB" is a value while "-x" and "--json" are not.
    if (a.size() < 2 || a[0] != '-')
        return true;
    const char c = a[1];
    return (c >= '0' && c <= '9') || c == '.';
}

std::string str(const QString& s) {
    return s.toStdString();
}

}  // namespace

std::string Connection::describe() const {
    switch (kind) {
        case Kind::Tcp:
            // A host with a colon is an IPv6 address; brackets keep the port unambiguous, so host
            // ::1 with port 8899 gives "[::1]:8899".
            if (host.contains(QLatin1Char(':')))
                return "[" + str(host) + "]:" + std::to_string(port);
            return str(host) + ":" + std::to_string(port);
        case Kind::Serial:
            return str(device);
        case Kind::Usb:
            return "USB";
        case Kind::None:
            break;
    }
    return "no box";
}

// Reads three forms. "[host]" may be followed by ":port". Text with exactly one colon is host and
// port. Any other text is all host, so a bare "::1" is a host on the default port. Without a port,
// target.port keeps kDefaultBoxPort.
Connection parseTcpTarget(std::string_view text, std::string_view option) {
    const std::string opt(option);
    Connection target;
    target.kind = Connection::Kind::Tcp;
    std::string_view host = text;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos)
            usageError(opt + ": missing ']' in '" + std::string(text) + "'");
        // "[::1]:8899" gives host "::1" and rest ":8899"; "[::1]" alone leaves rest empty and no
        // port.
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                usageError(opt + ": expected ':PORT' after ']' in '" + std::string(text) + "'");
            port = rest.substr(1);
            if (port.empty())
                usageError(opt + ": missing port after ':' in '" + std::string(text) + "'");
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        const auto colon = text.find(':');
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (port.empty())
            usageError(opt + ": missing port after ':' in '" + std::string(text) + "'");
    }
    // Catches "", "[]" and ":8899".
    if (host.empty())
        usageError(opt + " needs HOST[:PORT], for example 192.168.1.100 or 127.0.0.1:8899");
    target.host = QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size()));
    if (!port.empty()) {
        const auto p = parseInteger(port, 1, 65535);
        // The digit check also rejects forms parseInteger would accept, such as "+80" or "0x50".
        if (!p || port.find_first_not_of("0123456789") != std::string_view::npos)
            usageError(opt + ": '" + std::string(port) + "' is not a port number from 1 to 65535");
        target.port = static_cast<quint16>(*p);
    }
    return target;
}

std::optional<std::string> CommandLine::value(const std::string& option) const {
    const auto it = options.find(option);
    if (it == options.end())
        return std::nullopt;
    // Returns a copy; a flag option such as "--json" yields "" rather than nullopt.
    return it->second;
}

const std::vector<std::string>& commandNames() {
    static const std::vector<std::string> names = {"params", "format",   "parse", "preset", "curve",
                                                   "eq",     "download", "get",   "set",    "save",
                                                   "upload", "mode",     "push",  "audio",  "help"};
    return names;
}

bool isCommand(std::string_view name) {
    const auto& n = commandNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

bool needsBox(std::string_view command) {
    return command == "download" || command == "get" || command == "set" || command == "save" ||
           command == "upload" || command == "mode";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool optionsEnded = false;
    auto setConnection = [&](Connection target) {
        // A second connection option is an error even when it repeats the same kind.
        if (cl.global.connection.given())
            usageError("give one CONNECTION only (--tcp, --serial or --usb)");
        cl.global.connection = std::move(target);
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // After "--" every argument is positional, but only once a command has been seen.
        if (optionsEnded) {
            if (cl.command.empty())
                usageError("a COMMAND must come before '--'");
            cl.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split, at the first '=', so "--preset=a=b" gives
        // option "--preset" with value "a=b".
        if (arg.rfind("--", 0) == 0) {
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        // An inline value wins. Otherwise the next argument is consumed by advancing i, whatever
        // it looks like, so "--preset --json" takes "--json" as the file.
        auto takeValue = [&](const std::string& name) -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                usageError(name + " needs a value", cl.command);
            return args[++i];
        };
        auto noValue = [&](const std::string& name) {
            if (inlineValue)
                usageError(name + " takes no value", cl.command);
        };

        // Global options, anywhere.
        if (arg == "--tcp") {
            setConnection(parseTcpTarget(takeValue(arg)));
            continue;
        }
        if (arg == "--serial") {
            Connection target;
            target.kind = Connection::Kind::Serial;
            const std::string device = takeValue(arg);
            if (device.empty())
                usageError("--serial needs a DEVICE, for example /dev/ttyUSB0");
            target.device = QString::fromStdString(device);
            setConnection(std::move(target));
            continue;
        }
        if (arg == "--usb") {
            noValue(arg);
            Connection target;
            target.kind = Connection::Kind::Usb;
            setConnection(std::move(target));
            continue;
        }
        if (arg == "--fast") {
            noValue(arg);
            cl.global.fast = true;
            continue;
        }
        if (arg == "--timeout") {
            const std::string v = takeValue(arg);
            // Exponent forms, zero, negatives, infinities and more than a day are refused. "2.5"
            // becomes 2.5 seconds, which timeoutMs turns into 2500.
            const std::optional<double> seconds = parseNumberText(v);
            if (!seconds || !std::isfinite(*seconds) || *seconds <= 0 ||
                *seconds > kMaxTimeoutSeconds || v.find_first_of("eE") != std::string::npos) {
                usageError("--timeout needs a number of seconds above 0, for example 10 or 2.5");
            }
            cl.global.timeoutSeconds = *seconds;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            noValue(arg);
            // "--help" before the command asks for the tool's help; after it, for that command's
            // help.
            if (cl.command.empty())
                cl.global.help = true;
            else
                cl.help = true;
            continue;
        }
        // Only recognised before the command. Later, "--version" reaches the command-option
        // lookup, which no command lists, so it becomes a usage error.
        if (arg == "--version" && cl.command.empty()) {
            noValue(arg);
            cl.global.version = true;
            continue;
        }

        // The first argument that is not a global option must be the command. A dash argument here
        // is an unknown option; a value-like one that is not a command name is an unknown command.
        if (cl.command.empty()) {
            if (!looksLikeValue(arg))
                usageError("unknown option '" + arg + "'");
            if (!isCommand(arg))
                usageError("unknown command '" + arg + "'");
            cl.command = arg;
            continue;
        }
        // Each command option may appear once; a repeat is an error even with the same value.
        if (const OptionSpec* o = findOption(cl.command, arg)) {
            if (cl.options.count(arg) != 0)
                usageError(arg + " is given twice", cl.command);
            if (o->takesValue) {
                cl.options[arg] = takeValue(arg);
            } else {
                noValue(arg);
                cl.options[arg] = "";
            }
            continue;
        }
        // Option-like arguments unknown to the command are errors, while value-like ones such as
        // "-12" or "-.5" become positional.
        if (!looksLikeValue(arg))
            usageError("'" + cl.command + "' has no option '" + arg + "'", cl.command);
        if (inlineValue)  // "--x=y" of an unknown option
            usageError("'" + cl.command + "' has no option '" + arg + "'", cl.command);
        cl.positional.push_back(arg);
    }
    return cl;
}

// The sign is stripped first, then an optional "0x" prefix, and from_chars must consume every
// remaining character. For example, "-0x10" gives magnitude 16, then -16, then the bounds check.
// "0x" alone stays base 10 and fails on the 'x'. A second sign fails too, since from_chars into an
// unsigned type reads no sign.
std::optional<long long> parseInteger(std::string_view text, long long low, long long high) {
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    std::string_view digits = text;
    if (digits.front() == '-' || digits.front() == '+') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // Capping the magnitude at 2^62 keeps both the positive value and its negation inside long
    // long before the bounds are compared.
    if (magnitude > static_cast<unsigned long long>(1) << 62)
        return std::nullopt;
    const long long v =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (v < low || v > high)
        return std::nullopt;
    return v;
}

// Same grammar as parseInteger but without bounds or overflow limits, so "99999999999999999999" is
// true here while parseInteger returns nullopt for it.
bool isWholeNumberText(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const char* digits = "0123456789";
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        digits = "0123456789abcdefABCDEF";
    }
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

std::optional<int> parseDeviceAddress(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view hex = text.substr(2);
        // At most four hex digits with no sign, so "0x0105" passes this check while "0x10000" or
        // "0x-1" do not; groupOf and slotOf then limit the cell to the store.
        if (hex.size() > 4 || hex.find_first_not_of("0123456789abcdefABCDEF") != hex.npos)
            return std::nullopt;
        const auto v = parseInteger(text, 0, 0xFFFF);
        if (!v)
            return std::nullopt;
        const int a = static_cast<int>(*v);
        if (groupOf(a) >= kGroupCount || slotOf(a) >= kSlotCount)
            return std::nullopt;
        return a;
    }
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view g = text.substr(0, slash);
    const std::string_view s = text.substr(slash + 1);
    auto decimal = [](std::string_view t) {
        // One to three plain decimal digits on each side of the slash, so "+1/2", "0x1/2" and "1/"
        // are refused before parseInteger sees them.
        return !t.empty() && t.size() <= 3 && t.find_first_not_of("0123456789") == t.npos;
    };
    if (!decimal(g) || !decimal(s))
        return std::nullopt;
    const auto group = parseInteger(g, 0, kGroupCount - 1);
    const auto slot = parseInteger(s, 0, kSlotCount - 1);
    if (!group || !slot)
        return std::nullopt;
    return makeAddress(static_cast<int>(*group), static_cast<int>(*slot));
}

std::string addressText(int address) {
    return std::to_string(groupOf(address)) + "/" + std::to_string(slotOf(address));
}

std::string addressHex(int address) {
    char buf[8];
    // Masks to the low 16 bits and pads to four uppercase hex digits; "0x" plus four digits plus
    // the terminator fits in the 8-byte buffer.
    std::snprintf(buf, sizeof buf, "0x%04X", address & 0xFFFF);
    return buf;
}

}  // namespace cantovox::cli
