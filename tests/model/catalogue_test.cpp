// Validation of the parameter catalogue as a whole: slot coverage against the group tables,
// the band pattern against the band geometry, unique control names, ranges within the codecs,
// labels, the EQ pass rule, the fixed-address controls and the page captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/group_tables.h"

namespace cantovox {
namespace {

// Names the page group and slot in failure messages.
std::string where(const CatalogueEntry& e) {
    return "page group " + std::to_string(e.pageGroup) + " slot " + std::to_string(e.slot);
}

TEST(Catalogue, SlotsOfEveryPageMatchGroupSize) {
    struct Case {
        int pageGroup;
        // Taken from GroupSize and checked against it first, so the loops below can use it as the
        // group's slot count.
        int expectedSize;       // the catalogue's own count of slots in use
        std::set<int> noEntry;  // slots inside the group that have no catalogue entry
        bool lastSlotHasEntry;  // the highest catalogued slot is GroupSize - 1
    };
    std::set<int> systemWithoutEntry;
    // Group 30 has 21 slots, and only slots 2, 4 and 8 have catalogue entries.
    for (int s = 0; s < 21; ++s) {
        if (s != 2 && s != 4 && s != 8)
            systemWithoutEntry.insert(s);
    }
    // Group 1 leaves slot 0 without an entry. Group 30 is the one case whose highest catalogued
    // slot, 8, is not its last slot, 20.
    const Case cases[] = {
        {0, 89, {}, true},  {1, 31, {0}, true}, {2, 115, {}, true},
        {4, 49, {}, true},  {5, 46, {}, true},  {6, 73, {}, true},
        {15, 26, {}, true}, {18, 7, {}, true},  {30, 21, systemWithoutEntry, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page group " + std::to_string(c.pageGroup));
        ASSERT_EQ(GroupSize[c.pageGroup], c.expectedSize);
        const auto entries = pageEntries(c.pageGroup);
        ASSERT_FALSE(entries.empty());
        int highest = -1;
        for (const auto& e : entries) {
            EXPECT_EQ(e.pageGroup, c.pageGroup);
            EXPECT_LT(e.slot, c.expectedSize) << where(e);
            highest = std::max(highest, e.slot);
        }
        if (c.lastSlotHasEntry) {
            EXPECT_EQ(highest + 1, c.expectedSize);
        }
        for (int s = 0; s < c.expectedSize; ++s) {
            // An entry must exist at exactly the slots not listed in noEntry. This catches both
            // missing entries and entries at unexpected slots.
            EXPECT_EQ(entryAt(c.pageGroup, s).has_value(), c.noEntry.count(s) == 0) << "slot " << s;
        }
    }
    // Groups without controls and addresses outside the image have no entries.
    for (int g : {3, 7, 14, 16, 17, 19, 29, 31, -1}) {
        EXPECT_TRUE(pageEntries(g).empty()) << g;
    }
    // Slot 165 lies far past group 0's 89 slots, and -1 lies before it. Both must report that
    // there is no entry, not fail.
    EXPECT_FALSE(entryAt(0, 165).has_value());
    EXPECT_FALSE(entryAt(0, -1).has_value());
}

TEST(Catalogue, BandPatternCoversEveryBandSlot) {
    // The five parts that every band pattern has.
    const BandPart fiveSlotParts[] = {BandPart::Type, BandPart::Frequency, BandPart::Gain,
                                      BandPart::Q, BandPart::ShelfQ};
    // These extra parts exist only in patterns with 10 slots per band.
    const BandPart dynamicParts[] = {BandPart::DynamicType, BandPart::DetectorLevel,
                                     BandPart::Attack, BandPart::Release, BandPart::Ratio};
    std::set<int> patternGroups;
    for (const auto& p : bandPatterns()) {
        SCOPED_TRACE(std::string(p.prefix));
        patternGroups.insert(p.pageGroup);
        EXPECT_EQ(p.bands, BandCount[p.pageGroup]);
        std::set<int> slots;
        for (int b = 0; b < p.bands; ++b) {
            for (BandPart part : fiveSlotParts) {
                const int k = static_cast<int>(part);
                const int slot = bandPartSlot(p.pageGroup, b, part);
                // bandPartSlot must agree with BandSlot when the part's enum value is used as the
                // index k.
                ASSERT_EQ(slot, BandSlot(p.pageGroup, b, k)) << "band " << b << " part " << k;
                // LocateBand maps an address back to band times 256 plus part. For example, band 3
                // with k equal to 2 gives 3 times 256 plus 2, which is 770.
                EXPECT_EQ(LocateBand(makeAddress(p.pageGroup, slot)), b * 256 + k);
                slots.insert(slot);
                const auto e = entryAt(p.pageGroup, slot);
                ASSERT_TRUE(e.has_value());
                EXPECT_EQ(e->bandIndex, b);
                EXPECT_EQ(e->bandPart, part);
                EXPECT_FALSE(e->control.empty()) << where(*e);
            }
            if (p.slotsPerBand == 10) {
                for (BandPart part : dynamicParts) {
                    const int slot = bandPartSlot(p.pageGroup, b, part);
                    ASSERT_GE(slot, 0);
                    // The dynamic parts sit in the band run, but LocateBand does not treat them as
                    // band parts.
                    EXPECT_EQ(LocateBand(makeAddress(p.pageGroup, slot)), kNoBand);
                    slots.insert(slot);
                    const auto e = entryAt(p.pageGroup, slot);
                    ASSERT_TRUE(e.has_value());
                    EXPECT_EQ(e->bandPart, part);
                }
            }
        }
        // The band slots are one contiguous run that ends the group; on the music page the
        // mode, scene and input slots 85 to 88 follow.
        const int end = p.pageGroup == grp::Music ? 85 : GroupSize[p.pageGroup];
        // Each band part has its own slot, since the slot count equals bands times slotsPerBand.
        // The lowest slot must be the pattern's first slot, and the highest must be just before
        // end.
        EXPECT_EQ(static_cast<int>(slots.size()), p.bands * p.slotsPerBand);
        EXPECT_EQ(*slots.begin(), p.firstSlot);
        EXPECT_EQ(*slots.rbegin() + 1, end);
        // One past the last band, no controls are expanded and no slot is given.
        EXPECT_FALSE(bandControls(p.pageGroup, p.bands).has_value());
        EXPECT_EQ(bandPartSlot(p.pageGroup, p.bands, BandPart::Type), -1);
    }
    // Exactly these page groups carry a band pattern.
    EXPECT_EQ(patternGroups, (std::set<int>{0, 1, 2, 4, 5, 6, 15}));
}

TEST(Catalogue, BandExpansionNamesTheControlsOfEachPage) {
    struct Case {
        int pageGroup;
        int band;
        std::string freqEdit, qEdit, qSpin, pointLabel, typeLabel3, gainBar;
        BandPart qSpinAt;
    };
    // The expected names are literal and must be matched exactly, with their per-page prefixes and
    // mixed case.
    const Case cases[] = {
        {0, 2, "MusFreEdit3", "MusQEdit3", "MusQUpDownBtn3", "MusEQPointLabel3", "MusHSQBtn3",
         "MusEQGainBar3", BandPart::Q},
        {2, 19, "MicFreEdit20", "MicQEdit20", "MIcQUpDownBtn20", "MicEQPointLabel20", "MicHSQBtn20",
         "MicEQGainBar20", BandPart::Q},
        {4, 0, "EchoFreEdit1", "EchoQEdit1", "EchoQUpDownBtn1", "EffEQPointLabel1", "EchoHSQBtn1",
         "EchoEQGainBar1", BandPart::Q},
        {5, 6, "RvbFreEdit7", "RvbQEdit7", "RvbQUpDownBtn7", "RvbEQPointLabel7", "RvbHSQBtn7",
         "RvbEQGainBar7", BandPart::Q},
        {6, 9, "MainFreEdit10", "MainQEdit10", "MainQUpDownBtn10", "MainEQPointLabel10",
         "MainHSQBtn10", "MainEQGainBar10", BandPart::Q},
        {15, 4, "HintFreEdit5", "HintQEdit5", "HintQUpDownBtn5", "HintEQPointLabel5", "HintHSQBtn5",
         "HintEQGainBar5", BandPart::ShelfQ},
        {1, 1, "DEQFreEdit2", "DEQQEdit2", "DEQQUpDownBtn2", "DEQPointLabel2", "DEQHEQBtn2",
         "DEQGainBar2", BandPart::Q},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freqEdit);
        const auto b = bandControls(c.pageGroup, c.band);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->freqEdit, c.freqEdit);
        EXPECT_EQ(b->qEdit, c.qEdit);
        EXPECT_EQ(b->qSpin, c.qSpin);
        EXPECT_EQ(b->pointLabel, c.pointLabel);
        // The point caption is the band number counted from 1: band index 2 is captioned "3".
        EXPECT_EQ(b->pointCaption, std::to_string(c.band + 1));
        EXPECT_EQ(b->typeLabels[3], c.typeLabel3);
        EXPECT_EQ(b->gainBar, c.gainBar);
        EXPECT_EQ(b->qSpinAt, c.qSpinAt);

        // The entries agree with the expansion: the Q edit sits at both Q slots, the spin
        // buttons only at the pattern's Q slot, the gain bar in the band plane.
        const auto q = entryAt(c.pageGroup, bandPartSlot(c.pageGroup, c.band, BandPart::Q));
        const auto sq = entryAt(c.pageGroup, bandPartSlot(c.pageGroup, c.band, BandPart::ShelfQ));
        ASSERT_TRUE(q && sq);
        EXPECT_EQ(q->control.name, c.qEdit);
        EXPECT_EQ(sq->control.name, c.qEdit);
        EXPECT_EQ(q->rawMax, 100);
        EXPECT_EQ(sq->rawMax, 24);
        // qSpinAt decides which of the two Q entries carries the spin buttons. Page group 15 puts
        // them at ShelfQ, and the other pages put them at Q.
        const auto& withSpin = c.qSpinAt == BandPart::Q ? *q : *sq;
        const auto& withoutSpin = c.qSpinAt == BandPart::Q ? *sq : *q;
        EXPECT_EQ(withSpin.band[0].name, c.qSpin);
        EXPECT_EQ(withSpin.band[0].kind, ControlClass::SpinButtons);
        EXPECT_TRUE(withoutSpin.band[0].empty());
        const auto gain = entryAt(c.pageGroup, bandPartSlot(c.pageGroup, c.band, BandPart::Gain));
        ASSERT_TRUE(gain);
        ASSERT_NE(gain->trackBar(), nullptr);
        EXPECT_EQ(gain->trackBar()->name, c.gainBar);
        const auto type = entryAt(c.pageGroup, bandPartSlot(c.pageGroup, c.band, BandPart::Type));
        ASSERT_TRUE(type);
        // The type entry's four band controls are the type labels, each captioned in the order of
        // kBandTypeCaptions.
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(type->band[t].name, b->typeLabels[t]);
            EXPECT_EQ(type->band[t].kind, ControlClass::BandTypeLabel);
            EXPECT_EQ(type->band[t].captionEn, kBandTypeCaptions[t]);
        }
    }
    EXPECT_EQ(kBandTypeCaptions, (std::array<std::string_view, 4>{"BY", "P", "LS", "HS"}));
}

