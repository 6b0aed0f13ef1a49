// The commands that need no box: the register map, display text and typed values, preset
// files, and the EQ response curve of a preset.
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "cli/byte_path.h"
#include "cli/cli_csv.h"
#include "cli/cli_json.h"
#include "cli/cli_model.h"
#include "cli/commands.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/value_codec.h"
#include "presets/preset_file.h"
#include "presets/preset_list.h"

namespace cantovox::cli {

// --- shared ---------------------------------------------------------------------------------

void expectPositional(const CommandLine& cl, std::size_t n, const char* what) {
    // Too few arguments name what is missing; too many name the first extra one, positional[n].
    // With n = 0, any stray argument is the one reported.
    if (cl.positional.size() < n)
        usageError(std::string("missing ") + what, cl.command);
    if (cl.positional.size() > n)
        usageError("unexpected argument '" + cl.positional[n] + "'", cl.command);
}

int addressArgument(const std::string& text, const std::string& command) {
    // Accepts the G/S and 0xGGSS forms the message lists; anything else is a usage error naming
    // the command.
    const std::optional<int> a = parseDeviceAddress(text);
    if (!a) {
        usageError("'" + text +
                       "' is not a device address: G/S (group 0 to 30, slot 0 to 164, e.g. "
                       "0/84) or 0xGGSS (e.g. 0x0054)",
                   command);
    }
    return *a;
}

std::vector<PresetRecord> checkedPresetRecords(const std::string& path) {
    // Read as loading reads (at most the limit and one byte more), by the name's own bytes.
    std::string reason;
    // readFileBytes reads at most the limit and one byte more, so a result longer than the limit
    // shows the file is too large without reading all of it.
    const std::optional<std::string> bytes = readFileBytes(path, kPresetMaxFileBytes, &reason);
    if (!bytes)
        fileError(std::string(kMsgFileNotFound) + " (" + path + ": " + reason + ")");
    if (static_cast<qint64>(bytes->size()) > kPresetMaxFileBytes) {
        fileError(path + " is larger than 16 MiB (" + std::to_string(kPresetMaxFileBytes) +
                  " bytes), the limit for a preset file");
    }
    // Ok hands back the checked records. NotFound, FormatError and Corrupted each throw with their
    // fixed message and the path.
    PresetCheck check = CheckPresetText(*bytes);
    switch (check.status) {
        case PresetStatus::Ok:
            return std::move(check.records);
        case PresetStatus::NotFound:
            fileError(std::string(kMsgFileNotFound) + " (" + path + ")");
        case PresetStatus::FormatError:
            fileError(std::string(kMsgFormatError) + " (" + path + ")");
        case PresetStatus::Corrupted:
            fileError(std::string(kMsgCorrupted) + " (" + path + ")");
        // These two statuses fall out of the switch to the throw below, which uses the check's own
        // error text.
        case PresetStatus::ConversionError:
        case PresetStatus::CannotCreate:
            break;
    }
    // The conversion error's own text names the line.
    fileError(check.errorText.toStdString() + " (" + path + ")");
}

void loadPresetContext(const CommandLine& cl, ModelContext& model) {
    // The start-up state is always set first, so without --preset the model stays at start-up.
    // With a preset, the records are applied onto ParamStore only.
    initStartupModel(model);
    if (const auto preset = cl.value("--preset"))
        ApplyPresetRecords(model.ParamStore, checkedPresetRecords(*preset));
}

namespace {

std::int32_t rawArgument(const std::string& text, const std::string& command) {
    // Takes the whole int32 range. A whole number beyond it, such as 3000000000, gets the
    // out-of-range message; text such as abc gets the not-a-number one.
    const auto v = parseInteger(text, INT32_MIN, INT32_MAX);
    if (v)
        return static_cast<std::int32_t>(*v);
    if (isWholeNumberText(text)) {
        usageError("'" + text + "' is outside the raw values this tool takes (" +
                       std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) + ")",
                   command);
    }
    usageError("'" + text + "' is not a raw value (a whole number)", command);
}

// At least one space after the text.
std::string padded(std::string text, std::size_t width) {
    // Pads to the width, or adds a single space when the text already fills it: "0/84" at width 9
    // gets 5 spaces, and a 12-character text gets 1.
    text.append(text.size() < width ? width - text.size() : 1, ' ');
    return text;
}

// Picks the control a row names: the entry's own control, else its value pane, else the first
// non-empty band control. Returns null when all of them are empty.
const CatalogueControl* primaryControl(const CatalogueEntry& e) {
    if (!e.control.empty())
        return &e.control;
    if (!e.pane.empty())
        return &e.pane;
    for (const CatalogueControl& b : e.band) {
        if (!b.empty())
            return &b;
    }
    return nullptr;
}

}  // namespace

