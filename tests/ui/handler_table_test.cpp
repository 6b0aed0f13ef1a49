// Every control the user can click, choose in, move or type into reaches a handler: the fixed
// controls one by one (each gesture must change what its handler changes), and every
// catalogue control of a family that shares a handler (each must store a value or take the
// value entry's focus). A control left unconnected, or connected to the wrong handler, shows
// here as a gesture that changes nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDebug>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app_fixture.h"
#include "model/catalogue.h"
#include "ui/control_factory.h"
#include "ui/edit_history.h"
#include "ui/eq_file_actions.h"
#include "ui/handler_table.h"
#include "ui/spectrum_view.h"
#include "ui/system_page.h"
#include "ui/value_entry.h"
#include "ui/widgets/band_type_label.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/spin_buttons.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_list_editor.h"

namespace cantovox::test {
namespace {

// Each named row of the handler table must find a control of that name carrying that row's signal;
// the function returns the rows that find none.
TEST(HandlerTableTest, EveryNamedRowMeetsAControlWithItsSignal) {
    UiFixture f;
    EXPECT_EQ(UnmatchedHandlerRows(f.ui()), QStringList{});
}

// --- fixed controls -----------------------------------------------------------------------

enum class Gesture { Click, DoubleClick, Enter, ChooseSecond, FirstRow };

// One fixed control, the gesture that fires it, and how to read what its handler changes.
struct FixedCase {
    // Object name, as registered in `ui().byName`.
    const char* control;
    Gesture gesture;
    // What the handler changes, as text; the gesture must change it.
    std::function<QString(AppFixture&)> probe;
    // Brings the window where the gesture has an effect (may be empty).
    std::function<void(AppFixture&)> before = {};
};

// Renders anything QDebug can print as text, so probes of different types (bool, int, lists,
// enums) compare as strings. The formatting is the same before and after, so only a real change
// shows.
template <class T>
QString text(const T& value) {
    QString out;
    QDebug(&out) << value;
    return out;
}

// Raw parameter at a full address (group and slot), as the program holds it.
QString pageImage(AppFixture& f, int address) {
    return text(f.model.PageImage.at(address));
}
// One character per button, '1' when on, in the order given.
QString onStates(AppFixture& f, std::initializer_list<const char*> names) {
    QString out;
    for (const char* n : names)
        out += f.w<BitmapButton>(n)->isOn() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
QString linkState(AppFixture& f) {
    return text(f.ctx().LinkState);
}
// What the box received and what the user was told or asked.
QString boxAndUser(AppFixture& f) {
    // The frame count, the shown messages and the asked questions are joined into one string. A
    // new frame, message or question each changes it.
    return text(f.wire.frames.size()) + text(f.shownMessages) + text(f.askedQuestions);
}
void showTab(AppFixture& f, int tab) {
    f.controller->FormMusTabBtnClick(tab);
}
// Sets the text directly, with no key events; the handler reads it when the gesture fires.
void typeInto(AppFixture& f, const char* field, const char* typed) {
    f.w<QLineEdit>(field)->setText(QString::fromLatin1(typed));
}

// ASSERT inside this void helper returns only from `fire`, so the caller's loop goes on and the
// probe then reports no change.
void fire(AppFixture& f, const char* name, Gesture g) {
    QWidget* w = f.ui().byName.value(QLatin1String(name), nullptr);
    ASSERT_NE(w, nullptr) << name;
    switch (g) {
        case Gesture::Click:
            // Buttons are clicked through `click()`, which emits `clicked`. Other widgets get a
            // real left mouse click.
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->click();
            else
                QTest::mouseClick(w, Qt::LeftButton);
            break;
        case Gesture::DoubleClick:
            QTest::mouseDClick(w, Qt::LeftButton);
            break;
        case Gesture::Enter:
            QTest::keyClick(w, Qt::Key_Return);
            break;
        case Gesture::ChooseSecond:
            // For a ListBox, the index is set and `activated` is emitted by hand, as a user's
            // choice would emit it.
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                tabs->setCurrentIndex(1);
            } else if (auto* box = qobject_cast<ListBox*>(w)) {
                box->setCurrentIndex(1);
                emit box->activated(1);
            }
            break;
        case Gesture::FirstRow:
            // The first row's click is emitted directly rather than aimed at a pixel.
            if (auto* list = qobject_cast<ValueListEditor*>(w))
                emit list->cellClicked(0, 0);
            break;
    }
}

TEST(HandlerTableTest, EveryFixedControlChangesWhatItsHandlerChanges) {
    AppFixture f;
    ASSERT_TRUE(f.connect());
    // Presets are saved and loaded in an empty temporary folder, so the save, load and list
    // buttons act on files this test owns.
    QTemporaryDir presets;
    ASSERT_TRUE(presets.isValid());
    f.controller->systemPage().presets().setFolder(presets.path());
    // Captured by the EQ reset case to restore the window from the minimise done by the case
    // before it.
    QWidget* window = f.window.get();

    // In order: each case starts where the ones before left the window.
    const FixedCase cases[] = {
        {"RzBmpButton1", Gesture::Click, [](AppFixture& f) { return text(f.window->maximised()); }},
        {"RzBmpButton2", Gesture::Click,
         [](AppFixture& f) { return text(f.window->isMinimized()); }},
        {"EQResetBtn", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x0016); },
         [window](AppFixture& f) {
             // Undoes the minimise, shows the music page, and moves a gain bar off its value so
             // the reset has something to put back.
             window->showNormal();
             showTab(f, 0);
             f.w<TrackBar>("MusEQGainBar3")->setPosition(30);
         }},
        {"MusEQAllpassBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.ui().state.EqPassState[0]); }},
        {"EchoBToolButton", Gesture::Click,
         [](AppFixture& f) { return text(f.ui().state.lastEffectTab); },
         [](AppFixture& f) { showTab(f, 4); }},
        {"RvbToolButton", Gesture::Click,
         [](AppFixture& f) { return text(f.ui().state.lastEffectTab); }},
        {"EchoAToolButton", Gesture::Click,
         [](AppFixture& f) { return text(f.ui().state.lastEffectTab); }},
        {"HintMicABtn", Gesture::Click,
         [](AppFixture& f) { return text(f.model.Selection.HintChannel); },
         [](AppFixture& f) { showTab(f, 9); }},
        {"HintMicBBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.model.Selection.HintChannel); }},
        {"HintMusBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.model.Selection.HintChannel); }},
        {"RightBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.model.Selection.MicLinkState); },
         [](AppFixture& f) { showTab(f, 2); }},
        {"SameBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.model.Selection.MicLinkState); }},
        {"LeftBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.model.Selection.MicLinkState); }},
        // The pairs: each button from the state its partner sets; the scene while manual.
        {"AutoModeBtn", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x0055); },
         [](AppFixture& f) {
             // Each button of a pair is fired from the state its partner sets, so its own click is
             // a change. Manual mode is chosen first so that Auto then changes 0x0055.
             showTab(f, 5);
             fire(f, "ManulModeBtn", Gesture::Click);
         }},
        {"ManulModeBtn", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x0055); }},
        {"SingModeBtn", Gesture::Click, [](AppFixture& f) { return text(f.model.Selection.Scene); },
         [](AppFixture& f) { fire(f, "DiscoModeBtn", Gesture::Click); }},
        {"DiscoModeBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.model.Selection.Scene); }},

        {"SysPanelBtn2", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x1E04); },
         [](AppFixture& f) { fire(f, "SysPanelBtn1", Gesture::Click); }},
        {"SysPanelBtn1", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x1E04); }},
        {"SysVolRunBtn2", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x1206); },
         [](AppFixture& f) { fire(f, "SysVolRunBtn1", Gesture::Click); }},
        {"SysVolRunBtn1", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x1206); }},
        {"SysRemoteBtn2", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x0911); },
         [](AppFixture& f) { fire(f, "SysRemoteBtn1", Gesture::Click); }},
        {"SysRemoteBtn1", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x0911); }},
        {"SysManagerBtn", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x1E08); }},
        // The user/administrator pair locks itself after a choice.
        {"SysUserBtn", Gesture::Click, [](AppFixture& f) { return pageImage(f, 0x1E08); },
         [](AppFixture& f) { f.ui().w.SysUserMangerGrop->setEnabled(true); }},
        {"PinPPBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.controller->spectrum().display().state().SpectrumOn); }},
        {"PinDCFBtn", Gesture::Click, [](AppFixture& f) { return onStates(f, {"PinDCFBtn"}); }},
        // The EQ tools. (The curve export opens a menu, which a click here would wait on.)
        {"UndoBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.controller->history().stack().index()); },
         [](AppFixture& f) {
             // Commits a reset so the undo stack has an entry and Undo moves its index.
             f.ui().w.EQResetBtn->click();
             f.controller->history().commit();
         }},
        {"RedoBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.controller->history().stack().index()); },
         [](AppFixture& f) {
             // A reset then undone leaves one entry to redo.
             f.ui().w.EQResetBtn->click();
             f.controller->history().undo();
         }},
        {"ImportFilterBtn", Gesture::Click,
         [](AppFixture& f) { return text(f.shownMessages.size()); },
         [](AppFixture& f) {
             // The chooser returns a path that does not exist. The import then reports an
             // unreadable file instead of opening a dialog, and the probe counts that message.
             f.controller->eqFiles().setFileChooser([](EqFileActions::FileKind, const QString&) {
                 return QStringLiteral("/nonexistent/filters.txt");
             });
         }},
        {"RzToolButton11", Gesture::Click, [](AppFixture& f) { return text(f.ui().UiLanguage); }},
        {"AdvPageControl1", Gesture::ChooseSecond,
         [](AppFixture& f) { return text(f.controller->keyPreview()); }},
        {"SysModeBox", Gesture::ChooseSecond,
         [](AppFixture& f) { return f.w<QLineEdit>("PresetModeEdit")->text(); }},
        {"SysLoadModeBtn", Gesture::Click, boxAndUser},
        {"SysSaveModeBtn", Gesture::Click, boxAndUser},
        {"SysFactoryBtn", Gesture::Click, boxAndUser},
        {"SysFactoryBtn2", Gesture::Click, boxAndUser},
        {"SysFactoryBtn3", Gesture::Click, boxAndUser},
        {"SysFactoryBtn4", Gesture::Click, boxAndUser},
        {"SysFactoryBtn5", Gesture::Click, boxAndUser},
        {"SysFactoryBtn6", Gesture::Click, boxAndUser},
        {"RzBmpButton120", Gesture::Click,
         [](AppFixture& f) { return text(f.w<ValueListEditor>("ValueListEditor1")->rowCount()); },
         [](AppFixture& f) { typeInto(f, "FileEdit", "room"); }},
        {"ValueListEditor1", Gesture::FirstRow,
         [](AppFixture& f) { return f.w<QLineEdit>("FileEdit")->text(); },
         [](AppFixture& f) { typeInto(f, "FileEdit", ""); }},
        {"RzBmpButton119", Gesture::Click, boxAndUser},
        {"RzBmpButton22", Gesture::Click,
         [](AppFixture& f) { return text(f.w<QLineEdit>("NewPassLabel1")->isEnabled()); },
         [](AppFixture& f) {
             // Stored and typed passwords agree, so the check passes and enables the new-password
             // field.
             f.ctx().PanelPasswordText = "1234";
             typeInto(f, "PassPanelLabel1", "1234");
         }},
        {"RzBmpButton23", Gesture::Click,
         [](AppFixture& f) { return text(f.w<QLineEdit>("NewPassLabel1")->isEnabled()); },
         [](AppFixture& f) { typeInto(f, "NewPassLabel1", "5678"); }},
        {"LinkLabel", Gesture::DoubleClick,
         [](AppFixture& f) { return text(f.w<QLineEdit>("SysLogoEdit")->isHidden()); }},
        {"SysLogoEdit", Gesture::Enter,
         [](AppFixture& f) { return text(f.ui().byName.value("FormHintTabBtn")->isHidden()); },
         [](AppFixture& f) { typeInto(f, "SysLogoEdit", kHintCodeAll); }},
        {"RzBmpButton4", Gesture::Click,
         [](AppFixture& f) { return f.w<QLineEdit>("PanelPassWordEdit")->text(); },
         [](AppFixture& f) { typeInto(f, "PanelPassWordEdit", "12"); }},
        {"PanelPassWordEdit", Gesture::Enter,
         [](AppFixture& f) { return f.w<QLineEdit>("PanelPassWordEdit")->text(); },
         [](AppFixture& f) { typeInto(f, "PanelPassWordEdit", "12"); }},
        {"UnLinkBtn", Gesture::Click, linkState},
        {"LinkBtn", Gesture::Click,
         [](AppFixture& f) { return f.w<QAbstractButton>("LinkBtn")->text(); }},
        {"RzBmpButton3", Gesture::Click, [](AppFixture& f) { return text(f.window->isVisible()); }},
    };
    // Cases run in order on one window, so each `before` starts from the state the previous case
    // left. SCOPED_TRACE names the control in any failure.
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.control);
        if (c.before)
            c.before(f);
        const QString before = c.probe(f);
        fire(f, c.control, c.gesture);
        EXPECT_NE(c.probe(f), before);
    }
}

