// What leaves for the box: a refresh sends nothing (checked at a recording transport behind
// the real device link), SetControlValue clamps, shows, stores and sends, and the handlers
// that a refresh runs send only when the user acts.
#include <gtest/gtest.h>

#include "link/device_frame.h"
#include "link/device_link.h"
#include "model/addressing.h"
#include "model/value_codec.h"
#include "ui/device_link_host.h"
#include "ui/messages.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/dynamic_type_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"
#include "ui_fixture.h"

namespace cantovox::test {
namespace {

class RecordingTransport : public Transport {
  public:
    LinkKind kind() const override { return LinkKind::Tcp; }
    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool writeFrame(std::span<const std::uint8_t> frame) override {
        frames.emplace_back(frame.begin(), frame.end());
        return true;
    }
    std::vector<std::vector<std::uint8_t>> frames;
};

// A window on the real device link, online over a recording transport.
struct LinkedWindow {
    LinkedWindow() {
        link.context().linkKind = LinkKind::Tcp;
        link.context().LinkState = kLinkOnline;
        link.context().LinkReady = 1;
        messages.setSink([](const QString&, const QString&) {});  // no message boxes
        BuildControlRegistry(window->ui());
        BuildControlRegistry(window->ui());
        SelectTab(window->ui(), tab::Music);
        RefreshControls(window->ui(), kAllGroups);
    }
    bool appReady = (app(), true);
    ModelContext model;
    RecordingTransport tcp;
    DeviceLink link{model, TransportSet{nullptr, nullptr, &tcp}};
    MessageCentre messages;
    DeviceLinkHost host{link};
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(model, host);
};

TEST(SendTest, RefreshOfEveryPageSendsNothingButStores) {
    LinkedWindow lw;
    for (int g = 0; g < 18; ++g)
        for (int s = 0; s < 30; ++s)
            lw.model.ParamStore.set(g, s, 1);  // phases and mutes on, types "P"
    for (int tab = 0; tab < 10; ++tab) {
        SelectTab(lw.window->ui(), TabIndex{tab});
        RefreshControls(lw.window->ui(), kAllGroups);
    }
    EXPECT_TRUE(lw.tcp.frames.empty());
    EXPECT_TRUE(lw.link.sendPath().queue().empty());
    EXPECT_TRUE(lw.window->ui().find<BitmapButton>(QStringLiteral("MainLmuteBtn"))->isOn());

    // A user's click afterwards sends one value frame: mute off for the subwoofer's scene.
    auto* mute = lw.window->ui().find<BitmapButton>(QStringLiteral("MainLmuteBtn"));
    MainLmuteBtnClick(lw.window->ui(), mute);
    ASSERT_EQ(lw.tcp.frames.size(), 1u);
    const auto expected = encodeValueFrame(
        wire::KindWrite, static_cast<std::uint16_t>(ToDeviceAddress(lw.model.Selection, 0x060B)),
        0);
    EXPECT_EQ(lw.tcp.frames[0],
              std::vector<std::uint8_t>(expected.view().begin(), expected.view().end()));
}

struct ValueCase {
    const char* control;
    int tab;
    int step;
    double x;
    const char* text;  // shown text (edit box or pane); nullptr: not checked
    int address;       // page address stored and sent
    int raw;
};

TEST(SendTest, SetControlValueClampsShowsStoresAndSends) {
    const ValueCase cases[] = {
        {"MusFreEdit1", 0, 0, 1000, "20600Hz", 0x000B, 361},
        {"MusFreEdit1", 0, 0, -5, "19.7Hz", 0x000B, 0},
        {"MusGainEdit2", 0, 1, 120, "0.2dB", 0x0011, 121},
        {"MusGainEdit2", 0, 11, 0, "-24.0dB", 0x0011, 0},
        {"DEQGainEdit1", 1, 0, 10, nullptr, 0x0104, 60},  // the dynamic EQ's minimum gain
        {"MicRmsRatioPane", 2, 0, 99, nullptr, 0x0208, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        UiFixture f;
        f.showPage(c.tab);
        f.host.sent.clear();
        auto* ctl = Control::of(f.window->findChild<QWidget*>(QLatin1String(c.control)));
        ASSERT_NE(ctl, nullptr);
        SetControlValue(f.ui(), ctl, c.step, ValueOrigin::User, c.x);
        if (c.text != nullptr) {
            EXPECT_EQ(ctl->kind() == ControlClass::EditBox ? static_cast<EditBox*>(ctl)->text()
                                                           : ctl->caption(),
                      QString::fromUtf8(c.text));
        }
        EXPECT_EQ(f.model.PageImage.at(c.address), c.raw);
        EXPECT_EQ(f.model.ParamStore.at(ToDeviceAddress(f.model.Selection, c.address)), c.raw);
        ASSERT_EQ(f.host.sent.size(), 1u);
        EXPECT_EQ(f.host.sent[0], (SentValue{c.address, c.raw}));
        if (ctl->kind() == ControlClass::EditBox) {  // edits the graph follows
            EXPECT_EQ(f.model.LastEdit.address, c.address);
        }
    }
}

TEST(SendTest, GainEditMovesItsBarWithoutASecondSend) {
    UiFixture f;
    SetControlValue(f.ui(), f.w<EditBox>("MusGainEdit1"), kStepSet, ValueOrigin::User, 150);
    EXPECT_EQ(f.w<TrackBar>("MusEQGainBar1")->position(), 150);
    EXPECT_EQ(f.host.sent.size(), 1u);
    // The bar moved by the user: the gain edit follows and becomes the current edit.
    f.w<TrackBar>("MusEQGainBar1")->setPosition(100);
    EXPECT_EQ(f.w<EditBox>("MusGainEdit1")->text(), QStringLiteral("-4.0dB"));
    EXPECT_EQ(f.ui().state.CurrentEdit, f.w<EditBox>("MusGainEdit1"));
    EXPECT_EQ(f.host.sent.back(), (SentValue{0x000C, 100}));
}

TEST(SendTest, FromStoreAndLowCodecPanesNeverSend) {
    UiFixture f;
    SetControlValue(f.ui(), f.w<EditBox>("MusFreEdit3"), kStepSet, ValueOrigin::Store, 200);
    EXPECT_TRUE(f.host.sent.empty());
    EXPECT_EQ(f.model.PageImage.at(0x0015), 200);
    // A pane whose codec is 5 or less (the volume panes) is neither shown nor stored.
    const QString before = f.w<ValuePane>("SysMusNormalVolPane")->caption();
    const auto stored = f.model.PageImage.at(0x1201);
    SetControlValue(f.ui(), f.w<ValuePane>("SysMusNormalVolPane"), kStepSet, ValueOrigin::User, 33);
    EXPECT_EQ(f.w<ValuePane>("SysMusNormalVolPane")->caption(), before);
    EXPECT_EQ(f.model.PageImage.at(0x1201), stored);
    EXPECT_TRUE(f.host.sent.empty());
    // A track bar's pane change clears CurrentEdit.
    f.w<TrackBar>("MusPitchBar")->setPosition(9);
    EXPECT_EQ(f.ui().state.CurrentEdit, nullptr);
    EXPECT_EQ(f.host.sent.back(), (SentValue{0x0003, 9}));
}

TEST(SendTest, BandTypesFromTheBoxTheLabelsAndTheDynamicButtons) {
    UiFixture f;
    auto* box = f.w<ListBox>("MusModeBox2");
    f.model.ParamStore.set(0, 0x12, 5);  // band 2 peaking Q
    f.model.ParamStore.set(0, 0x13, 7);  // band 2 shelf Q
    RefreshControls(f.ui(), 0);
    // Choosing "LSEQ" sends 2 and the Q field shows the shelf Q; "PEQ" again the peaking Q.
    box->setItemIndex(2);
    MusModeBox1Change(f.ui(), box);
    EXPECT_EQ(f.host.sent.back(), (SentValue{0x000F, 2}));
    EXPECT_EQ(f.w<EditBox>("MusQEdit2")->text().toStdString(), FormatValue(f.model, 4, 7, 0x13));
    EXPECT_TRUE(f.w<BandTypeLabel>("MusLSQBtn2")->active());
    box->setItemIndex(1);
    MusModeBox1Change(f.ui(), box);
    EXPECT_EQ(f.w<EditBox>("MusQEdit2")->text().toStdString(), FormatValue(f.model, 4, 5, 0x12));
    // The "HS" label sends 3 as choosing "HSEQ" does.
    MusPEQtn1Click(f.ui(), f.w<BandTypeLabel>("MusHSQBtn2"));
    EXPECT_EQ(f.host.sent.back(), (SentValue{0x000F, 3}));
    EXPECT_EQ(box->itemIndex(), 3);
    EXPECT_TRUE(f.w<BandTypeLabel>("MusHSQBtn2")->active());
    EXPECT_FALSE(f.w<BandTypeLabel>("MusPEQBtn2")->active());
    // "Below" of dynamic EQ band 2 sends 1 to DEQTypeBox2's address.
    f.showPage(1);
    f.host.sent.clear();
    DEQTYpeOffBtn1Click(f.ui(), f.w<DynamicTypeButton>("DEQTYpeBelowBtn2"));
    ASSERT_EQ(f.host.sent.size(), 1u);
    EXPECT_EQ(f.host.sent[0], (SentValue{0x010B, 1}));
    EXPECT_TRUE(f.w<DynamicTypeButton>("DEQTYpeBelowBtn2")->pressedLook());
    EXPECT_FALSE(f.w<DynamicTypeButton>("DEQTYpeOffBtn2")->pressedLook());
    // A refresh shows the box's type on the labels but sends nothing.
    f.host.sent.clear();
    f.model.ParamStore.set(0, 0x0F, 0);
    RefreshControls(f.ui(), 0);
    EXPECT_TRUE(f.w<BandTypeLabel>("MusBYBtn2")->active());
    EXPECT_TRUE(f.host.sent.empty());
}

}  // namespace
}  // namespace cantovox::test