// --- params ---------------------------------------------------------------------------------

int cmdParams(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 0, "");
    struct Row {
        int address;
        CatalogueEntry entry;
    };
    std::vector<Row> rows;
    // Makes one row per device group an entry serves, each at that group's address for the entry's
    // slot.
    forEachParameter([&](const CatalogueEntry& e, std::span<const int> groups) {
        for (const int g : groups)
            rows.push_back({makeAddress(g, e.slot), e});
    });
    // The sort is stable, so rows with the same address keep the order forEachParameter gave them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.address < b.address; });

    const bool json = cl.has("--json");
    const bool csv = cl.has("--csv");
    if (json && csv)
        usageError("give --csv or --json, not both", cl.command);
    if (json)
        io.out << "[";
    else if (csv)
        io.out << "address,hex,group,slot,control,pane,class,labelZh,labelEn,parameter,codec,"
                  "items,min,max\n";
    else
        io.out << "ADDRESS  HEX     CONTROL                  CLASS          CODEC  RANGE      "
                  "LABEL\n";
    // Drives the JSON separator: the first object opens on a new line, and each later one follows
    // a comma.
    bool first = true;
    for (const Row& r : rows) {
        const CatalogueEntry& e = r.entry;
        const CatalogueControl* c = primaryControl(e);
        std::string control = c ? c->name : std::string();
        std::string kind = c ? std::string(controlClassName(c->kind)) : std::string();
        // Without a primary control, the names of the fixed-address buttons at the slot are joined
        // with commas, and the class is that of the last one listed.
        if (!c) {
            // Buttons with an address of their own (the scene and mode buttons, ...).
            for (const FixedAddressControl& f : fixedControlsAt(e.pageGroup, e.slot)) {
                control += (control.empty() ? "" : ",") + std::string(f.name);
                kind = std::string(controlClassName(f.kind));
            }
        }
        const bool hasCodec = e.codec != kNoCodec;
        const std::string items =
            e.items == ItemList::None ? std::string() : std::string(itemListName(e.items));
        // JSON keeps this key order. Pane, codec and items are null when absent, while min and max
        // always appear.
        if (json) {
            io.out << (first ? "\n  " : ",\n  ");
            io.out << "{\"address\": " << r.address << ", \"hex\": \"" << addressHex(r.address)
                   << "\", \"group\": " << groupOf(r.address) << ", \"slot\": " << slotOf(r.address)
                   << ", \"control\": " << jsonString(control)
                   << ", \"pane\": " << (e.pane.empty() ? "null" : jsonString(e.pane.name))
                   << ", \"class\": " << jsonString(kind)
                   << ", \"labelZh\": " << jsonString(e.labelZh)
                   << ", \"labelEn\": " << jsonString(e.labelEn)
                   << ", \"parameter\": " << jsonString(e.parameter)
                   << ", \"codec\": " << (hasCodec ? std::to_string(e.codec) : "null")
                   << ", \"items\": " << (items.empty() ? "null" : jsonString(items))
                   << ", \"min\": " << e.rawMin << ", \"max\": " << e.rawMax << "}";
        } else if (csv) {
            // CSV leaves the pane, codec and items fields empty when absent; text fields go
            // through csvField.
            io.out << r.address << "," << addressHex(r.address) << "," << groupOf(r.address) << ","
                   << slotOf(r.address) << "," << csvField(control) << ","
                   << csvField(e.pane.empty() ? std::string() : e.pane.name) << ","
                   << csvField(kind) << "," << csvField(e.labelZh) << "," << csvField(e.labelEn)
                   << "," << csvField(e.parameter) << ","
                   << (hasCodec ? std::to_string(e.codec) : std::string()) << "," << csvField(items)
                   << "," << e.rawMin << "," << e.rawMax << "\n";
        } else {
            std::string codec = hasCodec ? std::to_string(e.codec) : std::string("-");
            // The label is the Chinese text, then " / " and the English text when both exist. When
            // both are empty, the parameter name stands in.
            std::string label = std::string(e.labelZh);
            if (!e.labelEn.empty())
                label += (label.empty() ? "" : " / ") + std::string(e.labelEn);
            if (label.empty())
                label = e.parameter;
            // Fixed-width columns match the header, and padded keeps at least one space when a
            // value is longer than its column.
            io.out << padded(addressText(r.address), 9) << padded(addressHex(r.address), 8)
                   << padded(control.empty() ? "-" : control, 25)
                   << padded(kind.empty() ? "-" : kind, 15) << padded(codec, 7)
                   << padded(std::to_string(e.rawMin) + ".." + std::to_string(e.rawMax), 11)
                   << label << "\n";
        }
        first = false;
    }
    if (json)
        io.out << "\n]\n";
    return kExitOk;
}

