// Lookups over the catalogue tables: entries by page address, whole pages, every parameter
// with the device groups it may show.
#include "model/catalogue.h"

#include "model/catalogue_rows.h"

namespace cantovox {

using catalogue_rows::SlotRow;

namespace {

// Maps a page group to its table of non-band rows. Groups not listed here, such as the dynamic EQ
// page, get an empty span, so entryAt finds only their band cells.
std::span<const SlotRow> slotRowsOf(int pageGroup) {
    switch (pageGroup) {
        case grp::Music:
            return catalogue_rows::musicRows();
        case grp::Mic1:
            return catalogue_rows::micRows();
        case grp::EchoA:
            return catalogue_rows::echoRows();
        case grp::Reverb:
            return catalogue_rows::reverbRows();
        case grp::Main:
            return catalogue_rows::outputRows();
        case grp::HintMusic:
            return catalogue_rows::hintRows();
        case grp::SystemVolumes:
            return catalogue_rows::systemVolumeRows();
        case grp::System:
            return catalogue_rows::systemRows();
        default:
            return {};
    }
}

// A table control whose kind is None becomes a default CatalogueControl, so empty() stays true for
// it. Row controls carry no fixed captions, so both captions are left empty.
CatalogueControl fromDef(const ControlDef& def) {
    if (def.empty())
        return {};
    return CatalogueControl{std::string(def.name), def.kind, def.flags, {}, {}};
}

// Copies one non-band row into an entry. bandIndex stays -1 and bandPart stays None, and band
// entries 1 to 3 stay empty because only band0 is copied.
CatalogueEntry fromRow(int pageGroup, const SlotRow& row) {
    CatalogueEntry e;
    e.pageGroup = pageGroup;
    e.slot = row.slot;
    e.parameter = std::string(row.parameter);
    e.labelZh = row.labelZh;
    e.labelEn = row.labelEn;
    e.labelControl = row.labelControl;
    e.binding = row.binding;
    e.control = fromDef(row.control);
    e.pane = fromDef(row.pane);
    e.band[0] = fromDef(row.band0);
    e.codec = row.codec;
    e.items = row.items;
    e.rawMin = row.rawMin;
    e.rawMax = row.rawMax;
    // This runs after control and band[0] are filled, because trackBar() reads them. Entries
    // without a bar keep the 0..0 range the header promises.
    if (e.trackBar() != nullptr) {
        e.barMin = row.rawMin;
        e.barMax = row.rawMax;
    }
    e.defaultValue = row.defaultValue;
    e.flags = row.flags;
    return e;
}

// Bounds check on both parts of a page address, so entryAt never scans rows for a group or slot
// outside the register map.
bool validAddress(int pageGroup, int slot) {
    return pageGroup >= 0 && pageGroup < kGroupCount && slot >= 0 && slot < kSlotCount;
}

}  // namespace

// The control plane wins over band-plane entry 0. An entry with a bar in both places reports the
// control-plane one.
const CatalogueControl* CatalogueEntry::trackBar() const {
    if (control.kind == ControlClass::TrackBar)
        return &control;
    if (band[0].kind == ControlClass::TrackBar)
        return &band[0];
    return nullptr;
}

// None and MemoryModes fall through to the empty result. The mode list has no fixed texts here.
ItemTexts itemTexts(ItemList list) {
    switch (list) {
        case ItemList::BandTypes:
            return kBandTypeItems;
        case ItemList::BandTypesBypass:
            return kMusicBand12TypeItems;
        case ItemList::DynamicEqBandTypes:
            return kDynamicEqBandTypeItems;
        case ItemList::DynamicTypes:
            return kDynamicTypeItems;
        case ItemList::FilterTypes:
            return kFilterTypeItems;
        case ItemList::InputSource:
            return kMusicInputSourceItems;
        case ItemList::InputLevel:
            return kMusicInputLevelItems;
        case ItemList::None:
        case ItemList::MemoryModes:
            break;
    }
    return {};
}

// MemoryModes is special-cased to 6 because itemTexts gives it no texts to count. Every other list
// counts its array, so None gives 0.
int itemCount(ItemList list) {
    if (list == ItemList::MemoryModes)
        return 6;
    return static_cast<int>(itemTexts(list).size());
}

// Band cells are tried first, so a band slot wins over any row with the same slot number. Among
// rows, the first with a matching slot is returned.
std::optional<CatalogueEntry> entryAt(int pageGroup, int slot) {
    if (!validAddress(pageGroup, slot))
        return std::nullopt;
    if (auto e = catalogue_rows::bandEntry(pageGroup, slot))
        return e;
    for (const auto& row : slotRowsOf(pageGroup)) {
        if (row.slot == slot)
            return fromRow(pageGroup, row);
    }
    return std::nullopt;
}

// Probes every slot from 0 to kSlotCount - 1 through entryAt, which is what makes the result come
// out in slot order.
std::vector<CatalogueEntry> pageEntries(int pageGroup) {
    std::vector<CatalogueEntry> out;
    if (pageGroup < 0 || pageGroup >= kGroupCount)
        return out;
    for (int s = 0; s < kSlotCount; ++s) {
        if (auto e = entryAt(pageGroup, s))
            out.push_back(std::move(*e));
    }
    return out;
}

// Pages are appended in kCataloguePageGroups order, and their entries are moved rather than
// copied.
std::vector<CatalogueEntry> allEntries() {
    std::vector<CatalogueEntry> out;
    for (int g : kCataloguePageGroups) {
        auto page = pageEntries(g);
        out.insert(out.end(), std::make_move_iterator(page.begin()),
                   std::make_move_iterator(page.end()));
    }
    return out;
}

// Lists the device groups that share one page. Either member of a pair may be passed in, and both
// give the same list; for example, an EchoB address gives {EchoA, EchoB}. Groups 6 to 13 all share
// one page, and groups outside 0 to kGroupCount give an empty list.
std::vector<int> deviceGroupsOf(int pageGroup, int slot) {
    switch (pageGroup) {
        case grp::Mic1:
        case grp::Mic2:
            if (slot == 13)
                return {grp::Mic1};  // the link cell is never remapped
            return {grp::Mic1, grp::Mic2};
        case grp::EchoA:
        case grp::EchoB:
            return {grp::EchoA, grp::EchoB};
        case grp::HintMusic:
        case grp::HintMic1:
        case grp::HintMic2:
            return {grp::HintMusic, grp::HintMic1, grp::HintMic2};
        default:
            if (pageGroup >= 6 && pageGroup <= 13)
                return {6, 7, 8, 9, 10, 11, 12, 13};
            if (pageGroup >= 0 && pageGroup < kGroupCount)
                return {pageGroup};
            return {};
    }
}

// The inverse of deviceGroupsOf. Every group above Main up to Subwoofer + 1 folds onto Main, and
// any other value, including one out of range, comes back unchanged.
int pageGroupOfDevice(int group) {
    switch (group) {
        case grp::Mic2:
            return grp::Mic1;
        case grp::EchoB:
            return grp::EchoA;
        case grp::HintMic1:
        case grp::HintMic2:
            return grp::HintMusic;
        default:
            if (group > grp::Main && group <= grp::Subwoofer + 1)
                return grp::Main;
            return group;
    }
}

// The device group is folded onto its page first. A Mic2 address, for instance, is looked up in
// the Mic1 page's entry at the same slot.
ItemTexts itemTextsAt(int address) {
    const int pageGroup = pageGroupOfDevice(groupOf(address));
    if (const auto e = entryAt(pageGroup, slotOf(address)))
        return itemTexts(e->items);
    return {};
}

// All entries are built up front, and entries flagged kNoParameter are skipped. The groups vector
// lives only for one call, so fn must not keep the span.
void forEachParameter(const std::function<void(const CatalogueEntry&, std::span<const int>)>& fn) {
    for (const auto& e : allEntries()) {
        if (!e.isParameter())
            continue;
        const auto groups = deviceGroupsOf(e.pageGroup, e.slot);
        fn(e, groups);
    }
}

// The return after the switch covers values outside the enumerators.
std::string_view controlClassName(ControlClass kind) {
    switch (kind) {
        case ControlClass::None:
            return "none";
        case ControlClass::TrackBar:
            return "track bar";
        case ControlClass::EditBox:
            return "edit box";
        case ControlClass::ListBox:
            return "list box";
        case ControlClass::Switch:
            return "switch";
        case ControlClass::PhaseButton:
            return "phase button";
        case ControlClass::MuteButton:
            return "mute button";
        case ControlClass::ChoiceButton:
            return "choice button";
        case ControlClass::ValuePane:
            return "value pane";
        case ControlClass::SpinButtons:
            return "spin buttons";
        case ControlClass::BandTypeLabel:
            return "band-type label";
        case ControlClass::DynamicTypeButton:
            return "dynamic-type button";
        case ControlClass::Image:
            return "image";
        case ControlClass::Label:
            return "label";
        case ControlClass::Section:
            return "section";
    }
    return "none";
}

// None maps to an empty name, like the fallback for unknown values.
std::string_view itemListName(ItemList list) {
    switch (list) {
        case ItemList::None:
            return "";
        case ItemList::BandTypes:
            return "band types";
        case ItemList::BandTypesBypass:
            return "band types (Bypass)";
        case ItemList::DynamicEqBandTypes:
            return "dynamic EQ band types";
        case ItemList::DynamicTypes:
            return "dynamic types";
        case ItemList::FilterTypes:
            return "filter types";
        case ItemList::InputSource:
            return "input source";
        case ItemList::InputLevel:
            return "input level";
        case ItemList::MemoryModes:
            return "memory modes";
    }
    return "";
}

// FixedTag is listed as "own tag", matching the fixed-address controls it names.
std::string_view bindingName(Binding binding) {
    switch (binding) {
        case Binding::Registry:
            return "registry";
        case Binding::EqPassButton:
            return "EQ pass button";
        case Binding::FixedTag:
            return "own tag";
        case Binding::Unbound:
            return "unbound";
    }
    return "";
}

}  // namespace cantovox
