// BuildControlRegistry: the registry's planes and tables from the catalogue, the tags of
// every bound control, the track bar looks and the start-up values.
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>

#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/store_ops.h"
#include "ui/control_binding.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/image_marker.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/section_box.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

namespace {

// Passing the size means the view does not need a terminating null.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// An empty catalogue name gives nullptr. So does a name missing from byName, which also stores
// nullptr in the registry.
Control* findControl(const UiContext& ui, const CatalogueControl& c) {
    if (c.empty())
        return nullptr;
    return Control::of(ui.byName.value(QString::fromStdString(c.name), nullptr));
}

// For every entry of every catalogue page group, the registry's control plane is filled only for
// Registry-bound entries. The pane and the four band slots are filled for all entries.
void fillPlanes(UiContext& ui) {
    auto& r = ui.registry;
    for (int g : kCataloguePageGroups) {
        for (const auto& e : pageEntries(g)) {
            const int a = e.address();
            if (e.binding == Binding::Registry)
                r.setControl(a, findControl(ui, e.control));
            r.setPane(a, findControl(ui, e.pane));
            for (int i = 0; i < 4; ++i)
                r.setBand(a, i, findControl(ui, e.band[i]));
        }
    }
}

void fillTables(UiContext& ui) {
    auto& r = ui.registry;
    for (const auto& p : pageInfos()) {
        // Only page indexes 0 to 9 have a tab slot; the others are skipped.
        if (p.pageIndex >= 0 && p.pageIndex < 10)
            r.pageTabs[p.pageIndex] = ui.find<TabButton>(qs(p.tabButton));
    }
    const char* effects[] = {"EchoAToolButton", "EchoBToolButton", "RvbToolButton"};
    const char* hints[] = {"HintMusBtn", "HintMicABtn", "HintMicBBtn"};
    for (int i = 0; i < 3; ++i) {
        r.effectButtons[i] = ui.find<TabButton>(QLatin1String(effects[i]));
        r.hintButtons[i] = ui.find<TabButton>(QLatin1String(hints[i]));
    }
    r.sceneButtons = {ui.find<BitmapButton>(QStringLiteral("SingModeBtn")),
                      ui.find<BitmapButton>(QStringLiteral("DiscoModeBtn"))};
    r.copyButtons = {ui.find<BitmapButton>(QStringLiteral("LeftBtn")),
                     ui.find<BitmapButton>(QStringLiteral("SameBtn")),
                     ui.find<BitmapButton>(QStringLiteral("RightBtn"))};
    // The names are SysFactoryBtn for i = 0, then SysFactoryBtn2 to SysFactoryBtn6.
    for (int i = 0; i < 6; ++i) {
        const QString name =
            i == 0 ? QStringLiteral("SysFactoryBtn") : QStringLiteral("SysFactoryBtn%1").arg(i + 1);
        r.factoryButtons[i] = ui.find<BitmapButton>(name);
    }
    // Point labels are collected in band order, one list per band pattern. The reverb and dynamic
    // EQ patterns get their own lists; the others are filed under their band family.
    for (const auto& p : bandPatterns()) {
        std::vector<CaptionLabel*> labels;
        for (int b = 0; b < p.bands; ++b) {
            const auto names = bandControls(p.pageGroup, b);
            labels.push_back(ui.find<CaptionLabel>(QString::fromStdString(names->pointLabel)));
        }
        if (p.pageGroup == grp::Reverb)
            r.reverbPointLabels = std::move(labels);
        else if (p.pageGroup == grp::DynamicEq)
            r.dynamicPointLabels = std::move(labels);
        else
            r.pointLabels[bandFamilyOf(p.pageGroup)] = std::move(labels);
    }
}

void fillWindowControls(UiContext& ui) {
    auto& w = ui.w;
// The field's name is the object name looked up, and the pointee type of the field is the type
// asked for.
#define CANTOVOX_FIND(field) \
    w.field = ui.find<std::remove_pointer_t<decltype(w.field)>>(QLatin1String(#field))
    CANTOVOX_FIND(MusEQAllpassBtn);
    CANTOVOX_FIND(EQPassLabel);
    CANTOVOX_FIND(EQResetBtn);
    CANTOVOX_FIND(AutoModeBtn);
    CANTOVOX_FIND(ManulModeBtn);
    CANTOVOX_FIND(SingModeBtn);
    CANTOVOX_FIND(DiscoModeBtn);
    CANTOVOX_FIND(LeftBtn);
    CANTOVOX_FIND(SameBtn);
    CANTOVOX_FIND(RightBtn);
    CANTOVOX_FIND(CopyGrop);
    CANTOVOX_FIND(SingleDiscoGrop);
    CANTOVOX_FIND(EQPassGrop);
    CANTOVOX_FIND(MusPanScrollBar);
    CANTOVOX_FIND(MicPanScrollBar);
    CANTOVOX_FIND(MainPanScrollBar);
    CANTOVOX_FIND(MusScrollBox);
    CANTOVOX_FIND(MicScrollBox);
    CANTOVOX_FIND(MainScrollBox);
    CANTOVOX_FIND(MainLmuteBtn);
    CANTOVOX_FIND(MainRmuteBtn);
    CANTOVOX_FIND(Label157);
    CANTOVOX_FIND(MainRdelayBar);
    CANTOVOX_FIND(MainRdelayPane);
    CANTOVOX_FIND(OutLDelayLabel);
    CANTOVOX_FIND(AdvGroupBox1);
    CANTOVOX_FIND(AdvGroupBox16);
    CANTOVOX_FIND(AdvGroupBox6);
    CANTOVOX_FIND(OutDelayGroup);
    CANTOVOX_FIND(OutLimiteGroup);
    CANTOVOX_FIND(OutLHPGroup);
    CANTOVOX_FIND(AdvGroupBox21);
    CANTOVOX_FIND(SysPanelBtn1);
    CANTOVOX_FIND(SysPanelBtn2);
    CANTOVOX_FIND(SysVolRunBtn1);
    CANTOVOX_FIND(SysVolRunBtn2);
    CANTOVOX_FIND(SysUserBtn);
    CANTOVOX_FIND(SysManagerBtn);
    CANTOVOX_FIND(SysRemoteBtn1);
    CANTOVOX_FIND(SysRemoteBtn2);
    CANTOVOX_FIND(SysUserMangerGrop);
    CANTOVOX_FIND(SysModeBox);
    CANTOVOX_FIND(SysSaveModeBtn);
    CANTOVOX_FIND(MicMaxImage);
    CANTOVOX_FIND(MusMaxImage);
    CANTOVOX_FIND(EffMaxImage);
    CANTOVOX_FIND(FormPageItem);
    CANTOVOX_FIND(EffPageControl);
    CANTOVOX_FIND(AdvPageControl1);
    CANTOVOX_FIND(AdvPanel1);
    CANTOVOX_FIND(FirstCheckGrop);
    CANTOVOX_FIND(PanelPassWordEdit);
    CANTOVOX_FIND(MusFreEdit1);
#undef CANTOVOX_FIND
}

// Only these kinds take their cell address as their tag. Other kinds keep the tag they already
// have.
bool takesTag(ControlClass k) {
    switch (k) {
        case ControlClass::ListBox:
        case ControlClass::TrackBar:
        case ControlClass::EditBox:
        case ControlClass::Switch:
        case ControlClass::PhaseButton:
        case ControlClass::MuteButton:
        case ControlClass::ChoiceButton:
        case ControlClass::DynamicTypeButton:
            return true;
        default:
            return false;
    }
}

// Walks every cell of every group, so each bound control, pane and band widget gets the address of
// its cell.
void tagControls(UiContext& ui) {
    auto& r = ui.registry;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < GroupSize[g]; ++s) {
            const int a = makeAddress(g, s);
            if (Control* c = r.control(a); c != nullptr && takesTag(c->kind())) {
                c->setTag(a);
                // Track bars in the control plane of groups below 18 get the slider look.
                if (auto* bar = dynamic_cast<TrackBar*>(c); bar != nullptr && g < 18)
                    bar->setLook(TrackBar::Look::Slider);
            }
            if (Control* p = r.pane(a); p != nullptr)
                p->setTag(a);
            // Only band slot 0's kind decides how the band slots of a cell are tagged.
            Control* b0 = r.band(a, 0);
            if (b0 == nullptr)
                continue;
            switch (b0->kind()) {
                case ControlClass::BandTypeLabel:
                    // Each of the four slots that holds a band type label takes the cell address
                    // and band type i, which ShowBandTypeLabel later compares.
                    for (int i = 0; i < 4; ++i) {
                        if (Control* l = r.band(a, i);
                            l != nullptr && l->kind() == ControlClass::BandTypeLabel) {
                            l->setTag(a);
                            static_cast<BandTypeLabel*>(l)->setBandType(i);
                        }
                    }
                    break;
                case ControlClass::TrackBar: {
                    b0->setTag(a);
                    auto* bar = static_cast<TrackBar*>(b0);
                    const auto name = bar->objectName();
                    // Gain bars are restyled, except those named with the DEQGainBar prefix.
                    if (!name.startsWith(QLatin1String("DEQGainBar")))
                        bar->setLook(TrackBar::Look::Gain);
                    break;
                }
                case ControlClass::SpinButtons:
                    b0->setTag(a);
                    break;
                default:  // dynamic-type buttons keep their positions 0, 1, 2 as tags
                    break;
            }
        }
    }
}

}  // namespace