// --- format and parse -----------------------------------------------------------------------

int cmdFormat(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 2, "ADDRESS and RAW");
    // Both arguments are parsed and the address checked before any preset is read, so usage errors
    // come before file errors.
    const int address = addressArgument(cl.positional[0], cl.command);
    const std::int32_t raw = rawArgument(cl.positional[1], cl.command);
    if (!hasParameterAt(address))
        usageError("no parameter at " + addressText(address), cl.command);
    ModelContext model;
    loadPresetContext(cl, model);
    // The address was checked above, so displayText finds an entry; value_or only unwraps the
    // optional.
    io.out << displayText(model, address, raw).value_or("") << "\n";
    return kExitOk;
}

int cmdParse(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 2, "ADDRESS and TEXT");
    const int address = addressArgument(cl.positional[0], cl.command);
    ModelContext model;
    // The address is checked before the file is read: a usage error comes first.
    if (!hasParameterAt(address))
        usageError("no parameter at " + addressText(address), cl.command);
    loadPresetContext(cl, model);
    // typedValue raises its own usage error when the control there is not an edit box or when the
    // text holds no number.
    io.out << typedValue(model, address, cl.positional[1]) << "\n";
    return kExitOk;
}

// --- preset ---------------------------------------------------------------------------------

namespace {

std::string readInputFile(const std::string& path) {
    // '-' reads all of standard input, with no size limit.
    if (path == "-") {
        std::string bytes((std::istreambuf_iterator<char>(std::cin)),
                          std::istreambuf_iterator<char>());
        return bytes;
    }
    // Files follow the same pattern as preset files, reading one byte past the limit, here with a
    // 64 MiB limit.
    constexpr std::int64_t kLimit = 64 * 1024 * 1024;
    std::string reason;
    std::optional<std::string> bytes = readFileBytes(path, kLimit, &reason);
    if (!bytes)
        fileError("cannot read " + path + ": " + reason);
    if (static_cast<std::int64_t>(bytes->size()) > kLimit)
        fileError(path + " is larger than 64 MiB, the limit for the JSON of a preset");
    return std::move(*bytes);
}

int presetShow(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 2, "FILE");
    const std::string& path = cl.positional[1];
    const std::vector<PresetRecord> records = checkedPresetRecords(path);
    if (cl.has("--json")) {
        io.out << recordsJson(records) << "\n";
        return kExitOk;
    }
    // The checksum is summed in unsigned 32-bit arithmetic, so overflow wraps modulo 2^32 instead
    // of being undefined; PresetChecksum turns the sum into the value shown.
    std::int32_t sum = 0;
    for (const PresetRecord& r : records) {
        sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                        static_cast<std::uint32_t>(r.value));
    }
    io.out << path << ": " << records.size() << " records, count " << records.size() + 2
           << ", checksum " << PresetChecksum(sum) << "\n";
    for (const PresetRecord& r : records) {
        // The address splits as group * 256 + slot, so 0x0054 is group 0, slot 84. A negative
        // address gives a negative slot, which the r.address < 0 test below catches.
        const int group = r.address / 256;
        const int slot = r.address % 256;
        std::string where = std::to_string(group) + "/" + std::to_string(slot);
        std::string note;
        // Records outside the store show '-' as their location. Records in groups from
        // kPresetFirstSkippedGroup up are in the store but not loaded, and the first of those
        // groups is marked as system volumes.
        if (!ParamTable::contains(group, slot) || r.address < 0) {
            where = "-";
            note = "  (outside the store, not loaded)";
        } else if (group >= kPresetFirstSkippedGroup) {
            note = group == kPresetFirstSkippedGroup ? "  (system volumes, not loaded)"
                                                     : "  (not loaded)";
        }
        // Hex is used only for 0 to 0xFFFF; other addresses print in decimal.
        const std::string hex = r.address >= 0 && r.address <= 0xFFFF ? addressHex(r.address)
                                                                      : std::to_string(r.address);
        io.out << padded(hex, 8) << padded(where, 8) << r.value << note << "\n";
    }
    return kExitOk;
}

