#pragma once
// The register map of the box as the program presents it: for every page group and slot,
// the parameter, the main-window control(s) that show it, their class, the codec or item list,
// the raw range, the Chinese and English labels and the start-up value. Plus the EQ band
// pattern of each page, the controls that carry a fixed address of their own, the section
// captions and the captions that SelectPage writes per page.
//
// Pure data: no widgets. The control registry and the main window are built from these tables.
//
// Texts are stored exactly as the program shows them, in UTF-8. Two English labels hold a
// literal backslash sequence ("  Key \rcontrol", "Threshold\n" are backslash + letter, not
// control characters); they are shown as stored.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/param_address.h"
#include "model/value_tables.h"

namespace cantovox {

// What kind of control of the main window a catalogue entry names.
enum class ControlClass : std::uint8_t {
    None,
    TrackBar,           // position is the raw value
    EditBox,            // text through its codec
    ListBox,            // item index is the raw value
    Switch,             // two-state bitmap button; its hint "0"/"1" is the raw value
    PhaseButton,        // two-state bitmap button with the phase images
    MuteButton,         // two-state bitmap button
    ChoiceButton,       // bitmap button of a pair that writes one fixed raw value
    ValuePane,          // read-only text beside a track bar; its hint holds the codec
    SpinButtons,        // up/down pair that steps an edit box
    BandTypeLabel,      // one of the four "BY" "P" "LS" "HS" labels of a band
    DynamicTypeButton,  // one of the off/below/above buttons of a dynamic EQ band
    Image,              // picture that carries an address (volume limit markers)
    Label,              // plain caption
    Section,            // group box caption
};

// Item lists of the list boxes that show a parameter; the raw value is the item index.
// The item texts are the value codecs' arrays (model/value_tables.h), handed out by itemTexts.
enum class ItemList : std::uint8_t {
    None,
    BandTypes,           // "BYPSS" "PEQ" "LSEQ" "HSEQ"
    BandTypesBypass,     // band 12 of the music EQ: "Bypass" "PEQ" "LSEQ" "HSEQ"
    DynamicEqBandTypes,  // "BYpass" "PEQ" "LSEQ" "HSEQ"
    DynamicTypes,        // "Off" "Below" "Above"
    FilterTypes,         // the 13 high-pass/low-pass types, "Bypass" to "36dB Link-Riley"
    InputSource,         // "Auto" "IN1" "OPTI"
    InputLevel,          // "0dB" "3dB" "6dB"
    MemoryModes,         // six items "n-" + mode name, rebuilt at every refresh
};

// The item texts of a list; empty for None and for MemoryModes, whose items are made from
// the box's mode names.
ItemTexts itemTexts(ItemList list);
// Number of items in a list (0 for ItemList::None).
int itemCount(ItemList list);

// How the program reaches an entry's value.
enum class Binding : std::uint8_t {
    Registry,      // the named controls go into the control registry's planes
    EqPassButton,  // the shared EQ pass button, re-pointed at this slot by every refresh
    FixedTag,      // buttons outside the registry with this address (fixedControlsAt)
    Unbound,       // no control shows it (set by a page handler)
};

// The part of an EQ band a slot holds. For five-slot bands the value is the in-band index.
enum class BandPart : std::int8_t {
    None = -1,
    Type = 0,
    Frequency = 1,
    Gain = 2,
    Q = 3,       // Q while the band is bypass or peaking
    ShelfQ = 4,  // Q (slope) while the band is a shelf
    DynamicType = 5,
    DetectorLevel = 6,
    Attack = 7,
    Release = 8,
    Ratio = 9,
};

// A value control with no codec in its hint (filter type lists, input lists, switches).
inline constexpr int kNoCodec = -1;

// Control flags.
inline constexpr std::uint8_t kHidden = 1;      // exists on the form but never shown
inline constexpr std::uint8_t kOwnLook = 2;     // the registry builder does not restyle it
inline constexpr std::uint8_t kStereoOnly = 4;  // shown on the main and surround pages only

// One control as the static tables name it.
struct ControlDef {
    std::string_view name;
    ControlClass kind = ControlClass::None;
    std::uint8_t flags = 0;

    constexpr bool empty() const { return kind == ControlClass::None; }
};

// One control of a catalogue entry, with the name expanded for its band.
struct CatalogueControl {
    std::string name;
    ControlClass kind = ControlClass::None;
    std::uint8_t flags = 0;
    std::string_view captionZh;  // fixed caption where the control has one (band labels, buttons)
    std::string_view captionEn;

