// The language switch on the real window: the language button exchanges caption and hint on
// every switched control and sets the fixed captions; a second click restores everything.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <tuple>

#include "app_fixture.h"
#include "ui/language.h"
#include "ui/status_dialog.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/control.h"
#include "ui/widgets/tab_button.h"

namespace cantovox::test {
namespace {

// Caption and other-language caption of every control of the window, and every visible text of the
// page controls and the status dialog, by name.
using Texts = std::map<QString, std::pair<QString, QString>>;

// Builds one map of all texts, keyed by object name; pairs with no second text get an empty
// string. Unnamed controls are keyed "#0", "#1" and so on in the order findChildren returns them,
// so two snapshots only line up if that order is the same each time.
Texts snapshot(AppFixture& f) {
    Texts t;
    int unnamed = 0;
    for (QWidget* w : f.window->findChildren<QWidget*>()) {
        if (Control* c = Control::of(w)) {
            const QString key =
                w->objectName().isEmpty() ? QStringLiteral("#%1").arg(unnamed++) : w->objectName();
            t[key] = {c->caption(), c->otherCaption()};
        }
        // A tab widget's page titles go in under its object name plus the tab index, such as name
        // + "2" for the third tab, with an empty second text.
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                t[tabs->objectName() + QString::number(i)] = {tabs->tabText(i), {}};
        }
    }
    // The status dialog is read by hand through the controller, so its title, its warning label
    // and its link text are part of the comparison.
    StatusDialog& d = f.controller->statusDialog();
    t["Form2"] = {d.windowTitle(), d.findChild<QLabel*>("WarnLabel")->text()};
    t["Form2.LinkLabel"] = {d.linkText(), {}};
    return t;
}

// Sends a real left click to the language button, so the switch runs through Qt's event delivery,
// as a user's click would.
void clickLanguage(AppFixture& f) {
    QTest::mouseClick(f.w<TabButton>("RzToolButton11"), Qt::LeftButton);
}

TEST(LanguageTest, ClickingTheLanguageButtonTwiceRestoresEveryCaption) {
    AppFixture f;
    const Texts before = snapshot(f);
    clickLanguage(f);
    const Texts english = snapshot(f);
    // UiLanguage starts at 1 (Chinese) and one click sets it to 0 (English); the other tests use
    // the same numbering.
    EXPECT_EQ(f.ui().UiLanguage, 0);
    EXPECT_NE(english, before);
    clickLanguage(f);
    EXPECT_EQ(f.ui().UiLanguage, 1);
    const Texts after = snapshot(f);
    // The sizes are asserted before the per-name loop; a name missing from the second snapshot
    // makes at() throw, which fails the test.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, texts] : before) {
        EXPECT_EQ(after.at(name), texts) << name.toStdString();
    }
}

// Every control with a caption in the other language shows it as its tool tip (pages show
// theirs on their tabs); controls without one show none.
void expectOtherCaptionTooltips(AppFixture& f) {
    for (QWidget* w : f.window->findChildren<QWidget*>()) {
        Control* c = Control::of(w);
        // Tab sheets are skipped because a page shows its other caption on its tab instead of as a
        // tool tip.
        if (c == nullptr || c->toolkitClass() == ToolkitClass::TabSheet)
            continue;
        EXPECT_EQ(w->toolTip(), c->otherCaption()) << w->objectName().toStdString();
    }
}

TEST(LanguageTest, EverySwitchedControlShowsItsOtherTextAndTheOtherLanguageAsTooltip) {
    AppFixture f;
    // Records each switched control with its caption pair before the click, so the swap can be
    // checked against the old texts.
    std::vector<std::tuple<Control*, QString, QString>> switched;
    for (QWidget* w : f.window->findChildren<QWidget*>()) {
        Control* c = Control::of(w);
        if (c != nullptr && isLanguageSwitched(c->toolkitClass()))
            switched.emplace_back(c, c->caption(), c->otherCaption());
    }
    // Makes sure the walk found a large set of controls, so the loop below cannot pass with
    // nothing checked.
    ASSERT_GT(switched.size(), 100u);
    expectOtherCaptionTooltips(f);
    clickLanguage(f);
    for (const auto& [c, caption, other] : switched) {
        const std::string name = c->widget()->objectName().toStdString();
        // The link label's text comes from the link state, not from a caption pair.
        if (name == "LinkLabel")
            continue;  // the link status, checked below
        EXPECT_EQ(c->caption(), other) << name;
        EXPECT_EQ(c->otherCaption(), caption) << name;
    }
    expectOtherCaptionTooltips(f);
}

