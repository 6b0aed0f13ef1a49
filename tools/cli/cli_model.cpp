#include "cli/cli_model.h"

#include <algorithm>

#include "cli/cli_args.h"
#include "cli/cli_common.h"
#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/model_hooks.h"
#include "model/page_selection.h"
#include "model/store_ops.h"
#include "model/value_codec.h"
#include "model/value_tables.h"

namespace cantovox::cli {

void initStartupModel(ModelContext& model) {
    InitParamDefaults(model);
    NullModelHooks hooks;
    ResetEqGroup(model, hooks, kAllGroups);
}

void showDeviceGroup(ModelContext& model, int group) {
    ChannelSelection& sel = model.Selection;
    SelectDeviceChannel(sel, group);
    // The page of the tab that shows the group, as the window's tab bar selects it.
    if (const auto p = SelectTabPage(sel, tabOfDeviceGroup(group)))
        model.CurrentPage = p->value;
    SyncPageImage(model);
}

namespace {

std::optional<CatalogueEntry> entryOfDevice(int address) {
    const int g = groupOf(address);
    const int s = slotOf(address);
    const int pg = pageGroupOfDevice(g);
    std::optional<CatalogueEntry> entry = entryAt(pg, s);
    if (!entry || !entry->isParameter())
        return std::nullopt;
    const std::vector<int> groups = deviceGroupsOf(pg, s);
    if (std::find(groups.begin(), groups.end(), g) == groups.end())
        return std::nullopt;
    return entry;
}

bool isTwoState(ControlClass kind) {
    return kind == ControlClass::Switch || kind == ControlClass::PhaseButton ||
           kind == ControlClass::MuteButton;
}

}  // namespace

int eqGroupOption(const CommandLine& cl) {
    const auto groupText = cl.value("--group");
    if (!groupText)
        usageError("--group G is required", cl.command);
    const auto group = parseInteger(*groupText, 0, kGroupCount - 1);
    if (!group || bandCountOf(static_cast<int>(*group)) == 0) {
        usageError("--group needs a device group with EQ bands, 0 to 17 (not '" + *groupText + "')",
                   cl.command);
    }
    return static_cast<int>(*group);
}

bool hasParameterAt(int address) {
    return entryOfDevice(address).has_value();
}

std::optional<RawRange> rawRangeAt(int address) {
    const std::optional<CatalogueEntry> entry = entryOfDevice(address);
    if (!entry || entry->rawMax < entry->rawMin)
        return std::nullopt;
    return RawRange{entry->rawMin, entry->rawMax};
}

std::optional<std::string> displayText(ModelContext& model, int address, std::int32_t raw) {
    const std::optional<CatalogueEntry> entry = entryOfDevice(address);
    if (!entry)
        return std::nullopt;
    showDeviceGroup(model, groupOf(address));
    // The page address that names this device address under the selection just made.
    const int pageAddress = makeAddress(entry->pageGroup, slotOf(address));
    if (entry->codec != kNoCodec && codecMaximum(entry->codec) >= 0)
        return FormatValue(model, entry->codec, raw, pageAddress);
    if (entry->items != ItemList::None) {
        const ItemTexts items = itemTextsAt(pageAddress);
        if (!items.empty()) {
            if (raw < 0 || raw >= static_cast<std::int32_t>(items.size()))
                return std::string();  // a list box shows no item
            return std::string(items[static_cast<std::size_t>(raw)]);
        }
        if (entry->items == ItemList::MemoryModes)
            return std::to_string(raw + 1);  // the mode number; names come from the box
    }
    if (isTwoState(entry->control.kind))
        return std::string(raw != 0 ? "on" : "off");
    // A pair of buttons with an address of their own: the caption of the one pressed.
    for (const FixedAddressControl& f : fixedControlsAt(entry->pageGroup, slotOf(address))) {
        if (f.value == raw && f.kind == ControlClass::ChoiceButton)
            return std::string(f.captionEn.empty() ? f.name : f.captionEn);
    }
    return std::to_string(raw);
}

std::int32_t typedValue(ModelContext& model, int address, std::string_view text) {
    const std::optional<CatalogueEntry> entry = entryOfDevice(address);
    if (!entry)
        usageError("no parameter at " + addressText(address), "parse");
    if (entry->control.kind != ControlClass::EditBox || !isEditCodec(entry->codec)) {
        usageError("nothing is typed at " + addressText(address) + " (" +
                       std::string(controlClassName(entry->control.kind)) + " " +
                       entry->control.name + "); only edit boxes take typed values",
                   "parse");
    }
    showDeviceGroup(model, groupOf(address));
    const int pageAddress = makeAddress(entry->pageGroup, slotOf(address));
    // As the edit box's commit: keep the number characters (and a frequency's "k"), read the
    // number, go through the codec, then clamp as a user edit at the Q cell the band's type
    // selects.
    const std::optional<double> number = ParseTypedNumber(entry->codec, text);
    if (!number)
        usageError("'" + std::string(text) + "' holds no number", "parse");
    const std::int32_t raw = truncateToRaw(ParseValueText(entry->codec, *number));
    const int target = ResolveQSlot(model, pageAddress);
    return ClampRaw(model, entry->codec, raw, kStepSet, ClampSource::UserEdit, target);
}

}  // namespace cantovox::cli