TEST(Catalogue, DynamicEqBandsUseTheirOwnLayout) {
    for (int b = 0; b < 3; ++b) {
        // The dynamic EQ bands take 10 slots each, starting at slot 1: band 0 at slots 1 to 10,
        // band 1 at 11 to 20, band 2 at 21 to 30. This fills group 1's 31 slots, with slot 0 left
        // empty.
        const int n = 10 * b;
        const std::string k = std::to_string(b + 1);
        const auto type = entryAt(1, n + 1);
        ASSERT_TRUE(type);
        EXPECT_EQ(type->control.name, "DEQTypeBox" + k);
        // The type list box is hidden. Its three choices are shown as buttons, and there is no
        // fourth.
        EXPECT_TRUE(type->control.hidden());
        EXPECT_EQ(type->items, ItemList::DynamicTypes);
        EXPECT_EQ(type->band[0].name, "DEQTYpeOffBtn" + k);
        EXPECT_EQ(type->band[1].name, "DEQTYpeBelowBtn" + k);
        EXPECT_EQ(type->band[2].name, "DEQTYpeAboveBtn" + k);
        EXPECT_TRUE(type->band[3].empty());
        EXPECT_EQ(entryAt(1, n + 2)->items, ItemList::DynamicEqBandTypes);
        const auto gain = entryAt(1, n + 4);
        // The gain's raw values start at 60, while its bar runs from 0 to 180.
        EXPECT_EQ(gain->rawMin, 60);
        EXPECT_EQ(gain->barMin, 0);
        EXPECT_EQ(gain->barMax, 180);
        EXPECT_TRUE(gain->band[0].flags & kOwnLook);
        EXPECT_EQ(entryAt(1, n + 7)->control.name, "DEQRmsLevelBar" + k);
        EXPECT_EQ(entryAt(1, n + 8)->pane.name, "DEQRmsAttackPane" + k);
        EXPECT_EQ(entryAt(1, n + 9)->codec, 16);
        EXPECT_EQ(entryAt(1, n + 10)->control.name, "DEQRmsRatioBar" + k);
        EXPECT_EQ(entryAt(1, n + 3)->defaultValue, DefaultBandFrequency[8][b]);
    }
    // Only music band 12 reads "Bypass".
    for (int b = 0; b < 15; ++b) {
        // On the music page a band's type sits at slot 10 plus 5 times the band. Only band index
        // 11, shown as band 12, offers the Bypass list.
        EXPECT_EQ(entryAt(0, 10 + 5 * b)->items,
                  b == 11 ? ItemList::BandTypesBypass : ItemList::BandTypes);
    }
}

