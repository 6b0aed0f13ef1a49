#pragma once
// Reading a measurement program's filter list from a file, for the command-line tool's and the
// window's filter import. The reader of the text (model/filter_text.h) takes any bytes; here
// only the file's own failures are reported.

#include <QString>
#include <optional>
#include <string>

namespace cantovox {

// The file's bytes, at most one byte more than the filter reader takes (so that it sees the
// file is longer); nothing, with `error` set to "cannot read PATH: REASON", when the file
// cannot be read.
std::optional<std::string> ReadFilterFile(const QString& path, QString* error);

}  // namespace cantovox
