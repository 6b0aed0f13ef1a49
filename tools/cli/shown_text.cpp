/*
 * Makes command-line text fit to show: utf8Length checks one sequence, shownText copies valid
 * sequences and escapes the other bytes singly, head cuts at sequence boundaries, and shownMessage
 * shortens the long arguments it quotes, caps the length, then escapes.
 */
#include "cli/shown_text.h"

#include <cstdio>

namespace cantovox::cli {

namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t utf8Length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, so its lead byte gets escaped
    // alone.
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        // For E2 82 AC: 0x02, then 0x82, then 0x20AC, with n = 3.
        cp = cp << 6 | (b(i) & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

std::string escapedByte(unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    return buf;
}

// The first `max` bytes of `text` or fewer, not cutting a UTF-8 sequence.
std::string_view head(std::string_view text, std::size_t max) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t n = utf8Length(text.substr(at));
        // An invalid byte counts as one byte, matching how shownText escapes it.
        const std::size_t step = n == 0 ? 1 : n;
        // With max 40 and a three-byte sequence starting at byte 39, the result stops at 39 bytes.
        if (at + step > max)
            break;
        at += step;
    }
    return text.substr(0, at);
}

}  // namespace

std::string shownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const std::size_t n = utf8Length(text.substr(at));
        // Newline passes through; other bytes below 0x20 and 0x7F are escaped.
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F) && c != '\n')) {
            out += escapedByte(c);
            ++at;
            continue;
        }
        out.append(text.substr(at, n));
        at += n;
    }
    return out;
}

std::string shownMessage(std::string message, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg.size() <= kShownArgumentBytes)
            continue;
        // With 80 this keeps at most 40 bytes of the argument.
        const std::string shortened = std::string(head(arg, kShownArgumentBytes / 2)) + "... (" +
                                      std::to_string(arg.size()) + " bytes)";
        for (std::size_t at = message.find(arg); at != std::string::npos;
             at = message.find(arg, at + shortened.size())) {
            message.replace(at, arg.size(), shortened);
        }
    }
    // A long piece of an argument (the value of NAME=VALUE) may still stand in it.
    constexpr std::size_t kMaxMessage = 16 * kShownArgumentBytes;
    if (message.size() > kMaxMessage) {
        const std::size_t kept = head(message, kMaxMessage).size();
        message = message.substr(0, kept) + "... (" + std::to_string(message.size() - kept) +
                  " bytes more)";
    }
    // Escaping comes last, so the limits above count raw bytes, not the longer escaped form.
    return shownText(message);
}

}  // namespace cantovox::cli