TEST(HandlerTableTest, EveryPageTabShowsItsPage) {
    AppFixture f;
    auto* pages = f.w<QStackedWidget>("FormPageItem");
    for (const PageInfo& p : pageInfos()) {
        SCOPED_TRACE(p.tabButton.data());
        QWidget* tab = f.ui().byName.value(qstr(p.tabButton), nullptr);
        ASSERT_NE(tab, nullptr);
        // From a page of another tab.
        f.controller->FormMusTabBtnClick(p.pageIndex == 0 ? 1 : 0);
        const int shown = pages->currentIndex();
        qobject_cast<QAbstractButton*>(tab)->click();
        EXPECT_NE(pages->currentIndex(), shown);
    }
}

// --- catalogue families -------------------------------------------------------------------

// The controls of every catalogue entry that the user works with, by name.
std::vector<std::string> catalogueControls(std::initializer_list<ControlClass> kinds) {
    // Each entry has six control slots: its control, its pane and four band controls. A slot's
    // name is kept when its class is among `kinds`.
    std::vector<std::string> out;
    for (const CatalogueEntry& e : allEntries()) {
        for (const CatalogueControl* c :
             {&e.control, &e.pane, &e.band[0], &e.band[1], &e.band[2], &e.band[3]}) {
            if (std::find(kinds.begin(), kinds.end(), c->kind) != kinds.end())
                out.push_back(c->name);
        }
    }
    return out;
}