    bool empty() const { return kind == ControlClass::None; }
    bool hidden() const { return (flags & kHidden) != 0; }
};

// Entry flags.
inline constexpr std::uint8_t kLabelHidden = 1;
inline constexpr std::uint8_t kLabelStereoOnly = 2;  // label shown on main and surround only
inline constexpr std::uint8_t kRetitled = 4;         // SelectPage rewrites the label per page
inline constexpr std::uint8_t kNoParameter = 8;      // a binding point that holds no parameter

// Everything the catalogue knows about one page address.
struct CatalogueEntry {
    int pageGroup = 0;
    int slot = 0;
    std::string parameter;  // what the cell holds, in a few English words
    std::string_view labelZh;
    std::string_view labelEn;
    std::string_view labelControl;  // name of the label control where it has one
    Binding binding = Binding::Registry;
    CatalogueControl control;              // control plane
    CatalogueControl pane;                 // value-pane plane
    std::array<CatalogueControl, 4> band;  // band plane
    // Hint of the value control: the pane when there is one, else the edit or list box.
    int codec = kNoCodec;
    ItemList items = ItemList::None;
    int rawMin = 0;
    int rawMax = 0;
    // Range of the entry's track bar (control plane or band-plane entry 0); 0..0 without one.
    int barMin = 0;
    int barMax = 0;
    int defaultValue = 0;  // value after start-up, before any box is read
    int bandIndex = -1;    // EQ band counted from 0, or -1
    BandPart bandPart = BandPart::None;
    std::uint8_t flags = 0;

