#pragma once
// GraphBands: the EQ bands and crossover filters of the page group on the graph, each with
// its response curve on the frequency grid.

#include <array>
#include <cstdint>

#include "eq/eq_grid.h"
#include "model/param_table.h"

namespace cantovox {

// GraphBandCode: 0 to 3 are the band types of the box, 100 + s a high-pass and 200 + s a
// low-pass filter with slope code s (the item index of the crossover type boxes).
namespace band_code {
inline constexpr int Bypass = 0;
inline constexpr int Peaking = 1;
inline constexpr int LowShelf = 2;
inline constexpr int HighShelf = 3;
inline constexpr int HighPass = 100;
inline constexpr int LowPass = 200;
inline constexpr int None = 300;  // from here on nothing is computed
}  // namespace band_code

inline constexpr int kGraphBandEntries = 22;
// Entries of the crossover markers, whatever the page group's band count.
inline constexpr int kHighPassMarker = 20;
inline constexpr int kLowPassMarker = 21;
// LoadGraphBands' band argument for "every entry".
inline constexpr int kAllBands = 100;

using ResponseCurve = std::array<float, GridPoints>;

struct GraphBand {
    float gain = 0.0f;         // dB; 0 for high-pass and low-pass entries
    float frequency = 0.0f;    // Hz, centre or corner
    float Q = 0.0f;            // not used by high-pass and low-pass entries
    int type = 0;              // GraphBandCode
    ResponseCurve response{};  // dB, written by ComputeBandResponse
};

using GraphBands = std::array<GraphBand, kGraphBandEntries>;

// BandControls: which controls stand behind each entry, so that dragging a marker writes
// through the same controls the user would use. LoadGraphBands names them by page address
// and plane of the window's ControlRegistry; the window resolves them to its widgets.
enum class ControlPlane {
    Control,    // the edit box or list box of the address
    ValuePane,  // the value pane of a track bar or filter control
};

struct BandControlRef {
    int address = -1;  // page address; -1 while unset
    ControlPlane plane = ControlPlane::Control;
    friend bool operator==(const BandControlRef&, const BandControlRef&) = default;
};

struct BandControls {
    std::array<BandControlRef, kGraphBandEntries> frequency;
    std::array<BandControlRef, kGraphBandEntries> gain;
    std::array<BandControlRef, kGraphBandEntries> q;
};

// The FreqTable index of a low-pass filter that is off, and the frequency a high-pass
// filter that is off (index 0) is drawn at.
inline constexpr int kLowPassOffIndex = 361;
inline constexpr float kHighPassOffHz = 19.0f;

// Fills GraphBands (and BandControls when given) from the page group's row of `pageImage`:
// always both crossover entries of a page group that has them, and EQ band `band`, or every
// band for kAllBands. Responses are not computed. Returns 100 * x + last, where last is the
// index of the last EQ band and x is 2 when the page group has crossover filters, else 0.
//
// Page groups 0, 1, 2, 4, 5, 6 and 15 are the ones the graph shows; the other device
// groups 0 to 17 follow the same tables. A group without bands fills nothing and gives 0.
int LoadGraphBands(int band, int pageGroup, const ParamTable& pageImage, GraphBands& bands,
                   BandControls* controls = nullptr);

// Point-by-point sum of the responses of entries 0 to lastEntry (dB).
ResponseCurve SumResponses(const GraphBands& bands, int lastEntry);

}  // namespace cantovox