TEST(Catalogue, ControlNamesAreUniqueExceptTheSharedQEdit) {
    // Name -> addresses over every plane of the registry-bound entries.
    std::map<std::string, std::set<int>> addresses;
    std::map<std::string, ControlClass> kinds;
    for (const auto& e : allEntries()) {
        std::vector<const CatalogueControl*> controls = {&e.control, &e.pane};
        for (const auto& c : e.band)
            controls.push_back(&c);
        std::set<std::string> inEntry;
        for (const auto* c : controls) {
            if (c->empty())
                continue;
            EXPECT_FALSE(c->name.empty()) << where(e);
            // No name may appear twice within a single entry, across any of its planes.
            EXPECT_TRUE(inEntry.insert(c->name).second) << c->name << " twice at " << where(e);
            auto [it, fresh] = kinds.emplace(c->name, c->kind);
            // A name used by several entries must always be the same kind of control.
            EXPECT_TRUE(fresh || it->second == c->kind) << c->name;
            if (e.binding == Binding::Registry)
                addresses[c->name].insert(e.address());
        }
        if (e.binding == Binding::EqPassButton) {
            EXPECT_EQ(e.control.name, kEqPassButton) << where(e);
        }
    }
    for (const auto& [name, at] : addresses) {
        if (at.size() == 1)
            continue;
        // Only a band's Q edit is bound twice: at its two Q slots.
        ASSERT_EQ(at.size(), 2u) << name;
        const auto first = entryAt(groupOf(*at.begin()), slotOf(*at.begin()));
        const auto second = entryAt(groupOf(*at.rbegin()), slotOf(*at.rbegin()));
        EXPECT_EQ(first->bandPart, BandPart::Q) << name;
        EXPECT_EQ(second->bandPart, BandPart::ShelfQ) << name;
        EXPECT_EQ(first->bandIndex, second->bandIndex) << name;
    }
    // The EQ pass button is bound through the registry only at music slot 8, the slot that the EQ
    // pass test shows holds no parameter.
    EXPECT_EQ(addresses.at("MusEQAllpassBtn"), (std::set<int>{0x0008}));
    // The controls with their own address are not registry controls.
    for (const auto& f : fixedAddressControls()) {
        EXPECT_EQ(addresses.count(std::string(f.name)), 0u) << f.name;
    }
}

