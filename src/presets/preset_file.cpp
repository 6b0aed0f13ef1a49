/*
 * Writes and reads preset files. A parameter store becomes a list of address and value records,
 * each written as one text line whose numbers are XOR-ed with the line's own index, then XOR-ed
 * with LineKey and hex-encoded; a count line and a checksum line close the file. Reading reverses
 * this path: ReadPresetFile caps the bytes, and CheckPresetText splits and unscrambles the lines
 * and checks the headers, the count and the checksum before it returns any records. LoadPresetFile
 * applies the records to the store and may start an upload. Each failure becomes a PresetStatus
 * with a two-language message or an error report.
 */
#include "presets/preset_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <limits>

#include "model/group_tables.h"

namespace cantovox {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// 24 bytes hold any int64 in decimal, which needs at most 20 characters with its sign, so to_chars
// cannot run out of room.
void appendDecimal(std::string& out, std::int64_t value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Appends the scrambled form of `plain` and the CR LF line end.
void appendLine(std::string& out, std::string_view plain) {
    out += ScrambleLine(plain);
    out += "\r\n";
}

// A decimal integer as the reader takes it: an optional sign and at least one digit, within
// the signed 32-bit range.
std::optional<std::int32_t> parseDecimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // The limit is INT32_MAX + 1 so that "-2147483648" still parses; a positive magnitude that
        // large is refused below. Checking after every digit keeps long digit strings from
        // overflowing the 64-bit magnitude.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Field `index` of a plain line cut at every space; empty when the line has fewer fields.
std::optional<std::string_view> field(std::string_view line, int index) {
    // Fields are cut at single spaces, so two spaces in a row make an empty field, which
    // parseDecimal refuses. Example: "Intoal: 7" has field 0 "Intoal:" and field 1 "7".
    std::size_t start = 0;
    for (int k = 0; k < index; ++k) {
        const std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos)
            return std::nullopt;
        start = space + 1;
    }
    const std::size_t end = line.find(' ', start);
    return line.substr(start, end == std::string_view::npos ? line.size() - start : end - start);
}

// Shows a plain line's text in a message: printable ASCII as it is, other bytes as \xNN.
QString printable(std::string_view text) {
    // Only the first 40 bytes are shown, followed by "..." when there are more, so a binary line
    // cannot flood the message.
    constexpr std::size_t kMaxShown = 40;
    QString out;
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += QChar(c);
        } else {
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QChar('0'));
        }
    }
    if (text.size() > kMaxShown)
        out += QStringLiteral("...");
    return out;
}

PresetCheck conversionError(int line, QString text) {
    PresetCheck check;
    check.status = PresetStatus::ConversionError;
    check.errorLine = line;
    check.errorText = std::move(text);
    return check;
}

PresetCheck failed(PresetStatus status) {
    PresetCheck check;
    check.status = status;
    return check;
}

// Reads field `index` of plain line `line` as a decimal integer, or explains why not.
struct FieldValue {
    std::int32_t value = 0;
    std::optional<PresetCheck> error;
};

// line is 0-based and must be below plain.size(). Messages show line + 1.
FieldValue readField(const std::vector<std::string>& plain, int line, int index) {
    const auto text = field(plain[static_cast<std::size_t>(line)], index);
    if (!text) {
        return {
            0, conversionError(
                   line,
                   QStringLiteral("Line %1 of the file has no field %2").arg(line + 1).arg(index))};
    }
    const auto value = parseDecimal(*text);
    if (!value) {
        return {0, conversionError(line, QStringLiteral("'%1' is not a valid integer value "
                                                        "(line %2 of the file)")
                                             .arg(printable(*text))
                                             .arg(line + 1))};
    }
    return {*value, std::nullopt};
}

