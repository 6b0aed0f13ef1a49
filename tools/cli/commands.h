#pragma once
// The commands of cantovox-cli. Each returns the exit status or throws CliFailure.

#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_common.h"
#include "model/model_context.h"
#include "model/param_table.h"
#include "presets/preset_file.h"

namespace cantovox::cli {

// Without a box.
int cmdParams(const CommandLine& cl, CliIo& io);
int cmdFormat(const CommandLine& cl, CliIo& io);
int cmdParse(const CommandLine& cl, CliIo& io);
int cmdPreset(const CommandLine& cl, CliIo& io);
int cmdCurve(const CommandLine& cl, CliIo& io);  // also with a box
int cmdEq(const CommandLine& cl, CliIo& io);     // eq import; also with a box
// The PC's audio inputs (audio_commands.cpp).
int cmdAudio(const CommandLine& cl, CliIo& io);
extern const char* const kAudioHelp;

// With a box.
int cmdDownload(const CommandLine& cl, CliIo& io);
int cmdGet(const CommandLine& cl, CliIo& io);
int cmdSet(const CommandLine& cl, CliIo& io);
int cmdSave(const CommandLine& cl, CliIo& io);
int cmdUpload(const CommandLine& cl, CliIo& io);
int cmdMode(const CommandLine& cl, CliIo& io);
int cmdPush(const CommandLine& cl, CliIo& io);

// Shared helpers.
// Exactly `n` positional arguments, else a usage error naming `what`.
void expectPositional(const CommandLine& cl, std::size_t n, const char* what);
// A device address argument, else a usage error.
int addressArgument(const std::string& text, const std::string& command);
// Reads and checks a preset file as loading does; throws CliFailure (file error) with the
// system's message when it fails. Returns its records.
std::vector<PresetRecord> checkedPresetRecords(const std::string& path);
// The model as loading the command line's --preset would leave it (start-up state without).
void loadPresetContext(const CommandLine& cl, ModelContext& model);
// Connects to the box of the command line, downloads everything and leaves; the store as
// read. Throws CliFailure (box or usage).
ParamTable downloadedStore(const CommandLine& cl, CliIo& io);

}  // namespace cantovox::cli
