#include "ui/handler_table.h"

#include <QAbstractButton>
#include <QHash>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>

#include "model/catalogue.h"
#include "ui/control_binding.h"
#include "ui/control_factory.h"
#include "ui/edit_history.h"
#include "ui/eq_file_actions.h"
#include "ui/graph_interaction.h"
#include "ui/main_window.h"
#include "ui/page_handlers.h"
#include "ui/spectrum_view.h"
#include "ui/startup.h"
#include "ui/system_page.h"
#include "ui/ui_context.h"
#include "ui/value_entry.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/dynamic_type_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/spin_buttons.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_list_editor.h"

namespace cantovox {

namespace {

// The user's signals a row listens to.
enum class Signal : std::uint8_t {
    Clicked,        // buttons, labels and edit boxes that announce a click
    Pressed,        // a button pressed down
    Released,       // a button let go
    DoubleClicked,  // a label
    Changed,        // a list box the user chose in, a track bar moved, a page control's page
    Entered,        // Enter in a text field
    RowClicked,     // a row of a list
    StepDown,       // the down (left) half of a spin-button pair
    StepUp,         // the up (right) half
    Held,           // a track bar's handle taken with the mouse
    LetGo,          // and let go
};

// The object a handler belongs to.
enum class Owner : std::uint8_t {
    Window,
    Controller,
    Entry,
    System,
    Spectrum,
    Interaction,
    History,
    Files
};

// One signal as a handler receives it.
struct Fired {
    UiContext& ui;
    const HandlerTargets& to;
    QWidget* sender;
    int value;      // the signal's number: the chosen item, position, page or row
    int position;   // the row's position (sub-tab, copy button, quick-recall button, page tab)
    int pageGroup;  // a band label's page group
    int band;       // a band label's band, from 0
};

using Handler = void (*)(const Fired&);

// The sender as the class its row expects; null for any other (the handlers ignore null).
template <class W>
W* as(const Fired& f) {
    return dynamic_cast<W*>(f.sender);
}

// --- handlers of fixed controls ----------------------------------------------------------

struct NamedRow {
    const char* name;
    Signal signal;
    Owner owner;
    int position;
    Handler handler;
};

void pressedLook(const Fired& f) {
    if (auto* t = as<TabButton>(f))
        t->setSelectedLook(true);
}
void releasedLook(const Fired& f) {
    if (auto* t = as<TabButton>(f))
        t->setSelectedLook(false);
}
void systemPair(const Fired& f) {
    SysMusInputLevelClick(f.ui, as<BitmapButton>(f));
}
void effectSubTab(const Fired& f) {
    EchoAToolButtonClick(f.ui, f.position);
}
void hintSubTab(const Fired& f) {
    HintMusBtnClick(f.ui, f.position);
}
void copyButton(const Fired& f) {
    SameBtnClick(f.ui, f.position);
}
void unlock(const Fired& f) {
    RzBmpButton4Click(f.ui);
}
void quickRecall(const Fired& f) {
    f.to.system->modes().SysFactoryBtnClick(f.position);
}

// clang-format off
constexpr NamedRow kNamedRows[] = {
    // The title strip: minimise, maximise or restore, close.
    {"RzBmpButton2",      Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { f.to.window->RzBmpButton2Click(); }},
    {"RzBmpButton1",      Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { f.to.window->RzBmpButton1Click(); }},
    {"RzBmpButton3",      Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { f.to.window->close(); }},
    // The unlock panel: its OK button, and Enter in its field.
    {"RzBmpButton4",      Signal::Clicked,       Owner::Window,     0, unlock},
    {"PanelPassWordEdit", Signal::Entered,       Owner::Window,     0, unlock},
    // The bottom panel.
    {"MusEQAllpassBtn",   Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { MusEQAllpassBtnClick(f.ui); }},
    {"EQResetBtn",        Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { EQResetBtnClick(f.ui); }},
    {"AutoModeBtn",       Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { AutoModeBtnClick(f.ui, as<BitmapButton>(f)); }},
    {"ManulModeBtn",      Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { AutoModeBtnClick(f.ui, as<BitmapButton>(f)); }},
    {"SingModeBtn",       Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { SingModeBtnClick(f.ui, as<BitmapButton>(f)); }},
    {"DiscoModeBtn",      Signal::Clicked,       Owner::Window,     0, [](const Fired& f) { SingModeBtnClick(f.ui, as<BitmapButton>(f)); }},
    {"LeftBtn",           Signal::Clicked,       Owner::Window,     0, copyButton},
    {"SameBtn",           Signal::Clicked,       Owner::Window,     1, copyButton},
    {"RightBtn",          Signal::Clicked,       Owner::Window,     2, copyButton},
    {"PinPPBtn",          Signal::Clicked,       Owner::Spectrum,   0, [](const Fired& f) { f.to.spectrum->PinPPBtnClick(); }},
    {"PinDCFBtn",         Signal::Clicked,       Owner::Spectrum,   0, [](const Fired& f) { f.to.spectrum->PinDCFBtnClick(); }},
    // The EQ tools: undo and redo, filter import, curve export.
    {"UndoBtn",           Signal::Clicked,       Owner::History,    0, [](const Fired& f) { f.to.history->undo(); }},
    {"RedoBtn",           Signal::Clicked,       Owner::History,    0, [](const Fired& f) { f.to.history->redo(); }},
    {"ImportFilterBtn",   Signal::Clicked,       Owner::Files,      0, [](const Fired& f) { f.to.files->ImportFilterBtnClick(); }},
    {"ExportCurveBtn",    Signal::Clicked,       Owner::Files,      0, [](const Fired& f) { f.to.files->ExportCurveBtnClick(); }},
    // The sub-tabs of the effect and hint pages; a pressed one shows white on its face.
    {"EchoAToolButton",   Signal::Clicked,       Owner::Window,     0, effectSubTab},
    {"EchoBToolButton",   Signal::Clicked,       Owner::Window,     1, effectSubTab},
    {"RvbToolButton",     Signal::Clicked,       Owner::Window,     2, effectSubTab},
    {"HintMusBtn",        Signal::Clicked,       Owner::Window,     0, hintSubTab},
    {"HintMicABtn",       Signal::Clicked,       Owner::Window,     1, hintSubTab},
    {"HintMicBBtn",       Signal::Clicked,       Owner::Window,     2, hintSubTab},
    {"EchoAToolButton",   Signal::Pressed,       Owner::Controller, 0, pressedLook},
    {"EchoBToolButton",   Signal::Pressed,       Owner::Controller, 0, pressedLook},
    {"RvbToolButton",     Signal::Pressed,       Owner::Controller, 0, pressedLook},
    {"HintMusBtn",        Signal::Pressed,       Owner::Controller, 0, pressedLook},
    {"HintMicABtn",       Signal::Pressed,       Owner::Controller, 0, pressedLook},
    {"HintMicBBtn",       Signal::Pressed,       Owner::Controller, 0, pressedLook},
    // The tab bar's language and link buttons. The language button shows white while held
    // and goes back to orange on a transparent face when let go.
    {"RzToolButton11",    Signal::Pressed,       Owner::Controller, 0, pressedLook},
    {"RzToolButton11",    Signal::Released,      Owner::Controller, 0, releasedLook},
    {"RzToolButton11",    Signal::Clicked,       Owner::Controller, 0, [](const Fired& f) { f.to.controller->RzToolButton11Click(); }},
    {"LinkBtn",           Signal::Clicked,       Owner::Controller, 0, [](const Fired& f) { f.to.controller->LinkBtnClick(); }},
    {"UnLinkBtn",         Signal::Clicked,       Owner::Controller, 0, [](const Fired& f) { f.to.controller->UnLinkBtnClick(); }},
    // The system panel: its page (the volume keys work on the first), the on/off pairs.
    {"AdvPageControl1",   Signal::Changed,       Owner::Controller, 0, [](const Fired& f) { f.to.controller->AdvPageControl1Change(f.value); }},
    {"SysPanelBtn1",      Signal::Clicked,       Owner::Window,     0, systemPair},
    {"SysPanelBtn2",      Signal::Clicked,       Owner::Window,     0, systemPair},
    {"SysUserBtn",        Signal::Clicked,       Owner::Window,     0, systemPair},
    {"SysManagerBtn",     Signal::Clicked,       Owner::Window,     0, systemPair},
    {"SysVolRunBtn1",     Signal::Clicked,       Owner::Window,     0, systemPair},
    {"SysVolRunBtn2",     Signal::Clicked,       Owner::Window,     0, systemPair},
    {"SysRemoteBtn1",     Signal::Clicked,       Owner::Window,     0, systemPair},
    {"SysRemoteBtn2",     Signal::Clicked,       Owner::Window,     0, systemPair},
    // Preset files, memory modes, passwords and access codes.
    {"RzBmpButton119",    Signal::Clicked,       Owner::System,     0, [](const Fired& f) { f.to.system->presets().RzBmpButton119Click(); }},
    {"RzBmpButton120",    Signal::Clicked,       Owner::System,     0, [](const Fired& f) { f.to.system->presets().RzBmpButton120Click(); }},
    {"ValueListEditor1",  Signal::RowClicked,    Owner::System,     0, [](const Fired& f) { f.to.system->presets().ValueListEditor1Click(f.value); }},
    {"SysLoadModeBtn",    Signal::Clicked,       Owner::System,     0, [](const Fired& f) { f.to.system->modes().SysLoadModeBtnClick(); }},
    {"SysSaveModeBtn",    Signal::Clicked,       Owner::System,     0, [](const Fired& f) { f.to.system->modes().SysSaveModeBtnClick(); }},
    {"SysFactoryBtn",     Signal::Clicked,       Owner::System,     0, quickRecall},
    {"SysFactoryBtn2",    Signal::Clicked,       Owner::System,     1, quickRecall},
    {"SysFactoryBtn3",    Signal::Clicked,       Owner::System,     2, quickRecall},
    {"SysFactoryBtn4",    Signal::Clicked,       Owner::System,     3, quickRecall},
    {"SysFactoryBtn5",    Signal::Clicked,       Owner::System,     4, quickRecall},
    {"SysFactoryBtn6",    Signal::Clicked,       Owner::System,     5, quickRecall},
    {"RzBmpButton22",     Signal::Clicked,       Owner::System,     0, [](const Fired& f) { f.to.system->locks().RzBmpButton22Click(); }},
    {"RzBmpButton23",     Signal::Clicked,       Owner::System,     0, [](const Fired& f) { f.to.system->locks().RzBmpButton23Click(); }},
    {"LinkLabel",         Signal::DoubleClicked, Owner::System,     0, [](const Fired& f) { f.to.system->locks().LinkLabelDblClick(); }},
    {"SysLogoEdit",       Signal::Entered,       Owner::System,     0, [](const Fired& f) { f.to.system->locks().SysLogoEditEnter(); }},
};
// clang-format on

// --- handlers of catalogue control families ------------------------------------------------

enum class Family : std::uint8_t {
    None,
    PageTab,        // the tab bar (position: the tab)
    ValueBar,       // a track bar of a parameter
    VolumeBar,      // a working or maximum volume of the system page
    BandTypeBox,    // band type and dynamic type lists
    FilterTypeBox,  // high-pass and low-pass types
    InputBox,       // input source and input level
    ModeBox,        // the memory modes
    DynamicType,    // off / below / above of a dynamic EQ band
    Phase,
    Mute,
    BandTypeLabel,
    ValueEdit,   // every edit box
    Spin,        // every spin-button pair
    PointLabel,  // a band's number label
};

void holdBegins(const Fired& f) {
    f.to.history->beginGesture();
}
void holdEnds(const Fired& f) {
    f.to.history->endGesture();
}

struct FamilyRow {
    Family family;
    Signal signal;
    Owner owner;
    Handler handler;
};

// clang-format off
constexpr FamilyRow kFamilyRows[] = {
    {Family::PageTab,       Signal::Clicked,    Owner::Controller,  [](const Fired& f) { f.to.controller->FormMusTabBtnClick(f.position); }},
    {Family::PageTab,       Signal::Pressed,    Owner::Controller,  pressedLook},  // FormMusTabBtnMouseDown
    {Family::ValueBar,      Signal::Changed,    Owner::Window,      [](const Fired& f) { TrackBarChange(f.ui, as<TrackBar>(f)); }},
    {Family::VolumeBar,     Signal::Changed,    Owner::Window,      [](const Fired& f) { SysMusNormalVolBarChange(f.ui, as<TrackBar>(f)); }},
    // A bar held with the mouse sends at every move: the whole hold is one undo step.
    {Family::ValueBar,      Signal::Held,       Owner::History,     holdBegins},
    {Family::ValueBar,      Signal::LetGo,      Owner::History,     holdEnds},
    {Family::VolumeBar,     Signal::Held,       Owner::History,     holdBegins},
    {Family::VolumeBar,     Signal::LetGo,      Owner::History,     holdEnds},
    {Family::BandTypeBox,   Signal::Changed,    Owner::Window,      [](const Fired& f) { MusModeBox1Change(f.ui, as<ListBox>(f)); }},
    {Family::FilterTypeBox, Signal::Changed,    Owner::Window,      [](const Fired& f) { MainHPTypeBoxChange(f.ui, as<ListBox>(f)); }},
    {Family::InputBox,      Signal::Changed,    Owner::Window,      [](const Fired& f) { SysInputBoxChange(f.ui, as<ListBox>(f)); }},
    {Family::ModeBox,       Signal::Changed,    Owner::Window,      [](const Fired& f) { f.ui.modeBoxChanged(f.value); }},
    {Family::DynamicType,   Signal::Clicked,    Owner::Window,      [](const Fired& f) { DEQTYpeOffBtn1Click(f.ui, as<DynamicTypeButton>(f)); }},
    {Family::Phase,         Signal::Clicked,    Owner::Window,      [](const Fired& f) { EchoEffPhaseBtnClick(f.ui, as<BitmapButton>(f)); }},
    {Family::Mute,          Signal::Clicked,    Owner::Window,      [](const Fired& f) { MainLmuteBtnClick(f.ui, as<BitmapButton>(f)); }},
    {Family::BandTypeLabel, Signal::Clicked,    Owner::Window,      [](const Fired& f) { MusPEQtn1Click(f.ui, as<BandTypeLabel>(f)); }},
    {Family::ValueEdit,     Signal::Clicked,    Owner::Entry,       [](const Fired& f) { f.to.entry->MusFreEdit1Click(as<EditBox>(f)); }},
    {Family::Spin,          Signal::StepDown,   Owner::Entry,       [](const Fired& f) { f.to.entry->SpinDownClick(as<SpinButtons>(f)); }},
    {Family::Spin,          Signal::StepUp,     Owner::Entry,       [](const Fired& f) { f.to.entry->SpinUpClick(as<SpinButtons>(f)); }},
    {Family::PointLabel,    Signal::Clicked,    Owner::Interaction, [](const Fired& f) { f.to.interaction->MusEQPointLabel1Click(f.pageGroup, f.band); }},
};
// clang-format on

// What the catalogue says about a named control.
struct Placement {
    Family family = Family::None;
    int position = 0;
    int pageGroup = 0;
    int band = 0;
};

Family listFamily(ItemList items) {
    switch (items) {
        case ItemList::FilterTypes:
            return Family::FilterTypeBox;
        case ItemList::InputLevel:
        case ItemList::InputSource:
            return Family::InputBox;
        case ItemList::MemoryModes:
            return Family::ModeBox;
        default:
            return Family::BandTypeBox;
    }
}

// The families the catalogue decides by name: page tabs, band labels, and the track bars and
// list boxes whose handler follows their entry. The others follow the control's class.
const QHash<QString, Placement>& cataloguePlacements() {
    static const QHash<QString, Placement> placements = [] {
        QHash<QString, Placement> out;
        for (const PageInfo& p : pageInfos())
            out.insert(qstr(p.tabButton), {Family::PageTab, p.pageIndex, 0, 0});
        for (const BandPattern& p : bandPatterns()) {
            for (int b = 0; b < p.bands; ++b) {
                if (const auto names = bandControls(p.pageGroup, b);
                    names && !names->pointLabel.empty())
                    out.insert(QString::fromStdString(names->pointLabel),
                               {Family::PointLabel, 0, p.pageGroup, b});
            }
        }
        for (const CatalogueEntry& e : allEntries()) {
            const auto place = [&](const CatalogueControl& c) {
                if (c.kind == ControlClass::TrackBar)
                    out.insert(
                        QString::fromStdString(c.name),
                        {e.pageGroup == grp::SystemVolumes ? Family::VolumeBar : Family::ValueBar});
                else if (c.kind == ControlClass::ListBox)
                    out.insert(QString::fromStdString(c.name), {listFamily(e.items)});
            };
            place(e.control);
            place(e.pane);
            for (const CatalogueControl& c : e.band)
                place(c);
        }
        return out;
    }();
    return placements;
}

Placement placementOf(const QString& name, QWidget* w) {
    const Placement p = cataloguePlacements().value(name);
    if (p.family != Family::None)
        return p;
    // Classes whose every control shares one handler.
    if (dynamic_cast<DynamicTypeButton*>(w) != nullptr)
        return {Family::DynamicType};
    if (dynamic_cast<PhaseButton*>(w) != nullptr)
        return {Family::Phase};
    if (dynamic_cast<MuteButton*>(w) != nullptr)
        return {Family::Mute};
    if (dynamic_cast<BandTypeLabel*>(w) != nullptr)
        return {Family::BandTypeLabel};
    if (dynamic_cast<EditBox*>(w) != nullptr)
        return {Family::ValueEdit};
    if (dynamic_cast<SpinButtons*>(w) != nullptr)
        return {Family::Spin};
    return {};
}

bool present(const HandlerTargets& to, Owner owner) {
    switch (owner) {
        case Owner::Window:
            return to.window != nullptr;
        case Owner::Controller:
            return to.controller != nullptr;
        case Owner::Entry:
            return to.entry != nullptr;
        case Owner::System:
            return to.system != nullptr;
        case Owner::Spectrum:
            return to.spectrum != nullptr;
        case Owner::Interaction:
            return to.interaction != nullptr;
        case Owner::History:
            return to.history != nullptr;
        case Owner::Files:
            return to.files != nullptr;
    }
    return false;
}

// A connected row: runs its handler when its owner is there.
struct Slot {
    UiContext* ui;
    const HandlerTargets* to;
    QWidget* sender;
    Owner owner;
    Handler handler;
    Placement place;

