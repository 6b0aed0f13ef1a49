// ControlCommand: the stateful button operations (two-state switches, phase buttons, radio
// rows, tabs) and the band selection that highlights the selected EQ band of a page.
#include <QScrollBar>

#include "model/addressing.h"
#include "model/group_tables.h"
#include "ui/control_binding.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/dynamic_type_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/look.h"
#include "ui/widgets/tab_button.h"

namespace cantovox {

namespace {

QString stateText(int v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// Tab colouring over a row of tab buttons: the one at position `selected` white and opaque,
// the others orange and transparent.
template <std::size_t N>
void colourTabs(const std::array<TabButton*, N>& row, int selected) {
    for (std::size_t i = 0; i < N; ++i) {
        if (row[i] != nullptr)
            row[i]->setSelectedLook(static_cast<int>(i) == selected);
    }
}

// Pressed look on `on`, released look on the others.
void pressOne(std::initializer_list<BitmapButton*> buttons, const BitmapButton* on) {
    for (BitmapButton* b : buttons) {
        if (b != nullptr)
            b->setPressedLook(b == on);
    }
}

// Scrolls a band strip so that band b is in view (`visible` bands at once).
void scrollToBand(QScrollBar* bar, int b, int visible) {
    if (bar == nullptr)
        return;
    const int pos = bar->value();
    if (b >= pos + visible)
        bar->setValue(b - (visible - 1));
    else if (b < pos)
        bar->setValue(b);
}

void bandSelection(UiContext& ui, Control* c, int family) {
    if (ui.model.Refreshing || c == nullptr || c->kind() != ControlClass::EditBox)
        return;
    const int b = LocateBand(c->tag()) >> 8;
    if (family >= 0 && family < kBandFamilies)
        ui.state.SelectedBand[family] = b;
    auto& st = ui.state;
    if (st.CurrentEdit != st.HighlightedEdit) {
        const auto& labels = (family == 2 && ui.model.Selection.EffectEngine == grp::Reverb)
                                 ? ui.registry.reverbPointLabels
                                 : ui.registry.pointLabels[family];
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i] != nullptr)
                labels[i]->setOpaqueFace(static_cast<int>(i) == b);
        }
        auto isRegisteredEdit = [&](EditBox* e) {
            return e != nullptr && ui.registry.control(e->tag()) != nullptr &&
                   ui.registry.control(e->tag())->kind() == ControlClass::EditBox;
        };
        if (isRegisteredEdit(st.CurrentEdit))
            st.CurrentEdit->setFrameColour(look::kEditFrameSelected);
        if (isRegisteredEdit(st.HighlightedEdit))
            st.HighlightedEdit->setFrameColour(look::kEditFrameNormal);
        st.HighlightedEdit = st.CurrentEdit;
    }
    switch (family) {
        case 0:
            scrollToBand(ui.w.MusPanScrollBar, b, 9);
            break;
        case 1:
            scrollToBand(ui.w.MicPanScrollBar, b, 8);
            break;
        case 3:
            scrollToBand(ui.w.MainPanScrollBar, b, 5);
            break;
        default:
            break;
    }
}

int toggle(Control* c) {
    auto* b = dynamic_cast<BitmapButton*>(c);
    if (b == nullptr)
        return 0;
    const int v = b->hint() == QLatin1String("1") ? 0 : 1;
    b->setHint(stateText(v));
    b->setPressedLook(v == 1);
    return v;
}

int phaseToggle(Control* c) {
    auto* b = dynamic_cast<BitmapButton*>(c);
    if (b == nullptr)
        return 0;
    b->setCaption({});
    const int v = b->hint() == QLatin1String("1") ? 0 : 1;
    b->setHint(stateText(v));
    b->setPressedLook(v == 1);
    b->update();
    return v;
}

}  // namespace

