#pragma once
// Filter lists exported by room measurement programs: Room EQ Wizard's "filter settings" text
// and Equalizer APO's configuration lines share one line form,
//
//   Filter[ N]: ON|OFF TYPE [slope dB] Fc F Hz [Gain G dB] [Q Q]
//
// for example "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -5.0 dB  Q  4.00" or
// "Filter: ON LSC 12 dB Fc 105 Hz Gain 3.5 dB". Every other line ("Preamp: -6 dB", notes,
// comments) is ignored. Keywords, ON/OFF and types are read in any case; a frequency may be
// written in kHz ("Fc 1.2 kHz"), a bandwidth in octaves ("BW Oct 1.0") stands for the Q of
// that bandwidth.
//
// The text comes from any file: the reader never fails. It reads at most kFilterTextMaxBytes
// and kFilterLinesMax filter lines, and a field that does not read is noted on its filter.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantovox {

inline constexpr std::size_t kFilterTextMaxBytes = 1024 * 1024;
inline constexpr std::size_t kFilterLinesMax = 1000;

// What a filter's type makes of it on the box's EQ bands.
enum class FilterShape {
    Peaking,    // PK, PEQ
    LowShelf,   // LS, LSC, LSQ
    HighShelf,  // HS, HSC, HSQ
    Other,      // HP, LP, BP, NO, AP, None, ...: not imported
};

struct FilterLine {
    int number = 0;  // N of "Filter N:"; without N, the count of filter lines so far
    int line = 0;    // line of the file, from 1
    bool on = false;
    std::string type;  // as written, in upper case, at most 16 characters
    FilterShape shape = FilterShape::Other;
    std::optional<double> frequency;  // Hz
    std::optional<double> gain;       // dB
    std::optional<double> q;
    std::string fault;  // the first field that did not read; empty when every field read
};

struct FilterText {
    std::vector<FilterLine> filters;  // in file order
    bool truncated = false;           // the text held more than the reader takes
};

FilterText ParseFilterText(std::string_view text);

// The shape of a type as written ("PK", "lsc"); Other for anything unknown.
FilterShape filterShapeOf(std::string_view type);

}  // namespace cantovox
