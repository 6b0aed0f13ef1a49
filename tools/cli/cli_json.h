#pragma once
// The JSON forms of the tool.
//
// store:
//   {"store": {"0": [89 values], "1": [...], ..., "18": [7 values], "30": [21 values]},
//    "modeNames": [6 texts], "panelPassword": "1234", "deviceId": "12AB00FF" or null}
//   Groups whose GroupSize is 0 are left out.
// preset records:
//   {"records": [{"address": A, "group": G, "slot": S, "value": V}, ...],
//    "count": T, "checksum": K}
//   in file order; T is the number the count line carries, K the checksum line's.
//
// Output keeps the keys in this order (QJsonObject would sort them); input is read with
// QJsonDocument.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/param_table.h"
#include "presets/preset_file.h"

namespace cantovox::cli {

// A JSON string literal, quotes included. Bytes below 0x20, '"' and '\' are escaped;
// invalid UTF-8 bytes become U+FFFD.
std::string jsonString(std::string_view text);

// What a download brings over, as the store form shows it.
struct StoreSnapshot {
    const ParamTable* store = nullptr;
    std::array<std::string, 6> modeNames;
    std::string panelPassword;
    std::optional<std::string> deviceId;
};

std::string storeJson(const StoreSnapshot& snapshot);
std::string recordsJson(const std::vector<PresetRecord>& records);

// The input of `preset from-json`: either records (written as they stand, in order) or a
// store (written as SavePresetFile writes it).
struct PresetJsonInput {
    bool isStore = false;
    std::vector<PresetRecord> records;
    ParamTable store;
};

// Parses either form; throws CliFailure (file error) with a message on any fault.
PresetJsonInput parsePresetJson(std::string_view bytes);

}  // namespace cantovox::cli