// A user's change of a value control, by class: one step up (`up`) or down, another item, a
// click.
void change(QWidget* w, bool up) {
    if (auto* bar = qobject_cast<TrackBar*>(w)) {
        bar->setPosition(bar->position() + (up ? 1 : -1));
    } else if (auto* box = qobject_cast<ListBox*>(w)) {
        // Wraps around both ways: with 4 items, down from index 0 gives (0 + 3) % 4 = 3, and up
        // from 3 gives 0.
        const int index = (box->currentIndex() + (up ? 1 : box->count() - 1)) % box->count();
        box->setCurrentIndex(index);
        emit box->activated(index);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->click();
    } else if (auto* label = qobject_cast<BandTypeLabel*>(w)) {
        emit label->clicked();
    } else if (auto* spin = qobject_cast<SpinButtons*>(w)) {
        if (up)
            emit spin->upClicked();
        else
            emit spin->downClicked();
    }
}

TEST(HandlerTableTest, EveryValueControlOfTheCatalogueStoresWhatTheUserChanges) {
    AppFixture f;
    f.controller->FormShow();
    const auto names =
        catalogueControls({ControlClass::TrackBar, ControlClass::ListBox, ControlClass::PhaseButton,
                           ControlClass::MuteButton, ControlClass::BandTypeLabel,
                           ControlClass::DynamicTypeButton, ControlClass::SpinButtons});
    ASSERT_FALSE(names.empty());
    // The maximum volumes halfway, so that a working volume has room to move.
    for (int slot = 3; slot <= 5; ++slot) {
        const auto limit = entryAt(grp::SystemVolumes, slot);
        ASSERT_TRUE(limit.has_value());
        f.ui().find<TrackBar>(QString::fromStdString(limit->control.name))->setPosition(40);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        QWidget* w = f.ui().byName.value(QString::fromStdString(name), nullptr);
        ASSERT_NE(w, nullptr);
        // SysModeBox is a catalogue control but is tested among the fixed controls.
        if (auto* box = qobject_cast<ListBox*>(w); box != nullptr && box == f.ui().w.SysModeBox)
            continue;  // chooses a memory mode: a fixed control above
        // Clicking the type a band already has changes nothing, so it proves nothing.
        if (auto* label = qobject_cast<BandTypeLabel*>(w); label != nullptr && label->active())
            continue;  // the band has this type already
        // Up, or down where the value stands at the top of its range.
        const ParamTable before = f.model.PageImage;
        change(w, true);
        // A value already at the top of its range cannot go up, so the control is tried downward
        // instead.
        if (f.model.PageImage == before)
            change(w, false);
        EXPECT_FALSE(f.model.PageImage == before);
    }
}