TEST(Catalogue, RangesStayWithinTheirCodecs) {
    // Codec maxima of the value codecs; codec 0 panes are written by the system page.
    const std::map<int, int> codecMax = {
        {1, 3},   {2, 361}, {3, 180},  {4, 100},  {5, 40},  {6, 361},  {7, 64},
        {8, 100}, {9, 200}, {10, 100}, {11, 250}, {12, 80}, {13, 205}, {14, 34},
        {15, 40}, {16, 7},  {17, 19},  {18, 500}, {19, 23}, {20, 60},  {21, 14},
        {22, 40}, {23, 4},  {24, 60},  {25, 34},  {26, 250}};
    for (const auto& e : allEntries()) {
        SCOPED_TRACE(where(e));
        EXPECT_GE(e.rawMin, 0);
        EXPECT_LE(e.rawMin, e.rawMax);
        EXPECT_GE(e.defaultValue, e.rawMin);
        EXPECT_LE(e.defaultValue, e.rawMax);
        // Every positive codec must appear in the table above, or the test stops here for that
        // entry.
        if (e.codec > 0) {
            ASSERT_TRUE(codecMax.count(e.codec));
            EXPECT_LE(e.rawMax, codecMax.at(e.codec));
        }
        // The codec sits on the right kind of control: 1 on list boxes, 2 to 5 on edit
        // boxes, 0 and 6 to 26 on panes.
        const ControlClass valueControl = e.pane.empty() ? e.control.kind : e.pane.kind;
        if (e.codec == 1) {
            EXPECT_EQ(valueControl, ControlClass::ListBox);
        } else if (e.codec >= 2 && e.codec <= 5) {
            EXPECT_EQ(valueControl, ControlClass::EditBox);
        } else if (e.codec == 0 || e.codec >= 6) {
            EXPECT_EQ(valueControl, ControlClass::ValuePane);
            EXPECT_NE(e.trackBar(), nullptr);
        }
        if (e.items != ItemList::None) {
            EXPECT_EQ(e.control.kind, ControlClass::ListBox);
            // An item list fixes the range: raw values run from 0 to the number of items minus 1.
            EXPECT_EQ(e.rawMax, itemCount(e.items) - 1);
        }
        if (const auto* bar = e.trackBar()) {
            EXPECT_EQ(e.barMin, 0);
            // A track bar starts at 0 and must reach at least the raw maximum, without going past
            // its codec's maximum.
            EXPECT_GE(e.barMax, e.rawMax);
            if (e.codec > 0) {
                EXPECT_LE(e.barMax, codecMax.at(e.codec));
            }
            EXPECT_FALSE(bar->name.empty());
        }
        const bool twoState =
            e.binding == Binding::EqPassButton || e.binding == Binding::FixedTag ||
            e.control.kind == ControlClass::PhaseButton ||
            e.control.kind == ControlClass::MuteButton || e.control.kind == ControlClass::Switch;
        // Buttons and switches with no item list hold just 0 or 1 and take no codec.
        if (twoState && e.items == ItemList::None) {
            EXPECT_EQ(e.rawMax, 1);
            EXPECT_EQ(e.codec, kNoCodec);
        }
    }
}