int ControlCommand(UiContext& ui, Control* c, int opCode, BitmapButton* pair0,
                   BitmapButton* pair1) {
    if (c == nullptr)
        return 0;
    auto& w = ui.w;
    auto* button = dynamic_cast<BitmapButton*>(c);
    switch (opCode) {
        case op::PageTab: {
            const int tag = c->tag();
            colourTabs(ui.registry.pageTabs, tag);
            ui.model.CurrentPageIndex = tag;
            return SelectPage(ui, tag);
        }
        case op::Toggle:
            return toggle(c);
        case op::PhaseToggle:
            return phaseToggle(c);
        case op::AutoManual:
            pressOne({w.AutoModeBtn, w.ManulModeBtn}, button);
            return button != nullptr && button == w.ManulModeBtn ? 1 : 0;
        case op::SingDisco:
            pressOne({w.SingModeBtn, w.DiscoModeBtn}, button);
            return button != nullptr && button == w.DiscoModeBtn ? 1 : 0;
        case op::SystemPair: {
            const int v = c->hintNumber().value_or(0);
            BitmapButton* on = v == 0 ? pair0 : (v == 1 ? pair1 : nullptr);
            pressOne({pair0, pair1}, on);
            return v;
        }
        case op::CopyButtons:
            pressOne({w.LeftBtn, w.SameBtn, w.RightBtn}, button);
            return button != nullptr && button == w.SameBtn ? 1 : 0;
        case op::LinkButtons: {
            auto* link = ui.find<BitmapButton>(QStringLiteral("LinkBtn"));
            auto* unlink = ui.find<BitmapButton>(QStringLiteral("UnLinkBtn"));
            const bool linked = button != nullptr && button == link;
            if (link != nullptr) {
                link->setPressedLook(linked);
                link->setCaption(
                    linked
                        ? (ui.UiLanguage == 1 ? QStringLiteral("断开") : QStringLiteral("Unlink"))
                        : (ui.UiLanguage == 1 ? QStringLiteral("联机") : QStringLiteral("link")));
                QPalette pal = link->palette();
                pal.setColor(QPalette::ButtonText, linked ? look::kTabOrange : QColor(Qt::black));
                link->setPalette(pal);
            }
            if (unlink != nullptr)
                unlink->setPressedLook(!linked);
            return linked ? 0 : 1;
        }
        case op::BandTypeLabel: {
            for (int i = 0; i < 4; ++i) {
                Control* label = ui.registry.band(c->tag(), i);
                if (auto* l = dynamic_cast<class BandTypeLabel*>(label))
                    l->setActive(l->hint() == c->hint());
            }
            return 0;
        }
        case op::DynamicType: {
            auto* dyn = dynamic_cast<DynamicTypeButton*>(c);
            if (dyn == nullptr)
                return 0;
            const int typeAddress = makeAddress(grp::DynamicEq, 1 + 10 * (dyn->band() - 1));
            for (int i = 0; i < 3; ++i) {
                if (auto* b = dynamic_cast<BitmapButton*>(ui.registry.band(typeAddress, i)))
                    b->setPressedLook(i == dyn->tag());
            }
            return dyn->tag();
        }
        case op::EffectEngine: {
            const int tag = c->tag();
            colourTabs(ui.registry.effectButtons, tag);
            static constexpr int kEngines[3] = {grp::EchoA, grp::EchoB, grp::Reverb};
            static constexpr int kResults[3] = {0x0400, 0x0400, 0x0501};
            if (tag < 0 || tag > 2)
                return 0;
            ui.model.Selection.EffectEngine = kEngines[tag];
            return kResults[tag];
        }
        case op::HintChannel: {
            const int tag = c->tag();
            colourTabs(ui.registry.hintButtons, tag);
            if (tag >= 0 && tag <= 2)
                ui.model.Selection.HintChannel = grp::HintMusic + tag;
            return 0x0F00;
        }
        default:
            if (opCode >= op::BandSelectFirst && opCode <= op::BandSelectLast) {
                bandSelection(ui, c, opCode);
                return ui.state.SelectedBand[opCode];
            }
            return 0;
    }
}

}  // namespace cantovox