TEST(HandlerTableTest, EveryEditBoxAndBandNumberTakesTheValueEntrysFocus) {
    AppFixture f;
    f.controller->FormShow();
    for (const std::string& name : catalogueControls({ControlClass::EditBox})) {
        SCOPED_TRACE(name);
        auto* box = f.ui().find<EditBox>(QString::fromStdString(name));
        ASSERT_NE(box, nullptr);
        // Cleared first so the check proves that this box's click set the focus.
        f.ui().state.CurrentEdit = nullptr;
        emit box->clicked();
        EXPECT_EQ(f.ui().state.CurrentEdit, box);
    }
    // Every band of every page pattern: its number label must select that band's frequency box.
    for (const BandPattern& p : bandPatterns()) {
        for (int b = 0; b < p.bands; ++b) {
            const auto band = bandControls(p.pageGroup, b);
            ASSERT_TRUE(band.has_value());
            SCOPED_TRACE(band->pointLabel);
            auto* label = f.ui().find<CaptionLabel>(QString::fromStdString(band->pointLabel));
            auto* freq = f.ui().find<EditBox>(QString::fromStdString(band->freqEdit));
            ASSERT_NE(label, nullptr);
            f.ui().state.CurrentEdit = nullptr;
            emit label->clicked();
            EXPECT_EQ(f.ui().state.CurrentEdit, freq);
        }
    }
}

}  // namespace
}  // namespace cantovox::test