TEST(Catalogue, LabelsComeInPairsAndKeepTheirTexts) {
    // Where the catalogue names a parameter it does so in both languages, except the panel
    // lock section, which has only its Chinese text.
    const std::set<int> chineseOnly = {0x1E04};
    for (const auto& e : allEntries()) {
        if (chineseOnly.count(e.address()))
            continue;
        EXPECT_EQ(e.labelZh.empty(), e.labelEn.empty()) << where(e);
        // The labels must not contain real carriage return or line feed characters.
        for (char ch : std::string(e.labelEn) + std::string(e.labelZh)) {
            EXPECT_NE(ch, '\r') << where(e);
            EXPECT_NE(ch, '\n') << where(e);
        }
    }
    struct Case {
        int group, slot;
        std::string_view zh, en;
    };
    const Case cases[] = {
        {0, 3, "变调", "  Key \\rcontrol"},
        {2, 2, "启动电平", "Threshold\\n"},
        {4, 11, " 低通", "LP"},
        {5, 0, "混响音量", "Echo Effect Vol"},
        {6, 10, "左通道延时 ", "Left Delay"},
        {18, 3, "话筒最大音量", "Max mic volume "},
        {30, 2, "模式", "Mode"},
        {1, 17, "压限启动电平", "Limit Level"},
    };
    for (const auto& c : cases) {
        const auto e = entryAt(c.group, c.slot);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->labelZh, c.zh) << where(*e);
        EXPECT_EQ(e->labelEn, c.en) << where(*e);
    }
    EXPECT_EQ(std::string_view("  Key \\rcontrol").size(), 15u);
    EXPECT_TRUE(entryAt(2, 3)->flags & kLabelHidden);
    EXPECT_TRUE(entryAt(2, 3)->control.hidden());
    EXPECT_TRUE(entryAt(0, 0)->band[0].hidden());
    EXPECT_FALSE(entryAt(0, 2)->control.hidden());
    EXPECT_EQ(entryAt(6, 12)->labelControl, "Label157");
    EXPECT_TRUE(entryAt(6, 12)->control.flags & kStereoOnly);
    EXPECT_TRUE(entryAt(6, 13)->control.flags & kStereoOnly);
}

