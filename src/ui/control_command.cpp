// The stateful button operations (two-state switches, phase buttons, radio rows, sub-tabs,
// the link buttons) and the band selection that highlights the selected EQ band of a page.
#include <QScrollBar>

#include "model/addressing.h"
#include "model/group_tables.h"
#include "ui/band_strip_view.h"
#include "ui/control_binding.h"
#include "ui/language.h"
#include "ui/link_button_role.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/dynamic_type_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/look.h"
#include "ui/widgets/tab_button.h"

namespace cantovox {

namespace {

// Tab colouring over a row of tab buttons: the one at position `selected` white and opaque,
// the others orange and transparent.
template <std::size_t N>
void colourTabs(const std::array<TabButton*, N>& row, int selected) {
    // Null entries are skipped. A position outside 0..N-1 leaves every tab unselected.
    for (std::size_t i = 0; i < N; ++i) {
        if (row[i] != nullptr)
            row[i]->setSelectedLook(static_cast<int>(i) == selected);
    }
}

// Pressed look on `on`, released look on the others.
void pressOne(std::initializer_list<BitmapButton*> buttons, const BitmapButton* on) {
    // Null entries are skipped. A null `on`, or one not in the list, releases every button.
    for (BitmapButton* b : buttons) {
        if (b != nullptr)
            b->setPressedLook(b == on);
    }
}

// Scrolls a band strip so that band b is in view (`visible` bands at once).
void scrollToBand(QScrollBar* bar, int b, int visible) {
    // Scrolls as little as needed. For example, with 9 visible at position 0, band 10 sets
    // position 2, so bands 2 to 10 show. With position 3, band 1 sets position 1. A band already
    // in view leaves the bar where it is.
    if (bar == nullptr)
        return;
    const int pos = bar->value();
    if (b >= pos + visible)
        bar->setValue(b - (visible - 1));
    else if (b < pos)
        bar->setValue(b);
}

// The columns a strip shows now (its design count before the window is built).
int visibleBands(const UiContext& ui, const BandStripInfo& strip) {
    // The view is found by its object name. Until it exists, the design count is used.
    if (auto* view = ui.find<BandStripView>(QLatin1String(strip.view)))
        return view->visibleBands();
    return strip.designVisible;
}

}  // namespace

// The band index is LocateBand's result shifted right by 8, and it is stored for the family before
// any highlighting.
int SelectBand(UiContext& ui, Control* c, int family) {
    // Families 0 to 7; the dynamic EQ's bands keep their own point labels and no selection.
    if (family < 0 || family >= kBandFamilies - 1)
        return 0;
    // While a refresh runs, or for a null or non-edit control, the stored selection is returned
    // unchanged.
    if (ui.model.Refreshing || c == nullptr || c->kind() != ControlClass::EditBox)
        return ui.state.SelectedBand[family];
    const int b = LocateBand(c->tag()) >> 8;
    ui.state.SelectedBand[family] = b;
    auto& st = ui.state;
    // Labels and frames are repainted only when the current edit differs from the last highlighted
    // one. Afterwards both match, so a repeated call skips this block and only scrolls.
    if (st.CurrentEdit != st.HighlightedEdit) {
        // Family 2 uses the reverb's own point labels while the reverb is the selected effect
        // engine.
        const auto& labels = (family == 2 && ui.model.Selection.EffectEngine == grp::Reverb)
                                 ? ui.registry.reverbPointLabels
                                 : ui.registry.pointLabels[family];
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i] != nullptr)
                labels[i]->setOpaqueFace(static_cast<int>(i) == b);
        }
        // Only an edit box that the registry holds as an EditBox at its own tag gets its frame
        // recoloured.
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
    // Only families 0, 1 and 3 have a strip to scroll.
    if (const BandStripInfo* strip = bandStripOfFamily(family))
        scrollToBand(ui.find<QScrollBar>(QLatin1String(strip->scrollBar)), b,
                     visibleBands(ui, *strip));
    return b;
}

// A null button returns false and changes nothing. Otherwise the pressed look follows the new on
// state.
bool ToggleSwitch(BitmapButton* b) {
    if (b == nullptr)
        return false;
    b->setOn(!b->isOn());
    b->setPressedLook(b->isOn());
    return b->isOn();
}

bool TogglePhase(BitmapButton* b) {
    if (b == nullptr)
        return false;
    // The caption is cleared before the toggle, so only the state-drawn sign shows after the
    // repaint.
    b->setCaption({});
    ToggleSwitch(b);
    b->update();
    return b->isOn();
}

