#pragma once
// What every control of the main window carries besides its Qt widget, as typed fields: the
// page address in its tag, its kind, the codec of a value control, and the caption of the
// other language, which the control also shows as its tool tip. The on/off state of a
// two-state button and the value of a choice button live on BitmapButton.
//
// Every widget class in this folder derives from its Qt widget and from Control, so code
// that walks the registry reads tag, codec and kind without a cast per class. objectName is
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
    BmpButton,   // bitmap buttons: captions from the fixed caption table, never switched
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

// The codec of a value control: the number value_codec.h gives it (0 to 26).
enum class Codec : std::uint8_t {};
constexpr Codec codecOf(int number) {
    return static_cast<Codec>(number);
}
constexpr int codecNumber(Codec c) {
    return static_cast<int>(c);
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

    // The codec of a value control; nothing for a control that shows no value through one.
    std::optional<Codec> codec() const { return codec_; }
    void setCodec(std::optional<Codec> codec) { codec_ = codec; }

    // The caption in the language not shown; the control shows it as its tool tip, so the
    // pages can be read in either language.
    const QString& otherCaption() const { return otherCaption_; }
    void setOtherCaption(const QString& text);

    // The text the control shows (label text, button caption, section title); empty for
    // controls without one.
    virtual QString caption() const { return {}; }
    virtual void setCaption(const QString& /*text*/) {}

    // The Control of a widget, or nullptr for widgets that are not controls.
    static Control* of(QObject* object) { return dynamic_cast<Control*>(object); }

  protected:
    // Shows the other-language caption: as the widget's tool tip unless a class has a better
    // place for it.
    virtual void showOtherCaption(const QString& text) { self_->setToolTip(text); }

  private:
    QWidget* self_;
    ControlClass kind_;
    ToolkitClass toolkit_;
    int tag_ = 0;
    std::optional<Codec> codec_;
    QString otherCaption_;
};

}  // namespace cantovox