// Splits the file into lines: a line's text ends at its first CR or LF, and the next line
// starts after the next LF. Text after the last line end is a last line of its own.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    // A CR LF pair ends one line. If a CR is followed by other bytes before the next LF, those
    // bytes are left out of every line. Empty input gives no lines, and a final line end adds no
    // empty line.
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(pos));
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        const std::size_t lf = bytes.find('\n', end);
        if (lf == std::string_view::npos)
            break;
        pos = lf + 1;
    }
    return lines;
}

}  // namespace

// Each byte is XOR-ed with the LineKey byte at its position in the line, so the key restarts on
// every line. The byte is then written as two uppercase hex digits, which makes the output twice
// as long as plain.
std::string ScrambleLine(std::string_view plain) {
    std::string out;
    out.reserve(plain.size() * 2);
    for (std::size_t k = 0; k < plain.size(); ++k) {
        const unsigned byte = static_cast<unsigned char>(plain[k]) ^ LineKey[k % LineKey.size()];
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
    }
    return out;
}

std::optional<std::string> UnscrambleLine(std::string_view text) {
    std::string plain;
    // Only whole pairs are decoded, so an odd last character is not read. Hex digits of either
    // case are accepted.
    const std::size_t pairs = text.size() / 2;
    plain.reserve(pairs);
    for (std::size_t k = 0; k < pairs; ++k) {
        const int high = hexValue(text[2 * k]);
        const int low = hexValue(text[2 * k + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        plain += static_cast<char>(((high << 4) | low) ^ LineKey[k % LineKey.size()]);
    }
    return plain;
}

// Example: 10 gives 0xFFF5 + 1 = 65526, and 65526 % 256 = 246. For -1, 0xFFFF0000 + 1 is -65535 as
// an int32, and % 256 gives -255. The result therefore lies between -255 and 255.
std::int32_t PresetChecksum(std::int32_t valueSum) {
    // Wraps like the 32-bit arithmetic of the file format; % truncates toward zero.
    const auto flipped = static_cast<std::uint32_t>(valueSum) ^ 0xFFFFu;
    const auto negated = static_cast<std::int32_t>(flipped + 1u);
    return negated % 256;
}

// Records are ordered by group and then by slot, with address group * 256 + slot. The slot
// GroupSize[g] itself is included. Example: group 1, slot 5 is address 261.
std::vector<PresetRecord> StoreRecords(const ParamTable& store) {
    std::vector<PresetRecord> records;
    records.reserve(kPresetRecordCount);
    for (int g = 0; g <= kPresetLastGroup; ++g) {
        for (int s = 0; s <= GroupSize[static_cast<std::size_t>(g)]; ++s) {
            records.push_back({g * 256 + s, store.at(g, s)});
        }
    }
    return records;
}

std::string BuildPresetText(const std::vector<PresetRecord>& records) {
    std::string out;
    out.reserve((records.size() + 4) * 32);
    std::string plain;
    plain = "W5 ";
    appendDecimal(plain, PresetModelCode ^ HeaderMask);
    appendLine(out, plain);
    plain = "Tolvu ";
    appendDecimal(plain, PresetBrandCode ^ HeaderMask);
    appendLine(out, plain);

    // line starts at 1 and is raised before each record, so the first record is XOR-ed with 2, its
    // 0-based line index after the two header lines. After the loop, line is the record count + 2,
    // which is the index of the count line itself; the reader compares the count against that
    // index.
    std::int32_t line = 1;
    std::uint32_t sum = 0;
    for (const PresetRecord& r : records) {
        ++line;
        plain.clear();
        appendDecimal(plain, r.address ^ line);
        plain += ' ';
        appendDecimal(plain, r.value ^ line);
        appendLine(out, plain);
        // The sum uses the values before masking, in unsigned arithmetic, so it wraps modulo 2^32
        // instead of overflowing. The reader sums the same way.
        sum += static_cast<std::uint32_t>(r.value);
    }
    ++line;
    plain = "Intoal: ";
    appendDecimal(plain, line);
    appendLine(out, plain);
    plain = "CCCCK: ";
    appendDecimal(plain, PresetChecksum(static_cast<std::int32_t>(sum)));
    appendLine(out, plain);
    return out;
}

std::string BuildPresetText(const ParamTable& store) {
    return BuildPresetText(StoreRecords(store));
}

PresetCheck CheckPresetText(std::string_view bytes) {
    // Step 2: every line, unscrambled.
    const std::vector<std::string_view> lines = splitLines(bytes);
    std::vector<std::string> plain;
    plain.reserve(lines.size());
    // Every line must unscramble before any content is checked, so a bad hex pair anywhere is
    // reported ahead of a header or checksum problem.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto text = UnscrambleLine(lines[i]);
        if (!text) {
            const int line = static_cast<int>(i);
            // Name the first pair that is not hexadecimal.
            std::string_view bad;
            for (std::size_t k = 0; k + 1 < lines[i].size(); k += 2) {
                if (hexValue(lines[i][k]) < 0 || hexValue(lines[i][k + 1]) < 0) {
                    bad = lines[i].substr(k, 2);
                    break;
                }
            }
            return conversionError(line, QStringLiteral("'%1' is not a valid hexadecimal value "
                                                        "(line %2 of the file)")
                                             .arg(printable(bad))
                                             .arg(line + 1));
        }
        plain.push_back(std::move(*text));
    }
    const int n = static_cast<int>(plain.size());

    // Step 3: the header numbers. A file without both header lines is not a preset file.
    if (n < 2)
        return failed(PresetStatus::FormatError);
    const FieldValue model = readField(plain, 0, 1);
    if (model.error)
        return *model.error;
    const FieldValue brand = readField(plain, 1, 1);
    if (brand.error)
        return *brand.error;
    // The header numbers are stored XOR-ed with HeaderMask. Field 0 of each header line is not
    // compared.
    if ((model.value ^ HeaderMask) != PresetModelCode ||
        (brand.value ^ HeaderMask) != PresetBrandCode) {
        return failed(PresetStatus::FormatError);
    }

    // Step 4: the count line carries its own line number.
    const int a = n - 1;
    const FieldValue count = readField(plain, a - 1, 1);
    if (count.error)
        return *count.error;
    const FieldValue checksum = readField(plain, a, 1);
    if (checksum.error)
        return *checksum.error;
    if (count.value != a - 1)
        return failed(PresetStatus::Corrupted);

    // Step 5: decode the records and sum their values.
    PresetCheck check;
    std::uint32_t sum = 0;
    if (a >= 4)
        check.records.reserve(static_cast<std::size_t>(a - 3));
    for (int i = 2; i <= a - 2; ++i) {
        const FieldValue address = readField(plain, i, 0);
        if (address.error)
            return *address.error;
        const FieldValue value = readField(plain, i, 1);
        if (value.error)
            return *value.error;
        // Both fields are XOR-ed back with the same 0-based line index i that BuildPresetText
        // used.
        check.records.push_back({address.value ^ i, value.value ^ i});
        sum += static_cast<std::uint32_t>(value.value ^ i);
    }

    // Step 6: the checksum.
    if (PresetChecksum(static_cast<std::int32_t>(sum)) != checksum.value) {
        return failed(PresetStatus::Corrupted);
    }
    return check;
}

// Example: address 300 gives group 1, slot 44. Records in groups from kPresetFirstSkippedGroup
// upward, or in slots from kSlotCount upward, are skipped without error. Only the written cells
// are counted.
int ApplyPresetRecords(ParamTable& store, const std::vector<PresetRecord>& records) {
    int written = 0;
    for (const PresetRecord& r : records) {
        // Division and remainder truncate toward zero, so a negative address never names a
        // cell.
        const std::int32_t group = r.address / 256;
        const std::int32_t slot = r.address % 256;
        if (group < 0 || group >= kPresetFirstSkippedGroup || slot < 0 || slot >= kSlotCount) {
            continue;
        }
        store.set(group, slot, r.value);
        ++written;
    }
    return written;
}

// Only NotFound, FormatError and Corrupted have a fixed message. The other statuses give an empty
// pair, and their text comes from the check's errorText or from a write error.
LocalizedText PresetStatusMessage(PresetStatus status) {
    switch (status) {
        case PresetStatus::NotFound:
            return {QStringLiteral("文件不存在"), QStringLiteral("File not find!")};
        case PresetStatus::FormatError:
            return {QStringLiteral("文件格式错误!"), QStringLiteral("File format error!")};
        case PresetStatus::Corrupted:
            return {QStringLiteral("数据文件损坏!"), QStringLiteral("Data file is corrupted!")};
        case PresetStatus::Ok:
        case PresetStatus::ConversionError:
        case PresetStatus::CannotCreate:
            break;
    }
    return {};
}

// The extension is always appended, so name is given without it.
QString PresetFilePath(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name + QLatin1String(kPresetExtension);
}

PresetCheck ReadPresetFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(PresetStatus::NotFound);
    // Read in pieces up to one byte past the limit, so that neither a large file nor a
    // device without a size is read whole.
    QByteArray bytes;
    // file.size() can be 0 for a device without a size, or larger than the limit. Clamping keeps
    // the reservation between 0 and kPresetMaxFileBytes.
    bytes.reserve(static_cast<qsizetype>(std::clamp<qint64>(file.size(), 0, kPresetMaxFileBytes)));
    char chunk[64 * 1024];
    // The loop stops as soon as more than kPresetMaxFileBytes bytes are held. A read error gives
    // NotFound, the same status as a file that cannot be opened.
    while (bytes.size() <= kPresetMaxFileBytes) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0)
            return failed(PresetStatus::NotFound);
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    file.close();
    // A file over the limit is reported as Corrupted without being parsed.
    if (bytes.size() > kPresetMaxFileBytes)
        return failed(PresetStatus::Corrupted);
    return CheckPresetText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool WritePresetBytes(const QString& path, std::string_view bytes, QString* errorText) {
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        if (errorText) {
            *errorText = QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(path), reason);
        }
        return false;
    };
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any file already at path as it was.
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();  // discards the temporary file
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

