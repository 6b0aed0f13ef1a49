#pragma once
// The command line of cantovox-cli:
//
//   cantovox-cli [CONNECTION] [--fast] [--timeout SECONDS] COMMAND [ARGUMENTS]
//
// An argument is an option only when it is one this command knows ("--json", "--preset F",
// ...) or one of the global options; anything else that starts with "--" is a usage error.
// Arguments such as "-12" or "-3.5dB" are values, never options. "--" ends the options.
// The global options may also stand after the command.

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantovox::cli {

inline constexpr quint16 kDefaultBoxPort = 8899;
inline constexpr double kDefaultTimeoutSeconds = 30.0;
inline constexpr double kMaxTimeoutSeconds = 24.0 * 3600.0;

// How the tool reaches the box.
struct Connection {
    enum class Kind { None, Tcp, Serial, Usb };
    Kind kind = Kind::None;
    QString host;  // TCP
    quint16 port = kDefaultBoxPort;
    QString device;  // serial

    bool given() const { return kind != Kind::None; }
    // "127.0.0.1:8899", "/dev/ttyUSB0", "USB"
    std::string describe() const;
};

// HOST[:PORT]; an IPv6 address takes brackets when a port follows ("[::1]:8899"). Errors
// name `option`, the option the text came from.
Connection parseTcpTarget(std::string_view text, std::string_view option = "--tcp");

struct GlobalOptions {
    Connection connection;
    bool fast = false;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    bool help = false;
    bool version = false;

    int timeoutMs() const { return static_cast<int>(timeoutSeconds * 1000.0 + 0.5); }
};

struct CommandLine {
    GlobalOptions global;
    std::string command;  // empty when none was given
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // "--json" -> "", "--preset" -> "file"
    bool help = false;                           // COMMAND --help

    bool has(const std::string& option) const { return options.count(option) != 0; }
    std::optional<std::string> value(const std::string& option) const;
};

// The commands, in the order the help lists them.
const std::vector<std::string>& commandNames();
bool isCommand(std::string_view name);
// Whether the command talks to a box (and so needs a CONNECTION).
bool needsBox(std::string_view command);

// Splits the arguments (without the program name). Throws CliFailure (usage) on errors.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// A device address: "G/S" (decimal group and slot) or "0xGGSS". Only cells of the store
// (groups 0 to 30, slots 0 to 164); nullopt otherwise.
std::optional<int> parseDeviceAddress(std::string_view text);
// "G/S" of an address.
std::string addressText(int address);
// "0xGGSS"
std::string addressHex(int address);

// A decimal integer ("-12", "300") or hexadecimal one ("0x12C") within the bounds.
std::optional<long long> parseInteger(std::string_view text, long long low, long long high);
// Whether `text` is written as a whole number as parseInteger reads them, whatever its size.
bool isWholeNumberText(std::string_view text);

}  // namespace cantovox::cli
