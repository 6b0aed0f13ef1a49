#pragma once
// The report of a filter import as the user reads it, in Chinese or English: the band each
// filter went to, each filter skipped or dropped and why, the bands set to bypass, and every
// value that moved from the one asked for. The command-line tool prints the English text; the
// window shows the text of its language before the import is applied.

#include <string>

#include "model/filter_import.h"

namespace cantovox {

// `language`: 1 Chinese, 0 English (as UiLanguage). One line per fact, each ending in "\n".
std::string FilterImportReportText(const FilterImportReport& report, int language = 0);

// The shortest text that reads back as v ("4.81", "25000"); the same in every locale.
std::string shortNumberText(double v);

}  // namespace cantovox
