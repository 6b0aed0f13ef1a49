#pragma once
// Files named by the bytes given on the command line.
//
// A file name on Linux is a string of bytes, not necessarily UTF-8; a QString cannot hold
// every such name (an invalid byte becomes U+FFFD), so the tool opens, writes and replaces
// its files through the plain system calls with the name exactly as given. Messages show the
// name through shownText() (cli/shown_text.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cantovox::cli {

// The file's first `limit` + 1 bytes at most (so a caller sees that it is longer than
// `limit`), or nullopt with the system's reason in `error`.
std::optional<std::string> readFileBytes(const std::string& path, std::int64_t limit,
                                         std::string* error);

// Replaces the file at `path` with `bytes` through a temporary file in the same folder that
// takes the name only once it is complete; on failure the old file stays and `error` holds
// the reason.
bool writeFileBytes(const std::string& path, std::string_view bytes, std::string* error);

// The folder part of `path` ("." for a bare name, "/" for a name in the root).
std::string folderOf(const std::string& path);
bool isFolder(const std::string& path);

}  // namespace cantovox::cli
