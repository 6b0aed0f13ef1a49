#pragma once
// Creates the window's controls: the widget class for a catalogue control, with its codec,
// other-language caption, items and range, registered by objectName in
// UiContext::byName (ConnectHandlers connects them to their handlers).

#include <QString>
#include <string_view>

#include "model/catalogue.h"
#include "ui/ui_context.h"

namespace cantovox {

class BitmapButton;
class CaptionLabel;
class SectionBox;
class TabButton;

class ControlFactory {
  public:
    explicit ControlFactory(UiContext& ui) : ui_(ui) {}

    // The control of catalogue entry `e` for plane control `c` (control, pane or a band
    // entry), with `parent`. nullptr for an empty control.
    QWidget* make(const CatalogueEntry& e, const CatalogueControl& c, QWidget* parent);

    // A plain label (switched) or a title label (not switched).
    CaptionLabel* label(const QString& name, const QString& zh, const QString& en, QWidget* parent,
                        bool switched = true);
    SectionBox* section(const QString& name, const QString& zh, const QString& en, QWidget* parent);
    TabButton* tab(const QString& name, const QString& zh, const QString& en, int tag,
                   QWidget* parent);
    // A bitmap button without an address, with its caption from the fixed caption table.
    BitmapButton* button(const QString& name, QWidget* parent);
    // A bitmap button without an address whose caption is not in the fixed caption table (the
    // title strip's glyphs, the quick-recall numbers, the captions a page selection rewrites).
    BitmapButton* button(const QString& name, const QString& caption, QWidget* parent);
    // A control of the fixed-address table (choice buttons, images), with its design tag.
    QWidget* fixed(std::string_view name, QWidget* parent);

    // Registers any widget under its objectName.
    template <class W>
    W* reg(W* w) {
        ui_.byName.insert(w->objectName(), w);
        return w;
    }

  private:
    UiContext& ui_;
};

QString qstr(std::string_view s);

}  // namespace cantovox
