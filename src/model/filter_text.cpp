/*
 * Reads a filter list without ever failing: the text is cut to kFilterTextMaxBytes and split on
 * '\n'. Only lines starting with "Filter", optional digits and a colon count as filter lines. Each
 * is read as ON or OFF, a type, then keyword and value pairs in any order, case-insensitively. A
 * field that does not read leaves its value empty and stores the first such fault on the line.
 * Unnumbered filters take their position among the filter lines as their number, and reading stops
 * after kFilterLinesMax filter lines.
 */
#include "model/filter_text.h"

#include <array>
#include <cmath>

#include "model/value_codec.h"

namespace cantovox {

namespace {

// Longer types are cut to 16 characters.
constexpr std::size_t kTypeMaxChars = 16;
constexpr std::size_t kFieldTextMaxChars = 24;  // a field quoted in a fault

// '\n' is missing because lines are already split on it; '\r' is blank so CRLF line ends vanish.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// ASCII only, with no locale, so the result is the same on every system.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

std::string upperText(std::string_view text, std::size_t maxChars) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < maxChars; ++i)
        out.push_back(upper(text[i]));
    return out;
}

// A field as a fault quotes it: short, and only printable ASCII.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kFieldTextMaxChars; ++i) {
        const char c = text[i];
        out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    }
    if (text.size() > kFieldTextMaxChars)
        out += "...";
    out += "'";
    return out;
}

// Words are runs of non-blank characters; leading, trailing and repeated blanks give no empty
// words.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// "Filter:", "Filter 3:", "Filter12:", in any case; the rest of the line after the colon.
// nullopt for every other line.
struct FilterHead {
    std::optional<int> number;
    std::string_view rest;
};
// "Filter12:" gives number 12 and "Filter:" none; "Filters:" fails because 's' is neither digit,
// blank nor colon. More than six digits also fails, which keeps the number within int.
std::optional<FilterHead> filterHead(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    constexpr std::string_view kWord = "Filter";
    if (line.size() - i < kWord.size() || !sameWord(line.substr(i, kWord.size()), kWord))
        return std::nullopt;
    i += kWord.size();
    while (i < line.size() && isBlank(line[i]))
        ++i;
    FilterHead head;
    std::size_t digits = 0;
    int number = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        if (++digits > 6)
            return std::nullopt;
        number = number * 10 + (line[i] - '0');
        ++i;
    }
    if (digits > 0)
        head.number = number;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    if (i >= line.size() || line[i] != ':')
        return std::nullopt;
    head.rest = line.substr(i + 1);
    return head;
}

// A number with its unit glued on ("63.0Hz", "-5dB") or standing alone ("63.0").
struct Quantity {
    std::optional<double> value;
    std::string_view unit;
};
// The number is the leading run of digits, signs, '.', 'e' and 'E', and the rest of the word is
// the unit: "63.0Hz" splits into 63.0 and "Hz", and "1e3Hz" into 1000 and "Hz". Infinite or NaN
// results leave no value.
Quantity splitQuantity(std::string_view word) {
    std::size_t end = 0;
    while (end < word.size()) {
        const char c = word[end];
        const bool numberChar =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!numberChar)
            break;
        ++end;
    }
    Quantity q;
    const std::optional<double> v = parseNumberText(word.substr(0, end));
    if (v && std::isfinite(*v))
        q.value = v;
    q.unit = word.substr(end);
    return q;
}

bool isUnit(std::string_view word) {
    return sameWord(word, "Hz") || sameWord(word, "kHz") || sameWord(word, "dB");
}

// The Q of a bandwidth of `octaves`: sqrt(2^N) / (2^N - 1).
std::optional<double> qOfBandwidth(double octaves) {
    if (!(octaves > 0.0) || octaves > 100.0)
        return std::nullopt;
    const double p = std::exp2(octaves);
    return std::sqrt(p) / (p - 1.0);
}

