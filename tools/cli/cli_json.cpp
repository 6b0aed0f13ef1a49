/*
 * Converts preset data to and from the JSON the tool reads and writes. Output is built as text by
 * storeJson and recordsJson, with jsonString quoting each string, so key order and spacing are
 * fixed. Input goes through Qt's JSON parser in parsePresetJson, which accepts exactly one of a
 * "records" array or a "store" object and hands it to recordsOf or storeOf. Every input problem
 * ends the run through fileError with a "JSON: " prefix, giving exit status 3. The message names
 * the record, group or value at fault.
 */
#include "cli/cli_json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <cstdio>
#include <limits>

#include "cli/cli_common.h"
#include "model/group_tables.h"

namespace cantovox::cli {

std::string jsonString(std::string_view text) {
    // Round trip through QString: invalid UTF-8 becomes U+FFFD.
    const QByteArray utf8 =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
    std::string out;
    out.reserve(static_cast<std::size_t>(utf8.size()) + 2);
    out.push_back('"');
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
    return out;
}

std::string storeJson(const StoreSnapshot& s) {
    std::string out = "{\"store\": {";
    bool firstGroup = true;
    // Groups whose groupSizeOf is 0 are left out. Every other group lists exactly groupSizeOf
    // values in slot order, under its decimal group number as the key, which is the key form
    // storeOf accepts back.
    for (int g = 0; g < kGroupCount; ++g) {
        const int size = groupSizeOf(g);
        if (size == 0)
            continue;
        if (!firstGroup)
            out += ", ";
        firstGroup = false;
        out += "\"" + std::to_string(g) + "\": [";
        for (int slot = 0; slot < size; ++slot) {
            if (slot > 0)
                out += ", ";
            out += std::to_string(s.store->at(g, slot));
        }
        out += "]";
    }
    out += "}, \"modeNames\": [";
    for (std::size_t i = 0; i < s.modeNames.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += jsonString(s.modeNames[i]);
    }
    out += "], \"panelPassword\": " + jsonString(s.panelPassword);
    // An absent device id is written as JSON null rather than an empty string.
    out += ", \"deviceId\": " + (s.deviceId ? jsonString(*s.deviceId) : std::string("null"));
    out += "}";
    return out;
}

std::string recordsJson(const std::vector<PresetRecord>& records) {
    std::string out = "{\"records\": [";
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PresetRecord& r = records[i];
        if (i > 0)
            out += ", ";
        // Group and slot are address / 256 and address % 256, the same split recordsOf checks on
        // input; for example, address 778 gives group 3, slot 10.
        out += "{\"address\": " + std::to_string(r.address) +
               ", \"group\": " + std::to_string(r.address / 256) +
               ", \"slot\": " + std::to_string(r.address % 256) +
               ", \"value\": " + std::to_string(r.value) + "}";
        // Adding as unsigned makes the running sum wrap modulo 2^32 instead of overflowing a
        // signed int.
        sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                        static_cast<std::uint32_t>(r.value));
    }
    // The count written is the number of records plus two, so three records give a count of 5.
    out += "], \"count\": " + std::to_string(records.size() + 2);
    out += ", \"checksum\": " + std::to_string(PresetChecksum(sum)) + "}";
    return out;
}

