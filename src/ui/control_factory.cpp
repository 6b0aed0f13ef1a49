/*
 * Turns catalogue entries into Qt widgets and files each one by objectName in the shared
 * UiContext::byName map through reg. make picks the widget class from the control's ControlClass,
 * then sets orientation, range, codec, list items, captions or band position from the entry. The
 * smaller helpers build labels, section boxes, tab buttons, plain bitmap buttons and fixed-address
 * controls the same way. Every path that creates a widget ends in reg, so the widget can later be
 * looked up by name.
 */
#include "ui/control_factory.h"

#include <QStringList>

#include "link/device_frame.h"
#include "model/value_codec.h"
#include "model/value_tables.h"
#include "presets/mode_names.h"
#include "ui/control_binding.h"
#include "ui/language.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/dynamic_type_button.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/image_marker.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/section_box.h"
#include "ui/widgets/spin_buttons.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_pane.h"

namespace cantovox {

// Decodes the view as UTF-8 using its explicit size, so the view need not end in a null byte.
QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

namespace {

// Memory-mode lists are generated rather than read from a table: one entry per mode number from 1
// to wire::kModeCount, each with text from modeItemText and an empty second argument. Any other
// list copies the catalogue's item texts in order.
QStringList itemsOf(const CatalogueEntry& e) {
    QStringList out;
    if (e.items == ItemList::MemoryModes) {
        for (int n = 1; n <= wire::kModeCount; ++n)
            out << modeItemText(n, {});
        return out;
    }
    for (auto t : itemTexts(e.items))
        out << qstr(t);
    return out;
}

}  // namespace

// Returns nullptr and creates nothing for an empty control or for a ControlClass the switch does
// not handle. Otherwise the widget is hidden if the control is marked hidden, then registered.
QWidget* ControlFactory::make(const CatalogueEntry& e, const CatalogueControl& c, QWidget* parent) {
    if (c.empty())
        return nullptr;
    const QString name = QString::fromStdString(c.name);
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlClass::TrackBar: {
            // Gain bands' bars stand upright; every other bar lies flat.
            const bool vertical = e.bandPart == BandPart::Gain;
            auto* bar = new TrackBar(name, vertical ? Qt::Vertical : Qt::Horizontal, e.barMin,
                                     e.barMax, parent);
            // System volume bars start at a design position: slots 0 to 2 at 10, later slots at
            // 50, so slot 2 starts at 10 and slot 3 at 50.
            if (e.pageGroup == grp::SystemVolumes)
                bar->setPosition(e.slot < 3 ? 10 : 50);  // design positions
            w = bar;
            break;
        }
        case ControlClass::ValuePane: {
            auto* pane = new ValuePane(name, parent);
            if (e.codec != kNoCodec)
                pane->setCodec(codecOf(e.codec));
            // The design text: the value of the bar's start position.
            const int designPosition = e.slot < 3 ? 10 : 50;
            // With codec 0 the pane shows the design position as a plain number, so slot 1 shows
            // "10" and slot 4 shows "50". With any other codec it shows the raw value 0 formatted
            // for the entry's address.
            pane->setText(e.codec == 0 ? QString::number(designPosition)
                                       : QString::fromStdString(
                                             FormatValue(ui_.model, e.codec, 0, e.address())));
            if (e.codec == 0)
                pane->setLastPosition(designPosition);  // a volume pane: its bar's position
            w = pane;
            break;
        }
        case ControlClass::EditBox: {
            auto* edit = new EditBox(name, parent);
            if (e.codec != kNoCodec)
                edit->setCodec(codecOf(e.codec));
            w = edit;
            break;
        }
        case ControlClass::ListBox: {
            auto* box = new ListBox(name, parent);
            box->setItems(itemsOf(e));
            if (e.codec != kNoCodec)
                box->setCodec(codecOf(e.codec));
            w = box;
            break;
        }
        case ControlClass::Switch:
        case ControlClass::ChoiceButton: {
            w = new BitmapButton(name, c.kind, parent);
            break;
        }
        case ControlClass::PhaseButton: {
            w = new PhaseButton(name, parent);
            break;
        }
        case ControlClass::MuteButton: {
            auto* b = new MuteButton(name, parent);
            b->setText(qstr(e.labelZh));
            b->setOtherCaption(qstr(e.labelEn));
            w = b;
            break;
        }
        case ControlClass::SpinButtons:
            // Spin buttons not tied to a band part run horizontally; band spin buttons run
            // vertically.
            w = new SpinButtons(name, e.bandPart == BandPart::None ? Qt::Horizontal : Qt::Vertical,
                                parent);
            break;
        case ControlClass::BandTypeLabel:
            w = new BandTypeLabel(name, qstr(c.captionZh), parent);
            break;
        case ControlClass::DynamicTypeButton: {
            int position = 0;
            // Finds which of the entry's four band controls this is by matching names. The last
            // match wins, and a name with no match leaves position 0.
            for (int i = 0; i < 4; ++i) {
                if (e.band[i].name == c.name)
                    position = i;
            }
            // The band number handed to the button counts from 1.
            auto* b = new DynamicTypeButton(name, e.bandIndex + 1, position, parent);
            b->setText(fixedCaption(name, ui_.UiLanguage));
            w = b;
            break;
        }
        case ControlClass::Image:
            w = new ImageMarker(name, parent);
            break;
        default:
            return nullptr;
    }
    // Hidden widgets are still registered, so they can be looked up by name like any other.
    if (c.hidden())
        w->hide();
    reg(w);
    return w;
}