TEST(Catalogue, EqPassButtonFollowsTheVisiblePage) {
    for (int g : {0, 2, 4, 5, 6, 15}) {
        const int slot = eqPassSlot(g);
        // The EQ pass entry sits just before the page's first band slot. Group 1 (dynamic EQ) and
        // group 18 have no such slot.
        EXPECT_EQ(slot, FirstBandSlot[g] - 1) << g;
        const auto e = entryAt(g, slot);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->binding, Binding::EqPassButton);
        EXPECT_EQ(e->labelEn, kEqPassCaption);
    }
    EXPECT_EQ(eqPassSlot(1), -1);
    EXPECT_EQ(eqPassSlot(18), -1);
    // Music slot 8 is where the registry binds the button; it holds no parameter.
    const auto eight = entryAt(0, 8);
    // Slot 8 carries the registry binding for the pass button but is not a parameter, so it is
    // neither read nor written as a value.
    EXPECT_EQ(eight->binding, Binding::Registry);
    EXPECT_FALSE(eight->isParameter());
}

TEST(Catalogue, FixedAddressControlsComeInPairsAtTheirEntries) {
    struct Case {
        int group, slot;
        // Indexed by the value each button writes: byValue[0] is the button that writes 0.
        std::vector<std::string_view> byValue;  // button writing 0, then 1
    };
    const Case cases[] = {
        {0, 85, {"AutoModeBtn", "ManulModeBtn"}},    {0, 86, {"SingModeBtn", "DiscoModeBtn"}},
        {9, 17, {"SysRemoteBtn1", "SysRemoteBtn2"}}, {30, 4, {"SysPanelBtn1", "SysPanelBtn2"}},
        {30, 8, {"SysUserBtn", "SysManagerBtn"}},    {18, 6, {"SysVolRunBtn1", "SysVolRunBtn2"}},
    };
    for (const auto& c : cases) {
        const auto pair = fixedControlsAt(c.group, c.slot);
        ASSERT_EQ(pair.size(), 2u) << c.group << "/" << c.slot;
        for (const auto& f : pair) {
            ASSERT_TRUE(f.value == 0 || f.value == 1);
            EXPECT_EQ(f.name, c.byValue[f.value]);
            EXPECT_EQ(f.kind, ControlClass::ChoiceButton);
        }
        // Group 9 slot 17 has its button pair, but no FixedTag entry is required for it.
        if (c.group != 9) {
            const auto e = entryAt(c.group, c.slot);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->binding, Binding::FixedTag);
        }
    }
    // The images: start images keep their design tags, the limit images are re-tagged.
    const std::map<std::string_view, std::pair<int, int>> images = {
        {"MicStartImage", {0x1D03, 0x1D03}}, {"MusStartImage", {0x1D05, 0x1D05}},
        {"EffStartImage", {0x1D07, 0x1D07}}, {"MicMaxImage", {0x1D04, 0x1203}},
        {"MusMaxImage", {0x1D06, 0x1204}},   {"EffMaxImage", {0x1D08, 0x1205}}};
    for (const auto& f : fixedAddressControls()) {
        if (f.kind != ControlClass::Image)
            continue;
        ASSERT_TRUE(images.count(f.name)) << f.name;
        EXPECT_EQ(makeAddress(f.designGroup, f.designSlot), images.at(f.name).first);
        EXPECT_EQ(makeAddress(f.group, f.slot), images.at(f.name).second);
    }
    // Every entry with its own tag has its buttons.
    for (const auto& e : allEntries()) {
        if (e.binding == Binding::FixedTag) {
            EXPECT_FALSE(fixedControlsAt(e.pageGroup, e.slot).empty()) << where(e);
        }
    }
}

