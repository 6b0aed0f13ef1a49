#pragma once
// Internal to the catalogue: the row type of the per-page tables of slots outside the EQ
// bands, and the short constructors the tables are written with.

#include <span>
#include <string_view>

#include "model/catalogue.h"

namespace cantovox::catalogue_rows {

// One slot outside the EQ band pattern. The trailing members are rarely needed and default.
struct SlotRow {
    int slot;
    std::string_view parameter;
    std::string_view labelZh;
    std::string_view labelEn;
    ControlDef control;
    ControlDef pane;
    int codec;
    ItemList items;
    int rawMin;
    int rawMax;
    int defaultValue = 0;
    Binding binding = Binding::Registry;
    std::uint8_t flags = 0;
    ControlDef band0 = {};  // band-plane entry 0 (the music gain spin buttons)
    std::string_view labelControl = {};
};

constexpr ControlDef bar(std::string_view n, std::uint8_t f = 0) {
    return {n, ControlClass::TrackBar, f};
}
constexpr ControlDef pane(std::string_view n, std::uint8_t f = 0) {
    return {n, ControlClass::ValuePane, f};
}
constexpr ControlDef edit(std::string_view n, std::uint8_t f = 0) {
    return {n, ControlClass::EditBox, f};
}
constexpr ControlDef list(std::string_view n, std::uint8_t f = 0) {
    return {n, ControlClass::ListBox, f};
}
constexpr ControlDef phase(std::string_view n) {
    return {n, ControlClass::PhaseButton, 0};
}
constexpr ControlDef mute(std::string_view n, std::uint8_t f = 0) {
    return {n, ControlClass::MuteButton, f};
}
constexpr ControlDef spin(std::string_view n, std::uint8_t f = 0) {
    return {n, ControlClass::SpinButtons, f};
}
constexpr ControlDef eqPassButton() {
    return {kEqPassButton, ControlClass::Switch, 0};
}

inline constexpr ControlDef none = {};
inline constexpr int NC = kNoCodec;

// Rows of the slots outside the band pattern, per page group, in slot order.
std::span<const SlotRow> musicRows();
std::span<const SlotRow> micRows();
std::span<const SlotRow> echoRows();
std::span<const SlotRow> reverbRows();
std::span<const SlotRow> outputRows();
std::span<const SlotRow> hintRows();
std::span<const SlotRow> systemVolumeRows();
std::span<const SlotRow> systemRows();

// The entry of an EQ band slot of a page group, or nothing outside the band pattern.
std::optional<CatalogueEntry> bandEntry(int pageGroup, int slot);

}  // namespace cantovox::catalogue_rows