TEST(LanguageTest, TooltipsReadInTheOtherLanguage) {
    AppFixture f;
    struct Case {
        const char* control;
        const char* chineseTip;  // shown while the window is Chinese
        const char* englishTip;  // shown while it is English
    };
    const Case cases[] = {
        {"FormMusTabBtn", "Music", "音乐"}, {"EQResetBtn", "EQ Reset", "EQ重置"},
        {"AutoModeBtn", "Auto", "自动"},    {"MusEQGroup", "EQ", "均衡"},
        {"LinkBtn", "Link", "联机"},        {"MainLmuteBtn", "L Mute", "左静音"},
    };
    // Switches to the main tab first, so the checks below include controls such as MainLmuteBtn.
    f.controller->FormMusTabBtnClick(tab::Main.value);
    // The first pass checks the Chinese window as it opens; before the second pass a single click
    // turns it English.
    for (int language : {1, 0}) {
        if (language == 0)
            clickLanguage(f);
        for (const Case& c : cases) {
            QWidget* w = f.window->findChild<QWidget*>(QLatin1String(c.control));
            ASSERT_NE(w, nullptr) << c.control;
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(language == 1 ? c.chineseTip : c.englishTip))
                << c.control;
        }
    }
}

TEST(LanguageTest, TheFixedTableTheStatusDialogAndTheLinkLabelFollowTheLanguage) {
    AppFixture f;
    // Sets the link to offline before the switch, so the link label and the dialog's link text
    // both have a status to show in English.
    f.controller->linkStatusChanged(link_status::Offline);
    clickLanguage(f);
    EXPECT_EQ(f.w<TabButton>("RzToolButton11")->caption(), QString::fromUtf8("中文"));
    EXPECT_EQ(f.w<TabButton>("FormMusTabBtn")->caption(), "Music");
    EXPECT_EQ(f.w<TabButton>("FormMusTabBtn")->otherCaption(), QString::fromUtf8("音乐"));
    // A row whose control is not found in the window is skipped rather than failed.
    for (const FixedCaption& row : fixedCaptions()) {
        auto* c = Control::of(f.window->findChild<QWidget*>(QLatin1String(row.control)));
        if (c == nullptr)
            continue;  // a control of a later page
        EXPECT_EQ(c->caption(), QString::fromUtf8(row.english)) << row.control;
    }
    StatusDialog& d = f.controller->statusDialog();
    EXPECT_EQ(d.windowTitle(), "Device Staus");
    EXPECT_EQ(d.findChild<QLabel*>("WarnLabel")->text(), "Please Wait for a moment!");
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), "Off Line");
    EXPECT_EQ(d.linkText(), "Off Line");
    // Messages are chosen when they are shown.
    f.messages->ShowLocalizedMessage(QString::fromUtf8("中"), "en");
    clickLanguage(f);
    f.messages->ShowLocalizedMessage(QString::fromUtf8("中"), "en");
    EXPECT_EQ(f.shownMessages,
              (std::vector<QString>{"Cantovox : en", QString::fromUtf8("Cantovox : 中")}));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("设备状态"));
    EXPECT_EQ(d.linkText(), QString::fromUtf8("设备未连接"));
}

// Switching to the language already shown must return false and rewrite nothing. SameBtn gets the
// caption "x" beforehand, so any rewrite of its caption would show up.
TEST(LanguageTest, SwitchingToTheShownLanguageChangesNothing) {
    AppFixture f;
    auto* same = f.w<BitmapButton>("SameBtn");
    same->setCaption("x");
    const Texts before = snapshot(f);
    EXPECT_FALSE(SwitchLanguage(f.ui(), f.window.get(), 1, &f.controller->statusDialog()));
    EXPECT_EQ(same->caption(), "x");
    EXPECT_EQ(snapshot(f), before);
}

// The link button's caption follows both the link state and the language. Offline English reads
// "Link", connected English reads "Unlink", and switching back gives the Chinese connected texts.
TEST(LanguageTest, TheLinkButtonReadsTheLinkStateInTheNewLanguage) {
    AppFixture f;
    auto* link = f.w<BitmapButton>("LinkBtn");
    clickLanguage(f);
    EXPECT_EQ(link->caption(), "Link");
    ASSERT_TRUE(f.connect());
    EXPECT_EQ(link->caption(), "Unlink");
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), "Online");
    clickLanguage(f);
    EXPECT_EQ(link->caption(), QString::fromUtf8("断开"));
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), QString::fromUtf8("设备已连接"));
}

}  // namespace
}  // namespace cantovox::test
