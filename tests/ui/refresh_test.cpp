// Every catalogue control exists under its name with its page address, and a refresh after
// the store was filled shows the stored values on every page.
#include <gtest/gtest.h>

#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/value_codec.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"
#include "ui_fixture.h"

namespace cantovox::test {
namespace {

// Only catalogue entries that are parameters bound to the registry are checked. For each one the
// test looks up its control, name, tag and codec, then any pane, and then up to four band
// controls.
TEST(ControlRegistryTest, EveryCatalogueControlIsBuiltNamedAndTagged) {
    UiFixture f;
    for (const auto& e : allEntries()) {
        if (e.binding != Binding::Registry || !e.isParameter())
            continue;
        const auto name = QString::fromStdString(e.control.name);
        SCOPED_TRACE(name.toStdString());
        Control* c = f.ui().registry.control(e.address());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->widget()->objectName(), name);
        // The Q and shelf Q entries of a band share one edit box, whose tag may hold either
        // address. The test works out both slots of the band and accepts the control's tag if it
        // matches either of them.
        if (e.bandPart == BandPart::Q || e.bandPart == BandPart::ShelfQ) {
            const int q = bandPartSlot(e.pageGroup, e.bandIndex, BandPart::Q);
            const int sq = bandPartSlot(e.pageGroup, e.bandIndex, BandPart::ShelfQ);
            EXPECT_TRUE(c->tag() == makeAddress(e.pageGroup, q) ||
                        c->tag() == makeAddress(e.pageGroup, sq));
        } else {
            EXPECT_EQ(c->tag(), e.address());
        }
        // The codec is only compared for edit boxes; other control kinds may have none even when
        // the entry names a codec.
        if (e.codec != kNoCodec && e.control.kind == ControlClass::EditBox) {
            ASSERT_TRUE(c->codec().has_value());
            EXPECT_EQ(codecNumber(*c->codec()), e.codec);
        }
        if (!e.pane.empty()) {
            // The pane sits at the same address as its entry and must carry the entry's codec.
            Control* p = f.ui().registry.pane(e.address());
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->tag(), e.address());
            if (e.codec != kNoCodec) {
                ASSERT_TRUE(p->codec().has_value());
                EXPECT_EQ(codecNumber(*p->codec()), e.codec);
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (e.band[i].empty())
                continue;
            Control* b = f.ui().registry.band(e.address(), i);
            ASSERT_NE(b, nullptr) << e.band[i].name;
            EXPECT_EQ(b->widget()->objectName(), QString::fromStdString(e.band[i].name));
            // A band type label at position i must report band type i.
            if (b->kind() == ControlClass::BandTypeLabel) {
                EXPECT_EQ(static_cast<BandTypeLabel*>(b)->bandType(), i);
            }
            if (b->kind() == ControlClass::DynamicTypeButton) {
                EXPECT_EQ(b->tag(), i);  // their positions, not an address
            }
        }
    }
}

// A value inside the entry's range that differs from slot to slot and group to group.
std::int32_t sample(const CatalogueEntry& e, int deviceGroup) {
    // Example: with rawMin 0, rawMax 10, slot 2 and device group 1, span is 11 and (14 + 3 + 1) %
    // 11 = 7, so the sample is 7. When the span is zero or less, std::max makes the modulus 1 and
    // the sample is rawMin.
    const int span = e.rawMax - e.rawMin + 1;
    return e.rawMin + (e.slot * 7 + deviceGroup * 3 + 1) % std::max(1, span);
}

void fillStore(ModelContext& m) {
    for (const auto& e : allEntries()) {
        if (!e.isParameter() || e.binding != Binding::Registry)
            continue;
        // A page slot can stand for several device groups. Since the group enters the formula,
        // each group gets its own value, which exposes a refresh that reads the wrong group.
        for (int g : deviceGroupsOf(e.pageGroup, e.slot))
            m.ParamStore.set(g, e.slot, sample(e, g));
    }
}

// What every registry control of page group g shows against the page image.
void expectPageShown(UiFixture& f, int g) {
    ModelContext& m = f.model;
    for (const auto& e : pageEntries(g)) {
        if (e.binding != Binding::Registry || !e.isParameter())
            continue;
        SCOPED_TRACE(e.control.name);
        const int a = e.address();
        // Expected values come from the page image at the entry's address, so the controls are
        // checked against the image that the refresh filled in.
        const std::int32_t v = m.PageImage.at(a);
        Control* c = f.ui().registry.control(a);
        ASSERT_NE(c, nullptr);
        switch (c->kind()) {
            case ControlClass::TrackBar:
                EXPECT_EQ(static_cast<TrackBar*>(c)->position(), v);
                if (e.codec > 5) {
                    EXPECT_EQ(f.ui().registry.pane(a)->caption().toStdString(),
                              FormatValue(m, e.codec, v, a));
                }
                break;
            case ControlClass::EditBox: {
                // An edit box can show another slot than its own address, as with the shared Q
                // box. The expected text is formatted from the resolved slot's value and address.
                const int shown = ResolveQSlot(m, a);
                EXPECT_EQ(static_cast<EditBox*>(c)->text().toStdString(),
                          FormatValue(m, e.codec, m.PageImage.at(shown), shown));
                break;
            }
            case ControlClass::ListBox:
                // The memory-mode list is left out here; the next test checks its items and
                // selection.
                if (e.items != ItemList::MemoryModes) {
                    EXPECT_EQ(static_cast<ListBox*>(c)->itemIndex(), v);
                }
                break;
            case ControlClass::PhaseButton:
            case ControlClass::MuteButton:
                // A button counts as on for any nonzero value but shows the pressed look only for
                // exactly 1; a value of 2, for example, is on without the pressed look.
                EXPECT_EQ(static_cast<BitmapButton*>(c)->isOn(), v != 0);
                EXPECT_EQ(static_cast<BitmapButton*>(c)->pressedLook(), v == 1);
                break;
            default:
                break;
        }
    }
}

TEST(RefreshTest, EveryPageShowsTheStoredValues) {
    UiFixture f;
    fillStore(f.model);
    // These two are written after fillStore, so they replace the sample values in those cells.
    f.model.ParamStore.set(grp::Music, 86, 0);  // sing scene
    f.model.ParamStore.set(grp::Music, 85, 1);  // manual mode
    RefreshControls(f.ui(), kAllGroups);
    // Each of the ten tabs is shown in turn, and the system volumes group is checked after every
    // one.
    for (int tab : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(tab);
        f.showPage(tab);
        expectPageShown(f, f.ui().currentPageGroup());
        // The system page is shown whatever the tab.
        expectPageShown(f, grp::SystemVolumes);
    }
    for (int effect : {1, 2}) {
        // The effect buttons switch the shown effect without a showPage call, so the check uses
        // whatever page group is current after the click.
        EchoAToolButtonClick(f.ui(), effect);
        expectPageShown(f, f.ui().currentPageGroup());
    }
    for (int hint : {1, 2}) {
        f.showPage(9);
        HintMusBtnClick(f.ui(), hint);
        expectPageShown(f, grp::HintMusic);
    }
}

TEST(RefreshTest, ModeListAndFactoryButtonsFollowTheStore) {
    UiFixture f;
    // System slot 2 set to 4 must select list item 4 and give SysFactoryBtn5 the pressed look,
    // while SysFactoryBtn stays unpressed.
    f.model.ParamStore.set(grp::System, 2, 4);
    RefreshControls(f.ui(), kAllGroups);
    auto* box = f.w<ListBox>("SysModeBox");
    ASSERT_EQ(box->count(), 6);
    EXPECT_EQ(box->itemText(0), QStringLiteral("1-M0"));
    EXPECT_EQ(box->itemText(5), QStringLiteral("6-M5"));
    EXPECT_EQ(box->itemIndex(), 4);
    EXPECT_TRUE(f.w<BitmapButton>("SysFactoryBtn5")->pressedLook());
    EXPECT_FALSE(f.w<BitmapButton>("SysFactoryBtn")->pressedLook());
}

// 0xFFFF (65535) lies outside each cell's range. The refresh must show a clamped value: the
// frequency box reads "20600Hz", the pitch bar sits at 14, MusHSQBtn1 is active and the mode list
// has no selection (-1). The empty host.sent shows the refresh sent nothing to the box.
TEST(RefreshTest, OutOfRangeValuesFromTheBoxShowClampedAndWriteNoOtherCell) {
    UiFixture f;
    f.model.ParamStore.set(grp::Music, 10, 0xFFFF);  // band 1 type
    f.model.ParamStore.set(grp::Music, 11, 0xFFFF);  // band 1 frequency
    f.model.ParamStore.set(grp::Music, 3, 0xFFFF);   // pitch
    f.model.ParamStore.set(grp::System, 2, 0xFFFF);  // memory mode
    RefreshControls(f.ui(), kAllGroups);
    EXPECT_EQ(f.w<EditBox>("MusFreEdit1")->text(), QStringLiteral("20600Hz"));
    EXPECT_EQ(f.w<TrackBar>("MusPitchBar")->position(), 14);
    EXPECT_TRUE(f.w<BandTypeLabel>("MusHSQBtn1")->active());
    EXPECT_EQ(f.w<ListBox>("SysModeBox")->itemIndex(), -1);
    EXPECT_TRUE(f.host.sent.empty());
}

}  // namespace
}  // namespace cantovox::test