PresetStatus SavePresetFile(const ParamTable& store, const QString& folder, const QString& name,
                            LocalizedMessages& messages) {
    QString error;
    // The whole text is built from the store before the file is written. On failure, the reason
    // goes to the error report and the status is CannotCreate.
    if (!WritePresetBytes(PresetFilePath(folder, name), BuildPresetText(store), &error)) {
        messages.ShowErrorReport(error);
        return PresetStatus::CannotCreate;
    }
    return PresetStatus::Ok;
}

PresetStatus LoadPresetFile(ParamTable& store, const QString& folder, const QString& name,
                            LocalizedMessages& messages, PresetLoadHooks& hooks) {
    const PresetCheck check = ReadPresetFile(PresetFilePath(folder, name));
    // ConversionError carries its own errorText. CannotCreate never comes from reading, but it is
    // handled the same way. Every other failure shows its fixed two-language message.
    switch (check.status) {
        case PresetStatus::Ok:
            break;
        case PresetStatus::ConversionError:
        case PresetStatus::CannotCreate:
            messages.ShowErrorReport(check.errorText);
            return check.status;
        default: {
            const LocalizedText text = PresetStatusMessage(check.status);
            messages.ShowLocalizedMessage(text.chinese, text.english);
            return check.status;
        }
    }
    // The store changes only after the whole file has passed its checks. The upload starts only
    // while the hooks report the link as online.
    ApplyPresetRecords(store, check.records);
    if (hooks.linkOnline())
        hooks.startUpload();
    return PresetStatus::Ok;
}

}  // namespace cantovox