// Clearing first means a second call rebuilds the registry from scratch instead of adding to it.
// The planes must be filled before tagControls reads them.
void BuildControlRegistry(UiContext& ui) {
    ui.registry.clear();
    fillPlanes(ui);
    fillTables(ui);
    fillWindowControls(ui);
    // The first music frequency edit starts as the current edit, which SelectBand later frames.
    ui.state.CurrentEdit = ui.w.MusFreEdit1;

    // Refreshing is set while tags and defaults are written, so SelectBand, for one, does nothing
    // if it is reached meanwhile.
    ui.model.Refreshing = true;
    tagControls(ui);
    // Every cell to zero (the dynamic EQ gains keep theirs), then the low-pass defaults and
    // manual mode.
    InitParamDefaults(ui.model);
    auto tagOf = [](Control* c, int address) {
        if (c != nullptr)
            c->setTag(address);
    };
    // The three maximum images take system volume cells 3, 4 and 5, and both run buttons share
    // cell 6.
    tagOf(ui.w.MicMaxImage, makeAddress(grp::SystemVolumes, 3));
    tagOf(ui.w.MusMaxImage, makeAddress(grp::SystemVolumes, 4));
    tagOf(ui.w.EffMaxImage, makeAddress(grp::SystemVolumes, 5));
    tagOf(ui.w.SysVolRunBtn1, makeAddress(grp::SystemVolumes, 6));
    tagOf(ui.w.SysVolRunBtn2, makeAddress(grp::SystemVolumes, 6));
    ui.model.Refreshing = false;
}

}  // namespace cantovox
