/*
 * Holds the per-group constant tables, each indexed by device group with kGroupCount entries. The
 * lookup functions guard the index and return a neutral value for groups outside 0 to 30. The EQ
 * import uses bandCountOf to decide how many filters a group takes.
 */
#include "model/group_tables.h"

namespace cantovox {

// clang-format off
const std::array<int, kGroupCount> GroupSize = {
    89, 31, 115, 115, 49, 46, 73, 73, 73, 73, 73, 73, 73, 73, 49, 26, 26, 26, 7, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21};

// Group 2, for example, has 20 bands, whose first type cell is slot 15.
const std::array<int, kGroupCount> BandCount = {
    15, 3, 20, 20, 7, 7, 10, 10, 10, 10, 10, 10, 10, 10, 7, 5, 5, 5, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

const std::array<int, kGroupCount> FirstBandSlot = {
    10, 2, 15, 15, 14, 11, 23, 23, 23, 23, 23, 23, 23, 23, 14, 1, 1, 1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

const std::array<int, kGroupCount> EqResetSlot = {
    0, 1, 2, 3, 4, 6, 7, 7, 8, 8, 9, 9, 10, 10, 5, 15, 16, 17, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

const std::array<int, kGroupCount> BandFamily = {
    0, 8, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 4, 4, 4, 4, 4,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Rows shorter than 20 are zero-filled, and rows 5 to 7 are all zeros.
const std::array<std::array<int, 20>, 9> DefaultBandFrequency = {{
    {2, 25, 49, 73, 96, 120, 144, 167, 187, 215, 238, 262, 287, 309, 333},
    {2, 25, 49, 73, 96, 120, 144, 167, 187, 215, 238, 262, 287, 299, 313, 323, 333, 343, 353, 360},
    {2, 50, 100, 150, 200, 250, 300},
    {2, 32, 62, 92, 122, 152, 182, 212, 242, 272, 302},
    {2, 70, 140, 210, 280, 350},
    {},
    {},
    {},
    {20, 129, 280},
}};
// clang-format on

std::optional<FilterSlots> filterSlotsOf(int group) {
    // Groups 6 to 13 share one layout in the default branch; every other unlisted group gets
    // nullopt.
    switch (group) {
        case 0:
            return FilterSlots{4, 5, 15, 6, 7, 16};
        case 2:
        case 3:
            return FilterSlots{9, 10, 20, 11, 12, 21};
        case 4:
        case 14:
            return FilterSlots{9, 10, 7, 11, 12, 8};
        case 5:
            return FilterSlots{6, 7, 7, 8, 9, 8};
        default:
            if (group >= 6 && group <= 13)
                return FilterSlots{18, 19, 10, 20, 21, 11};
            return std::nullopt;
    }
}

namespace {
// Accepts 0 up to kGroupCount - 1, the range every table here covers.
bool validGroup(int group) {
    return group >= 0 && group < kGroupCount;
}
}  // namespace

int groupSizeOf(int group) {
    return validGroup(group) ? GroupSize[group] : 0;
}
int bandCountOf(int group) {
    return validGroup(group) ? BandCount[group] : 0;
}
int bandFamilyOf(int group) {
    // Out-of-range groups get family 4, the row also used by groups 15 to 30.
    return validGroup(group) ? BandFamily[group] : 4;
}

}  // namespace cantovox