// Reads the fields after ON|OFF TYPE.
void readFields(const std::vector<std::string_view>& words, std::size_t i, FilterLine& f) {
    // Only the first fault is kept, so later faults on the line are dropped.
    const auto fault = [&f](std::string text) {
        if (f.fault.empty())
            f.fault = std::move(text);
    };
    // The value of keyword words[i - 1] starting at words[i]; moves i past it and its unit.
    const auto quantity = [&](std::string_view keyword) -> std::optional<double> {
        if (i >= words.size()) {
            fault(std::string(keyword) + " without a value");
            return std::nullopt;
        }
        const std::string_view word = words[i++];
        Quantity q = splitQuantity(word);
        if (q.unit.empty() && i < words.size() && isUnit(words[i]))
            q.unit = words[i++];
        if (!q.value) {
            fault(std::string(keyword) + " " + quoted(word) + " is not a number");
            return std::nullopt;
        }
        if (sameWord(q.unit, "kHz"))
            return *q.value * 1000.0;
        return q.value;
    };
    // A repeated keyword overwrites the earlier value, and Q and BW both set f.q, so the later of
    // the two wins.
    while (i < words.size()) {
        const std::string_view word = words[i++];
        if (sameWord(word, "Fc")) {
            f.frequency = quantity("Fc");
        } else if (sameWord(word, "Gain")) {
            f.gain = quantity("Gain");
        } else if (sameWord(word, "Q")) {
            f.q = quantity("Q");
        } else if (sameWord(word, "BW")) {
            // "BW Oct 1.0": "Oct" is skipped, and the value word is kept so a fault can quote it.
            if (i < words.size() && sameWord(words[i], "Oct"))
                ++i;
            const std::string_view bandwidth = i < words.size() ? words[i] : std::string_view();
            const std::optional<double> octaves = quantity("BW");
            if (octaves) {
                f.q = qOfBandwidth(*octaves);
                if (!f.q)
                    fault("BW " + quoted(bandwidth) + " is not a bandwidth");
            }
        }
        // Anything else (a shelf's slope "12 dB", REW's extra words) is not needed here.
    }
}

// `count` is the line's 1-based position among filter lines, used when the head has no number.
FilterLine readFilter(const FilterHead& head, int lineNumber, int count) {
    FilterLine f;
    f.line = lineNumber;
    f.number = head.number.value_or(count);
    const std::vector<std::string_view> words = splitWords(head.rest);
    if (words.empty()) {
        f.fault = "no ON or OFF";
        return f;
    }
    if (sameWord(words[0], "ON")) {
        f.on = true;
    } else if (!sameWord(words[0], "OFF")) {
        f.fault = quoted(words[0]) + " is neither ON nor OFF";
        return f;
    }
    if (words.size() < 2) {
        f.fault = "no type";
        return f;
    }
    f.type = upperText(words[1], kTypeMaxChars);
    f.shape = filterShapeOf(words[1]);
    readFields(words, 2, f);
    return f;
}

}  // namespace

// Case-insensitive match against the eight accepted names; anything else is Other.
FilterShape filterShapeOf(std::string_view type) {
    struct Name {
        std::string_view name;
        FilterShape shape;
    };
    static constexpr std::array<Name, 8> kNames = {{
        {"PK", FilterShape::Peaking},
        {"PEQ", FilterShape::Peaking},
        {"LS", FilterShape::LowShelf},
        {"LSC", FilterShape::LowShelf},
        {"LSQ", FilterShape::LowShelf},
        {"HS", FilterShape::HighShelf},
        {"HSC", FilterShape::HighShelf},
        {"HSQ", FilterShape::HighShelf},
    }};
    for (const Name& n : kNames) {
        if (sameWord(type, n.name))
            return n.shape;
    }
    return FilterShape::Other;
}

// A line cut at the byte limit is still read as it stands.
FilterText ParseFilterText(std::string_view text) {
    FilterText out;
    if (text.size() > kFilterTextMaxBytes) {
        text = text.substr(0, kFilterTextMaxBytes);
        out.truncated = true;
    }
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // The kBom prefix is removed once, only at the very start of the text.
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());

    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Every line is counted, so line numbers match the file even though most lines are
        // ignored.
        ++lineNumber;
        const std::optional<FilterHead> head = filterHead(line);
        if (!head)
            continue;
        // `truncated` is only set when a further filter line turns up, so exactly kFilterLinesMax
        // filter lines do not count as truncated.
        if (out.filters.size() >= kFilterLinesMax) {
            out.truncated = true;
            break;
        }
        const int count = static_cast<int>(out.filters.size()) + 1;
        out.filters.push_back(readFilter(*head, lineNumber, count));
    }
    return out;
}

}  // namespace cantovox