CaptionLabel* ControlFactory::label(const QString& name, const QString& zh, const QString& en,
                                    QWidget* parent, bool switched) {
    // Captions line up at their first character: a stray space in a text does not move one.
    auto* l = new CaptionLabel(name, zh.trimmed(), en.trimmed(),
                               switched ? ToolkitClass::Label : ToolkitClass::TitleLabel, parent);
    return reg(l);
}

SectionBox* ControlFactory::section(const QString& name, const QString& zh, const QString& en,
                                    QWidget* parent) {
    // Captions are trimmed, as for labels.
    return reg(new SectionBox(name, zh.trimmed(), en.trimmed(), parent));
}

TabButton* ControlFactory::tab(const QString& name, const QString& zh, const QString& en, int tag,
                               QWidget* parent) {
    // Tab captions are passed untrimmed, unlike labels and section boxes.
    return reg(new TabButton(name, zh, en, tag, parent));
}

BitmapButton* ControlFactory::button(const QString& name, QWidget* parent) {
    // Looks up the caption in the fixed caption table for the current UI language, then builds the
    // button with the two-argument overload.
    return button(name, fixedCaption(name, ui_.UiLanguage), parent);
}

BitmapButton* ControlFactory::button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new BitmapButton(name, ControlClass::None, parent);
    b->setText(caption);
    return reg(b);
}

// Searches the fixed-address table by name. The first matching entry is built and registered; a
// name not in the table yields nullptr with nothing created.
QWidget* ControlFactory::fixed(std::string_view name, QWidget* parent) {
    for (const auto& f : fixedAddressControls()) {
        if (f.name != name)
            continue;
        QWidget* w = nullptr;
        if (f.kind == ControlClass::Image) {
            auto* img = new ImageMarker(qstr(f.name), parent);
            // The tag is the address made from the entry's design group and design slot.
            img->setTag(makeAddress(f.designGroup, f.designSlot));
            w = img;
        } else {
            // Every entry that is not an image becomes a choice button carrying the value it
            // selects.
            auto* b = new BitmapButton(qstr(f.name), ControlClass::ChoiceButton, parent);
            b->setTag(makeAddress(f.designGroup, f.designSlot));
            b->setChoiceValue(f.value);
            b->setText(fixedCaption(qstr(f.name), ui_.UiLanguage));
            w = b;
        }
        return reg(w);
    }
    return nullptr;
}

}  // namespace cantovox
