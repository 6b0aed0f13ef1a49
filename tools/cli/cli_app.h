#pragma once
// cantovox-cli as a function: the tool's whole run for one command line, writing to the
// given streams and returning the exit status. The executable's main() and the tests call
// it; a QCoreApplication must exist (commands that talk to a box run its event loop).

#include <string>
#include <vector>

#include "cli/cli_common.h"

namespace cantovox::cli {

// `args` without the program name.
int runCli(const std::vector<std::string>& args, CliIo& io);

// The help of the tool (empty `command`) or of one command; empty for unknown commands.
std::string helpText(const std::string& command);

}  // namespace cantovox::cli
