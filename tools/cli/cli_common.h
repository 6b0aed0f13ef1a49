#pragma once
// What every part of cantovox-cli shares: the exit statuses, where a run writes, and the
// failure that ends a run.

#include <ostream>
#include <string>

namespace cantovox::cli {

// Exit statuses (scripts depend on them).
inline constexpr int kExitOk = 0;
inline constexpr int kExitBox = 1;    // the box was not found, failed or was lost
inline constexpr int kExitUsage = 2;  // a usage error
inline constexpr int kExitFile = 3;   // a file error

inline constexpr const char* kProgramName = "cantovox-cli";

// The system's own English messages.
inline constexpr const char* kMsgOffLine = "Off Line!";
inline constexpr const char* kMsgFileNotFound = "File not find!";
inline constexpr const char* kMsgFormatError = "File format error!";
inline constexpr const char* kMsgCorrupted = "Data file is corrupted!";

// Where one run of the tool writes. Progress goes to `err`; as a bar when it is a terminal.
struct CliIo {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;
};

// Ends a run: the message goes to standard error, the status is the exit status. `command`
// names the command whose help a usage error points to.
struct CliFailure {
    int status = kExitUsage;
    std::string message;
    std::string command;
};

[[noreturn]] inline void usageError(std::string message, std::string command = {}) {
    throw CliFailure{kExitUsage, std::move(message), std::move(command)};
}
[[noreturn]] inline void fileError(std::string message) {
    throw CliFailure{kExitFile, std::move(message), {}};
}
[[noreturn]] inline void boxError(std::string message) {
    throw CliFailure{kExitBox, std::move(message), {}};
}

}  // namespace cantovox::cli
