#pragma once
// Text from the command line as the tool's messages show it.
//
// Arguments are untrusted bytes: a file name need not be UTF-8, and an argument may be a
// hundred kilobytes long. A message names such an argument escaped (each byte that is not
// part of valid UTF-8, and each control character, as \xHH) and shortened (its beginning and
// the number of bytes left out), so that an error line stays one readable line.

#include <string>
#include <string_view>
#include <vector>

namespace cantovox::cli {

// Arguments longer than this are shortened in messages.
inline constexpr std::size_t kShownArgumentBytes = 80;

// `text` with invalid UTF-8 bytes and control characters escaped as \xHH.
std::string shownText(std::string_view text);

// A message ready for standard error: every argument of `args` longer than
// kShownArgumentBytes that it quotes is shortened, a message still longer than 16 times that
// is cut, then the whole is escaped.
std::string shownMessage(std::string message, const std::vector<std::string>& args);

}  // namespace cantovox::cli