namespace {

[[noreturn]] void jsonFault(const std::string& what) {
    fileError("JSON: " + what);
}

// A whole number in [low, high].
std::int64_t integerOf(const QJsonValue& v, std::int64_t low, std::int64_t high,
                       const std::string& where) {
    // QJsonValue holds every number as a double. A JSON 3.0 is accepted as 3, 3.5 is rejected, and
    // a string such as "3" fails as not a number.
    if (!v.isDouble())
        jsonFault(where + " must be a number");
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d)
        jsonFault(where + " must be a whole number");
    if (d < static_cast<double>(low) || d > static_cast<double>(high)) {
        jsonFault(where + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<std::int64_t>(d);
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Each record gives "address", or "group" and "slot", or all three when they agree. Group 3 and
// slot 10 give address 778; adding "address": 779 to them is an error.
std::vector<PresetRecord> recordsOf(const QJsonValue& v) {
    if (!v.isArray())
        jsonFault("\"records\" must be an array");
    const QJsonArray array = v.toArray();
    std::vector<PresetRecord> records;
    records.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const std::string where = "record " + std::to_string(i);
        if (!array[i].isObject())
            jsonFault(where + " must be an object");
        const QJsonObject o = array[i].toObject();
        PresetRecord r;
        const bool hasAddress = o.contains(QLatin1String("address"));
        const bool hasGroup = o.contains(QLatin1String("group"));
        const bool hasSlot = o.contains(QLatin1String("slot"));
        // One of group or slot without the other is always an error, whether or not an address is
        // present.
        if (hasGroup != hasSlot)
            jsonFault(where + " needs both \"group\" and \"slot\"");
        if (!hasAddress && !hasGroup)
            jsonFault(where + " needs \"address\" or \"group\" and \"slot\"");
        if (hasAddress) {
            r.address = static_cast<std::int32_t>(integerOf(
                o.value(QLatin1String("address")), kInt32Min, kInt32Max, where + " \"address\""));
        }
        if (hasGroup) {
            const auto group =
                integerOf(o.value(QLatin1String("group")), 0, 255, where + " \"group\"");
            const auto slot =
                integerOf(o.value(QLatin1String("slot")), 0, 255, where + " \"slot\"");
            const auto fromParts = static_cast<std::int32_t>(group * 256 + slot);
            if (hasAddress && (r.address / 256 != group || r.address % 256 != slot)) {
                jsonFault(where + ": \"address\" " + std::to_string(r.address) + " is not group " +
                          std::to_string(group) + " slot " + std::to_string(slot));
            }
            if (!hasAddress)
                r.address = fromParts;
        }
        if (!o.contains(QLatin1String("value")))
            jsonFault(where + " needs \"value\"");
        r.value = static_cast<std::int32_t>(
            integerOf(o.value(QLatin1String("value")), kInt32Min, kInt32Max, where + " \"value\""));
        records.push_back(r);
    }
    return records;
}

ParamTable storeOf(const QJsonValue& v) {
    if (!v.isObject())
        jsonFault("\"store\" must be an object of groups");
    const QJsonObject groups = v.toObject();
    ParamTable store;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const std::string key = it.key().toStdString();
        bool ok = false;
        const int g = it.key().toInt(&ok, 10);
        // The key must round-trip through to_string, so "07" or "+7" is refused even though it
        // reads as 7.
        if (!ok || g < 0 || g >= kGroupCount || key != std::to_string(g))
            jsonFault("\"store\" key \"" + key + "\" is not a group from 0 to 30");
        if (!it.value().isArray())
            jsonFault("group " + key + " must be an array of values");
        const QJsonArray values = it.value().toArray();
        // A group may list fewer than kSlotCount values; only the slots listed are set here.
        if (values.size() > kSlotCount) {
            jsonFault("group " + key + " has " + std::to_string(values.size()) +
                      " values; a group has at most " + std::to_string(kSlotCount));
        }
        for (qsizetype s = 0; s < values.size(); ++s) {
            store.set(g, static_cast<int>(s),
                      static_cast<std::int32_t>(
                          integerOf(values[s], kInt32Min, kInt32Max,
                                    "group " + key + " value " + std::to_string(s))));
        }
    }
    return store;
}

}  // namespace

PresetJsonInput parsePresetJson(std::string_view bytes) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        // A syntax error reports Qt's message and the byte offset where parsing stopped.
        jsonFault(error.errorString().toStdString() + " at offset " + std::to_string(error.offset));
    }
    if (!doc.isObject())
        jsonFault("expected an object with \"records\" or \"store\"");
    const QJsonObject root = doc.object();
    const bool hasRecords = root.contains(QLatin1String("records"));
    const bool hasStore = root.contains(QLatin1String("store"));
    // Giving both "records" and "store", or neither, is refused, so the result is never ambiguous.
    if (hasRecords == hasStore)
        jsonFault("expected an object with either \"records\" or \"store\"");
    PresetJsonInput input;
    if (hasRecords) {
        input.records = recordsOf(root.value(QLatin1String("records")));
    } else {
        // isStore tells the caller which of the two members holds the data.
        input.isStore = true;
        input.store = storeOf(root.value(QLatin1String("store")));
    }
    return input;
}

}  // namespace cantovox::cli