    void operator()(int value) const {
        if (present(*to, owner))
            handler({*ui, *to, sender, value, place.position, place.pageGroup, place.band});
    }
};

// Connects `slot` to signal `s` of `w`, or with no slot only tells whether `w` has that signal.
bool connectSignal(QWidget* w, Signal s, const Slot* slot) {
    const auto plain = [slot](auto* sender, auto signal) {
        if (sender == nullptr)
            return false;
        if (slot != nullptr)
            QObject::connect(sender, signal, sender, [run = *slot] { run(0); });
        return true;
    };
    const auto valued = [slot](auto* sender, auto signal) {
        if (sender == nullptr)
            return false;
        if (slot != nullptr)
            QObject::connect(sender, signal, sender, [run = *slot](int value) { run(value); });
        return true;
    };
    switch (s) {
        case Signal::Clicked:
            return plain(qobject_cast<QAbstractButton*>(w), &QAbstractButton::clicked) ||
                   plain(qobject_cast<CaptionLabel*>(w), &CaptionLabel::clicked) ||
                   plain(qobject_cast<BandTypeLabel*>(w), &BandTypeLabel::clicked) ||
                   plain(qobject_cast<EditBox*>(w), &EditBox::clicked);
        case Signal::Pressed:
            return plain(qobject_cast<QAbstractButton*>(w), &QAbstractButton::pressed);
        case Signal::Released:
            return plain(qobject_cast<QAbstractButton*>(w), &QAbstractButton::released);
        case Signal::DoubleClicked:
            return plain(qobject_cast<CaptionLabel*>(w), &CaptionLabel::doubleClicked);
        case Signal::Changed:
            return valued(qobject_cast<ListBox*>(w), &ListBox::userChanged) ||
                   valued(qobject_cast<QSlider*>(w), &QSlider::valueChanged) ||
                   valued(qobject_cast<QTabWidget*>(w), &QTabWidget::currentChanged);
        case Signal::Entered:
            return plain(qobject_cast<QLineEdit*>(w), &QLineEdit::returnPressed);
        case Signal::RowClicked:
            return valued(qobject_cast<ValueListEditor*>(w), &ValueListEditor::rowClicked);
        case Signal::StepDown:
            return plain(qobject_cast<SpinButtons*>(w), &SpinButtons::downClicked);
        case Signal::StepUp:
            return plain(qobject_cast<SpinButtons*>(w), &SpinButtons::upClicked);
        case Signal::Held:
            return plain(qobject_cast<QSlider*>(w), &QSlider::sliderPressed);
        case Signal::LetGo:
            return plain(qobject_cast<QSlider*>(w), &QSlider::sliderReleased);
    }
    return false;
}

}  // namespace

void ConnectHandlers(UiContext& ui, const HandlerTargets* targets) {
    for (auto it = ui.byName.cbegin(); it != ui.byName.cend(); ++it) {
        QWidget* w = it.value();
        if (w == nullptr)
            continue;
        bool named = false;
        for (const NamedRow& row : kNamedRows) {
            if (it.key() != QLatin1String(row.name))
                continue;
            named = true;
            const Slot slot{&ui, targets, w, row.owner, row.handler, {Family::None, row.position}};
            connectSignal(w, row.signal, &slot);
        }
        if (named)
            continue;
        const Placement place = placementOf(it.key(), w);
        if (place.family == Family::None)
            continue;
        for (const FamilyRow& row : kFamilyRows) {
            if (row.family != place.family)
                continue;
            const Slot slot{&ui, targets, w, row.owner, row.handler, place};
            connectSignal(w, row.signal, &slot);
        }
    }
}

QStringList UnmatchedHandlerRows(const UiContext& ui) {
    QStringList out;
    for (const NamedRow& row : kNamedRows) {
        QWidget* w = ui.byName.value(QLatin1String(row.name), nullptr);
        if (w == nullptr)
            out << QStringLiteral("%1: no such control").arg(QLatin1String(row.name));
        else if (!connectSignal(w, row.signal, nullptr))
            out << QStringLiteral("%1: no such signal").arg(QLatin1String(row.name));
    }
    return out;
}

}  // namespace cantovox
