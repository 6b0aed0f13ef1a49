#pragma once
// CSV fields of the tool's tables (RFC 4180): a field with a comma, a double quote, a line
// break or blanks at either end is quoted, its quotes doubled. UTF-8 passes unchanged.

#include <string>
#include <string_view>

namespace cantovox::cli {

inline std::string csvField(std::string_view text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace cantovox::cli
