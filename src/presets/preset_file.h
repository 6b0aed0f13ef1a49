#pragma once
// Preset files (".Nddt"): a complete copy of ParamStore as scrambled lines of hexadecimal
// digits, closed by a count line and a checksum line.
//
// Plain lines, before scrambling (L is the 0-based line number):
//   0        "W5 "     + (PresetModelCode XOR HeaderMask)
//   1        "Tolvu "  + (PresetBrandCode XOR HeaderMask)
//   2..R+1   "A V"     A = (group * 256 + slot) XOR L, V = value XOR L
//   R+2      "Intoal: " + (R + 2)            the count line carries its own line number
//   R+3      "CCCCK: "  + checksum of the record values
// Every line ends in CR LF; the reader also takes LF alone.
//
// Loading checks everything before it writes anything: a file that fails any check leaves
// the store exactly as it was.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/param_table.h"
#include "presets/preset_hooks.h"

namespace cantovox {

inline constexpr std::array<std::uint8_t, 8> LineKey = {0x5C, 0xE3, 0x19, 0xA7,
                                                        0x0B, 0x6E, 0xD4, 0x38};
inline constexpr int HeaderMask = 0xA6;
inline constexpr int PresetModelCode = 0xB2;
inline constexpr int PresetBrandCode = 0x01;
inline constexpr char kPresetExtension[] = ".Nddt";

// The writer walks device groups 0 to kPresetLastGroup; the reader writes only groups below
// kPresetFirstSkippedGroup (18, the system volumes, and 19, the commands, are never loaded).
inline constexpr int kPresetLastGroup = 19;
inline constexpr int kPresetFirstSkippedGroup = 18;
// A file written from a full store: 1,183 records, 1,187 lines.
inline constexpr int kPresetRecordCount = 1183;
inline constexpr int kPresetLineCount = kPresetRecordCount + 4;
// Files larger than this are not read (a full preset is about 30 KB).
inline constexpr qint64 kPresetMaxFileBytes = 16 * 1024 * 1024;

// Two upper-case hexadecimal digits per plain character, XORed with LineKey from the start
// of the line.
std::string ScrambleLine(std::string_view plain);
// The inverse; a trailing odd character is ignored and digits of either case are read.
// Empty when a pair is not hexadecimal.
std::optional<std::string> UnscrambleLine(std::string_view text);

// ((sum XOR 0xFFFF) + 1) rem 256, with a remainder that takes the sign of the dividend.
std::int32_t PresetChecksum(std::int32_t valueSum);

// One parameter in a file: its device address and raw value, after the line-number XOR.
struct PresetRecord {
    std::int32_t address = 0;
    std::int32_t value = 0;
    friend bool operator==(const PresetRecord&, const PresetRecord&) = default;
};

// The records the writer takes from a store: groups 0 to 19, slots 0 to GroupSize inclusive.
std::vector<PresetRecord> StoreRecords(const ParamTable& store);

// The complete file text for these records, in this order, CR LF line ends.
std::string BuildPresetText(const std::vector<PresetRecord>& records);
std::string BuildPresetText(const ParamTable& store);

enum class PresetStatus {
    Ok,
    NotFound,         // "文件不存在" / "File not find!"
    FormatError,      // "文件格式错误!" / "File format error!"
    Corrupted,        // "数据文件损坏!" / "Data file is corrupted!"
    ConversionError,  // a field or pair that does not convert: errorText
    CannotCreate,     // saving: the file could not be written: errorText
};

// The outcome of reading and checking a file, before anything is stored.
struct PresetCheck {
    PresetStatus status = PresetStatus::Ok;
    QString errorText;                  // ConversionError and CannotCreate
    int errorLine = -1;                 // 0-based line of a ConversionError
    std::vector<PresetRecord> records;  // every record line, in file order, when Ok
};

// Reads and checks a file's bytes exactly as loading does, in the order of loading's steps.
PresetCheck CheckPresetText(std::string_view bytes);

// Writes the records that name groups 0 to 17, slots 0 to 164 into the store, in order.
// Returns how many were written.
int ApplyPresetRecords(ParamTable& store, const std::vector<PresetRecord>& records);

// The localized texts of a failed check; empty for Ok, ConversionError and CannotCreate.
struct LocalizedText {
    QString chinese;
    QString english;
};
LocalizedText PresetStatusMessage(PresetStatus status);

// <folder>/<name>.Nddt
QString PresetFilePath(const QString& folder, const QString& name);

// Opens and checks the file at `path` (NotFound when it cannot be opened or read).
PresetCheck ReadPresetFile(const QString& path);

// Writes `bytes` as the file at `path` through a temporary file in the same folder that
// replaces the old file only once it is complete. On failure returns false and sets
// `errorText` to a text naming the file; the old file is left as it was.
bool WritePresetBytes(const QString& path, std::string_view bytes, QString* errorText);

// SavePresetFile: writes the whole store as <folder>/<name>.Nddt, replacing a file of that
// name. A file that cannot be written is reported through ShowErrorReport.
PresetStatus SavePresetFile(const ParamTable& store, const QString& folder, const QString& name,
                            LocalizedMessages& messages);

// LoadPresetFile: reads and checks <folder>/<name>.Nddt, then writes its records into the
// store and, while the link is online, starts the upload. A failure is reported once
// (ShowLocalizedMessage, or ShowErrorReport for a conversion error) and leaves the store
// untouched.
PresetStatus LoadPresetFile(ParamTable& store, const QString& folder, const QString& name,
                            LocalizedMessages& messages, PresetLoadHooks& hooks);

}  // namespace cantovox