TEST(Catalogue, PagesAndTheirCaptions) {
    for (const auto& p : pageInfos()) {
        // A page address is its group times 256 plus that group's BandFamily value.
        EXPECT_EQ(p.pageAddress / 256, p.pageGroup) << p.tabButton;
        EXPECT_EQ(p.pageAddress % 256, BandFamily[p.pageGroup]) << p.tabButton;
        const auto captions = pageCaptionsFor(p.pageIndex);
        std::map<std::string_view, PageCaption> byControl;
        for (const auto& c : captions) {
            // No control is captioned twice on one page, and each caption has both languages or
            // neither.
            EXPECT_TRUE(byControl.emplace(c.control, c).second) << c.control;
            EXPECT_EQ(c.captionZh.empty(), c.captionEn.empty()) << c.control;
        }
        // The output sections are written on every page: named on the output pages only.
        const bool output = p.pageGroup == grp::Main;
        for (std::string_view section : {"OutLimiteGroup", "OutLHPGroup"}) {
            ASSERT_TRUE(byControl.count(section)) << p.pageIndex;
            EXPECT_EQ(byControl.at(section).captionZh.empty(), !output) << p.pageIndex;
        }
        EXPECT_EQ(byControl.count("MainLmuteBtn") == 1, output) << p.pageIndex;
        EXPECT_EQ(byControl.count("AdvGroupBox1") == 1, p.pageGroup == grp::Mic1);
    }
    EXPECT_EQ(pageInfos().size(), 10u);
    // Page 8 is an output page whose mute button reads as the SUB mute.
    const auto sub = pageCaptionsFor(8);
    const auto mute = std::find_if(
        sub.begin(), sub.end(), [](const PageCaption& c) { return c.control == "MainLmuteBtn"; });
    ASSERT_NE(mute, sub.end());
    EXPECT_EQ(mute->captionZh, "超低静音");
    EXPECT_EQ(mute->captionEn, "SUB Mute");
    // Sections name slots of their own page.
    for (const auto& s : sectionCaptions()) {
        // Every slot in a section's range must have a catalogue entry on the section's own page.
        for (int slot = s.firstSlot; slot <= s.lastSlot; ++slot) {
            EXPECT_TRUE(entryAt(s.pageGroup, slot).has_value()) << s.captionZh << " " << slot;
        }
    }
}

TEST(Catalogue, ParameterListingNamesTheDeviceGroups) {
    std::map<int, std::vector<int>> seen;
    forEachParameter([&](const CatalogueEntry& e, std::span<const int> groups) {
        EXPECT_TRUE(e.isParameter());
        EXPECT_FALSE(e.parameter.empty()) << where(e);
        // Each parameter is listed once, so a second listing of the same address fails the
        // emplace.
        EXPECT_TRUE(
            seen.emplace(e.address(), std::vector<int>(groups.begin(), groups.end())).second);
    });
    // Each page address maps to the device groups it is written to. 0x0648, which is group 6 slot
    // 72, covers groups 6 to 13, and 0x0F19 covers groups 15 to 17.
    const std::map<int, std::vector<int>> expected = {
        {0x0003, {0}},          {0x0055, {0}},
        {0x0104, {1}},          {0x0200, {2, 3}},
        {0x020D, {2}},          {0x0400, {4, 14}},
        {0x0500, {5}},          {0x0648, {6, 7, 8, 9, 10, 11, 12, 13}},
        {0x0F19, {15, 16, 17}}, {0x1206, {18}},
        {0x1E02, {30}},
    };
    for (const auto& [address, groups] : expected) {
        ASSERT_TRUE(seen.count(address)) << std::hex << address;
        EXPECT_EQ(seen.at(address), groups) << std::hex << address;
    }
    // Music slot 8 is not listed, since it holds no parameter, and group 31 has no device groups.
    EXPECT_EQ(seen.count(0x0008), 0u);
    EXPECT_TRUE(deviceGroupsOf(31, 0).empty());
}

}  // namespace
}  // namespace cantovox