OperatingMode PressAutoManual(UiContext& ui, BitmapButton* button) {
    pressOne({ui.w.AutoModeBtn, ui.w.ManulModeBtn}, button);
    // Any button other than ManulModeBtn, null included, counts as automatic.
    return button != nullptr && button == ui.w.ManulModeBtn ? OperatingMode::Manual
                                                            : OperatingMode::Automatic;
}

SceneMode PressSingDisco(UiContext& ui, BitmapButton* button) {
    pressOne({ui.w.SingModeBtn, ui.w.DiscoModeBtn}, button);
    return button != nullptr && button == ui.w.DiscoModeBtn ? SceneMode::Disco : SceneMode::Sing;
}

std::int32_t PressSystemPair(BitmapButton* button, BitmapButton* off, BitmapButton* on) {
    if (button == nullptr)
        return 0;
    // off gives 0 and on gives 1; any other button gives its choiceValue. When that value is
    // neither 0 nor 1, both buttons are released.
    const std::int32_t v = button == off ? 0 : button == on ? 1 : button->choiceValue();
    pressOne({off, on}, v == 0 ? off : (v == 1 ? on : nullptr));
    return v;
}

bool PressCopyButton(UiContext& ui, BitmapButton* button) {
    pressOne({ui.w.LeftBtn, ui.w.SameBtn, ui.w.RightBtn}, button);
    return button != nullptr && button == ui.w.SameBtn;
}

void ShowLinkButtons(UiContext& ui, bool linked) {
    auto* link = ui.find<BitmapButton>(QStringLiteral("LinkBtn"));
    auto* unlink = ui.find<BitmapButton>(QStringLiteral("UnLinkBtn"));
    if (link != nullptr) {
        link->setPressedLook(linked);
        // While linked, the button carries the unlink caption. The other caption is for language 1
        // - UiLanguage, which takes the languages to be 0 and 1.
        const LinkButtonRole role = linked ? LinkButtonRole::Unlink : LinkButtonRole::Link;
        link->setCaption(linkButtonCaption(role, ui.UiLanguage));
        link->setOtherCaption(linkButtonCaption(role, 1 - ui.UiLanguage));
        QPalette pal = link->palette();
        pal.setColor(QPalette::ButtonText, linked ? look::kTabOrange : QColor(Qt::black));
        link->setPalette(pal);
    }
    if (unlink != nullptr)
        unlink->setPressedLook(!linked);
}

void ShowBandTypeLabel(UiContext& ui, BandTypeLabel* label) {
    if (label == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        // The label's tag is its cell address. Of that cell's four band slots, only the labels
        // with the same band type become active.
        if (auto* l = dynamic_cast<BandTypeLabel*>(ui.registry.band(label->tag(), i)))
            l->setActive(l->bandType() == label->bandType());
    }
}

int ShowDynamicType(UiContext& ui, DynamicTypeButton* dyn) {
    if (dyn == nullptr)
        return 0;
    // The type cell of 1-based band n is slot 1 + 10(n-1), so band 1 gives slot 1 and band 2 gives
    // slot 11. Its band slots 0 to 2 hold the buttons, and a button's tag is its position.
    const int typeAddress = makeAddress(grp::DynamicEq, 1 + 10 * (dyn->band() - 1));
    for (int i = 0; i < 3; ++i) {
        if (auto* b = dynamic_cast<BitmapButton*>(ui.registry.band(typeAddress, i)))
            b->setPressedLook(i == dyn->tag());
    }
    return dyn->tag();
}

int SelectEffectEngine(UiContext& ui, int position) {
    // A position outside 0..2 leaves the engine and the tab colours unchanged.
    static constexpr int kEngines[3] = {grp::EchoA, grp::EchoB, grp::Reverb};
    if (position < 0 || position > 2)
        return ui.model.Selection.EffectEngine;
    colourTabs(ui.registry.effectButtons, position);
    ui.model.Selection.EffectEngine = kEngines[position];
    return ui.model.Selection.EffectEngine;
}

int SelectHintChannel(UiContext& ui, int position) {
    if (position < 0 || position > 2)
        return ui.model.Selection.HintChannel;
    colourTabs(ui.registry.hintButtons, position);
    // The three hint channels are consecutive groups starting at HintMusic, so position 2 gives
    // HintMusic + 2.
    ui.model.Selection.HintChannel = grp::HintMusic + position;
    return ui.model.Selection.HintChannel;
}

}  // namespace cantovox