int presetFromJson(const CommandLine& cl, CliIo&) {
    // positional[0] is "from-json", followed by the JSON file (or "-" for standard input) and the
    // output path.
    expectPositional(cl, 3, "JSON and OUT");
    if (cl.has("--json"))
        usageError("--json belongs to 'preset show'", cl.command);
    const std::string& in = cl.positional[1];
    const std::string& out = cl.positional[2];
    // parsePresetJson throws on any fault before anything is written. A store is written as
    // SavePresetFile writes it, and records are written as they stand, in order.
    const PresetJsonInput input = parsePresetJson(readInputFile(in));
    const std::string text =
        input.isStore ? BuildPresetText(input.store) : BuildPresetText(input.records);
    std::string error;
    // writeFileBytes fills error on failure, and that text closes the message.
    if (!writeFileBytes(out, text, &error))
        fileError("Cannot create file \"" + out + "\". " + error);
    return kExitOk;
}

// The preset list of a folder as the window shows it: key from 0, then the preset name.
int presetList(const CommandLine& cl, CliIo& io) {
    expectPositional(cl, 2, "FOLDER");
    if (cl.has("--json"))
        usageError("--json belongs to 'preset show'", cl.command);
    const QString folder = QString::fromStdString(cl.positional[1]);
    // A missing path or a plain file is refused before the list is filled.
    if (!QFileInfo(folder).isDir())
        fileError("cannot list " + cl.positional[1] + ": it is not a folder");
    PresetList list;
    list.refill(folder);
    // Prints one line per preset: its key from keyOf(i), two spaces, then its name.
    for (int i = 0; i < list.count(); ++i)
        io.out << PresetList::keyOf(i).toStdString() << "  " << list.nameAt(i).toStdString()
               << "\n";
    return kExitOk;
}

}  // namespace

int cmdPreset(const CommandLine& cl, CliIo& io) {
    // Dispatches on the first positional argument; each subcommand checks the rest itself.
    if (cl.positional.empty())
        usageError("missing 'list', 'show' or 'from-json'", cl.command);
    const std::string& sub = cl.positional[0];
    if (sub == "list")
        return presetList(cl, io);
    if (sub == "show")
        return presetShow(cl, io);
    if (sub == "from-json")
        return presetFromJson(cl, io);
    usageError("unknown preset command '" + sub + "' (list, show or from-json)", cl.command);
}

}  // namespace cantovox::cli