    ParamAddress address() const { return makeAddress(pageGroup, slot); }
    bool isParameter() const { return (flags & kNoParameter) == 0; }
    // The track bar of the entry, in the control plane or band-plane entry 0; nullptr if none.
    const CatalogueControl* trackBar() const;
};

// --- EQ bands ---------------------------------------------------------------------------

// The naming pattern of the EQ bands of one page. Names are stems; the band number k (from 1)
// is appended. The dynamic EQ uses ten slots per band and the extra names at the end.
struct BandPattern {
    int pageGroup;
    std::string_view prefix;
    int bands;
    int firstSlot;     // slot of the first band's type cell
    int slotsPerBand;  // 5, or 10 on the dynamic EQ
    std::string_view modeBox;
    std::array<std::string_view, 4> typeLabels;  // bypass, peaking, low shelf, high shelf
    std::string_view freqEdit;
    std::string_view gainEdit;
    std::string_view gainBar;
    std::string_view qEdit;
    std::string_view qSpin;
    BandPart qSpinAt;  // Q slot whose band plane holds the spin buttons
    std::string_view pointLabel;
    std::uint8_t modeBoxFlags = 0;
    std::uint8_t gainBarFlags = 0;
    // Dynamic EQ only (slot 1 + 10b and 7 + 10b to 10 + 10b).
    std::string_view dynamicTypeBox = {};
    std::array<std::string_view, 3> dynamicTypeButtons = {};  // off, below, above
    std::string_view levelBar = {}, levelPane = {};
    std::string_view attackBar = {}, attackPane = {};
    std::string_view releaseBar = {}, releasePane = {};
    std::string_view ratioBar = {}, ratioPane = {};
};

// Captions of the band-type labels, by type 0 to 3; their hints are "0" to "3".
inline constexpr std::array<std::string_view, 4> kBandTypeCaptions = {"BY", "P", "LS", "HS"};
// Captions of the dynamic-type buttons (off, below, above).
inline constexpr std::array<std::string_view, 3> kDynamicTypeCaptionsZh = {"关闭", "低启动",
                                                                           "高启动"};
inline constexpr std::array<std::string_view, 3> kDynamicTypeCaptionsEn = {"Off", "Below", "Above"};

// The band patterns: music, dynamic EQ, microphone, echo, reverb, output, hint.
std::span<const BandPattern> bandPatterns();
// The pattern of a page group, or nullptr.
const BandPattern* bandPatternOf(int pageGroup);
// Slot of `part` of band `band` (from 0) on a page group; -1 where there is none.
int bandPartSlot(int pageGroup, int band, BandPart part);

// The concrete control names of one band, e.g. "MusFreEdit3" for music band index 2.
struct BandControlNames {
    int pageGroup = 0;
    int band = 0;       // from 0
    int firstSlot = 0;  // first slot of the band (the type cell, or the dynamic type cell)
    std::string modeBox;
    std::array<std::string, 4> typeLabels;
    std::string freqEdit;
    std::string gainEdit;
    std::string gainBar;
    std::string qEdit;
    std::string qSpin;
    BandPart qSpinAt = BandPart::Q;
    std::string pointLabel;    // band number label
    std::string pointCaption;  // its caption, the band number k
    ItemList typeList = ItemList::BandTypes;
    // Dynamic EQ only; empty elsewhere.
    std::string dynamicTypeBox;
    std::array<std::string, 3> dynamicTypeButtons;
    std::string levelBar, levelPane, attackBar, attackPane;
    std::string releaseBar, releasePane, ratioBar, ratioPane;
};

// The names of band `band` (from 0) of a page group; empty when the page has no such band.
std::optional<BandControlNames> bandControls(int pageGroup, int band);

// --- The EQ pass button -----------------------------------------------------------------

inline constexpr std::string_view kEqPassButton = "MusEQAllpassBtn";
inline constexpr std::string_view kEqPassCaption = "EQ pass";
inline constexpr std::string_view kEqPassLabel = "EQPassLabel";  // shown over the graph
inline constexpr std::string_view kEqPassLabelCaption = "EQ PASS";
// The slot the EQ pass button works on while a page group is shown (FirstBandSlot - 1);
// -1 on the dynamic EQ page and pages without an EQ.
int eqPassSlot(int pageGroup);

// --- Lookups ----------------------------------------------------------------------------

// Page groups that have catalogue entries, in the order the pages are walked.
inline constexpr std::array<int, 9> kCataloguePageGroups = {0, 1, 2, 4, 5, 6, 15, 18, 30};

// The entry at (page group, slot), or nothing where the slot has no entry.
std::optional<CatalogueEntry> entryAt(int pageGroup, int slot);
// All entries of a page group in slot order.
std::vector<CatalogueEntry> pageEntries(int pageGroup);
// Every entry of every page group, in page order.
std::vector<CatalogueEntry> allEntries();

// Device groups that a page address may show: page 2 -> 2, 3 (slot 13 only 2); 4 -> 4, 14;
// 6 -> 6 to 13; 15 -> 15, 16, 17; others -> themselves. Empty for groups outside 0 to 30.
std::vector<int> deviceGroupsOf(int pageGroup, int slot);
// The page group that shows device group `group` (3 -> 2, 14 -> 4, 7..13 -> 6, 16, 17 -> 15);
// other groups show on the page of their own number.
int pageGroupOfDevice(int group);
// The item texts of the list box that shows page (or device) address `address`: the list of
// its catalogue entry. Empty where no list box with fixed items shows a parameter.
ItemTexts itemTextsAt(int address);
// Calls fn for every entry that holds a parameter, with the device groups it may show.
void forEachParameter(const std::function<void(const CatalogueEntry&, std::span<const int>)>& fn);

// --- Controls with an address of their own ----------------------------------------------

struct FixedAddressControl {
    std::string_view name;
    ControlClass kind;
    int group;  // address while the program runs
    int slot;
    int designGroup;  // design-time tag; differs where the registry builder replaces it
    int designSlot;
    int value;  // raw value the button writes; -1 for images
    std::string_view captionZh;
    std::string_view captionEn;
};

std::span<const FixedAddressControl> fixedAddressControls();
std::vector<FixedAddressControl> fixedControlsAt(int group, int slot);

// --- Captions ---------------------------------------------------------------------------

// A section (group box or panel page) of a page and the slots it holds.
struct SectionCaption {
    int pageGroup;
    std::string_view control;  // empty where the section has no name of its own
    std::string_view captionZh;
    std::string_view captionEn;  // empty where it has no English text
    int firstSlot;
    int lastSlot;
};
std::span<const SectionCaption> sectionCaptions();

// The pages of the tab bar, by SelectPage index.
struct PageInfo {
    int pageIndex;
    std::string_view tabButton;
    std::string_view captionZh;
    std::string_view captionEn;
    int pageAddress;  // CurrentPage after SelectPage (the effect page: echo; reverb is 0x0502)
    int pageGroup;
};
std::span<const PageInfo> pageInfos();

// One caption that SelectPage writes: Chinese is the caption and English the hint while the
// program is in Chinese, the other way round in English.
struct PageCaption {
    int pageIndex;
    std::string_view control;
    std::string_view captionZh;
    std::string_view captionEn;
};
// Every caption SelectPage writes, page by page (empty texts included).
std::span<const PageCaption> pageCaptions();
// The captions SelectPage writes for one page.
std::vector<PageCaption> pageCaptionsFor(int pageIndex);

// Names for listings.
std::string_view controlClassName(ControlClass kind);
std::string_view itemListName(ItemList list);
std::string_view bindingName(Binding binding);

}  // namespace cantovox
