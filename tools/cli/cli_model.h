#pragma once
// The parameter model as the tool uses it without a window: the start-up state, the channel
// selection that shows a given device group, and the display text and typed-value rules of
// the window's controls.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/model_context.h"

namespace cantovox::cli {

// The model as the program has it once its window is shown: start-up defaults with every EQ
// band at its default.
void initStartupModel(ModelContext& model);

// Points the channel selection at device group `group` and makes its page the current one,
// then refills PageImage from ParamStore: the window's state while it shows that group. Page
// address `group * 256 + slot` then names device address `group * 256 + slot`.
void showDeviceGroup(ModelContext& model, int group);

struct CommandLine;

// The device group of `--group G`, which must name a group with EQ bands (0 to 17); a missing
// or other value is a usage error of the command.
int eqGroupOption(const CommandLine& cl);

// Whether a control of the window shows a parameter at device `address`.
bool hasParameterAt(int address);

// The raw range the window's control at device `address` allows (its catalogue entry's
// minimum and maximum); nullopt where no control shows a parameter at the address.
struct RawRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
};
std::optional<RawRange> rawRangeAt(int address);

// The text the window shows for `raw` at device `address` (showDeviceGroup is applied).
// Codec texts for value panes, edit boxes and codec list boxes; item texts for the other
// list boxes; "on"/"off" for two-state buttons; the raw number for the rest. Empty when the
// address has no entry.
std::optional<std::string> displayText(ModelContext& model, int address, std::int32_t raw);

// The raw value that `text` typed into the edit box at device `address` becomes, clamped as
// a user edit (nearest frequency step, Q step at or above, gains rounded; limits of the
// codec, the dynamic EQ and shelves). Throws CliFailure (usage) when no value is typed at
// the address or the text holds no number.
std::int32_t typedValue(ModelContext& model, int address, std::string_view text);

}  // namespace cantovox::cli
