#pragma once
// What every control of the main window carries besides its Qt widget: the page address in
// its tag and one text in its hint. The hint holds the ValueCodec number of a value control,
// the on/off state "0"/"1" of a two-state bitmap button (its raw value), or the text of the
// other language of a caption. The hint is never shown as a tool tip.
//
// Every widget class in this folder derives from its Qt widget and from Control, so code
// that walks the registry reads tag, hint and kind without a cast per class. objectName is
// the control's name in the parameter catalogue ("MusFreEdit1", "LinkBtn").

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "model/catalogue.h"

namespace cantovox {

// The widget toolkit class a control stands for. The language switch exchanges caption and
// hint only on controls of the switched classes (isLanguageSwitched).
enum class ToolkitClass : std::uint8_t {
    Label,       // plain label: switched
    TitleLabel,  // value and title labels: not switched
    Button,      // push button: switched
    RzButton,    // styled push button: switched
    GroupBox,    // section caption: switched
    ToolButton,  // tab bar and sub-tab buttons: switched
    TabSheet,    // page of a page control: switched
    BmpButton,   // bitmap buttons: hint is their state, never switched
    TrackBar,
    Edit,
    ComboBox,
    Pane,
    Image,
    SpinButton,
};

constexpr bool isLanguageSwitched(ToolkitClass c) {
    switch (c) {
        case ToolkitClass::Label:
        case ToolkitClass::Button:
        case ToolkitClass::RzButton:
        case ToolkitClass::GroupBox:
        case ToolkitClass::ToolButton:
        case ToolkitClass::TabSheet:
            return true;
        default:
            return false;
    }
}

class Control {
  public:
    Control(QWidget* self, ControlClass kind, ToolkitClass toolkit)
        : self_(self), kind_(kind), toolkit_(toolkit) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return self_; }
    ControlClass kind() const { return kind_; }
    ToolkitClass toolkitClass() const { return toolkit_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    const QString& hint() const { return hint_; }
    void setHint(const QString& hint) { hint_ = hint; }
    // The hint as an integer (codec or state); nothing when it is not a number.
    std::optional<int> hintNumber() const;

    // The text the control shows (label text, button caption, section title); empty for
    // controls without one.
    virtual QString caption() const { return {}; }
    virtual void setCaption(const QString& /*text*/) {}

    // The Control of a widget, or nullptr for widgets that are not controls.
    static Control* of(QObject* object) { return dynamic_cast<Control*>(object); }

  private:
    QWidget* self_;
    ControlClass kind_;
    ToolkitClass toolkit_;
    int tag_ = 0;
    QString hint_;
};

}  // namespace cantovox
