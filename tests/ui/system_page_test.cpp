// The system panel's preset files, memory modes, passwords and access codes, driven through
// the real widgets (found by name) against the virtual box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

#include "app_fixture.h"
#include "presets/preset_file.h"
#include "ui/lock_panel.h"
#include "ui/system_page.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/track_bar.h"
#include "ui/widgets/value_list_editor.h"

namespace cantovox::test {
namespace {

// The same number serves as the group 0 slot in ParamStore and as the address that valueFramesTo
// filters frames by.
constexpr int kGain3 = 0x0016;  // music EQ band 3 gain: the edit the tests make

// Adds a temporary preset folder and a scripted question sink to AppFixture. Each question is
// recorded as "caption: text". Each answer is taken from the front of answers, and once the queue
// is empty every question is answered yes.
struct SystemPageFixture : AppFixture {
    SystemPageFixture() {
        EXPECT_TRUE(dir.isValid());
        messages->setQuestionSink([this](const QString& caption, const QString& text) {
            questions.push_back(caption + QStringLiteral(": ") + text);
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        });
        // The preset list is pointed at the temporary folder, so every test starts with no preset
        // files.
        controller->systemPage().presets().setFolder(dir.path());
    }

    void click(const char* name) { QTest::mouseClick(w<QAbstractButton>(name), Qt::LeftButton); }
    void english() { controller->RzToolButton11Click(); }
    QLineEdit* edit(const char* name) { return w<QLineEdit>(name); }
    ValueListEditor* list() { return w<ValueListEditor>("ValueListEditor1"); }
    QString presetPath(const QString& name) const { return PresetFilePath(dir.path(), name); }
    QByteArray fileBytes(const QString& name) const {
        QFile f(presetPath(name));
        // An empty array stands both for a missing file and for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void touch(const QString& fileName) {
        // Opening the file WriteOnly creates it empty. That is enough for the listing, but it is
        // not real preset data.
        QFile f(dir.filePath(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A user's edit through a track bar: its frame goes out at once or queues.
    void editGain(int value) { w<TrackBar>("MusEQGainBar3")->setPosition(value); }
    // Frame indices of writes to a system address (0x1E..), from `from` on.
    std::vector<std::size_t> framesTo(int address, std::size_t from = 0) const {
        // Byte 3 is taken as the frame kind and bytes 4 and 5 as a big-endian address, for frames
        // of any length above 5. For example, bytes 0x1E and 0x01 give 0x1E01.
        std::vector<std::size_t> out;
        for (std::size_t i = from; i < wire.frames.size(); ++i) {
            const Bytes& f = wire.frames[i];
            if (f.size() > 5 && f[3] == wire::KindWrite && (f[4] << 8 | f[5]) == address)
                out.push_back(i);
        }
        return out;
    }
    std::vector<std::size_t> valueFramesTo(int address, std::size_t from = 0) const {
        // Same test as framesTo, but only frames of exactly kValueFrameSize bytes count, so longer
        // frames such as a mode save carrying its name are left out.
        std::vector<std::size_t> out;
        for (std::size_t i = from; i < wire.frames.size(); ++i) {
            const Bytes& f = wire.frames[i];
            if (f.size() == wire::kValueFrameSize && f[3] == wire::KindWrite &&
                (f[4] << 8 | f[5]) == address)
                out.push_back(i);
        }
        return out;
    }
    QString boxModeItem(int mode) {
        // The mode is zero-based and the item number is one-based: index 2 named "Disco" gives
        // "3-Disco".
        return modeItemText(mode + 1, virtualBox.memory().modeName(mode));
    }

    QTemporaryDir dir;
    std::vector<QString> questions;
    std::deque<bool> answers;
};

// --- the preset list --------------------------------------------------------------------

TEST(PresetListTest, SaveListsTheFileAndLoadUploadsItBackAfterTheQuestion) {
    SystemPageFixture f;
    ASSERT_TRUE(f.connect());
    const std::int32_t saved = f.model.ParamStore.at(0, kGain3);
    f.edit("FileEdit")->setText(QStringLiteral("Room A"));
    // RzBmpButton120 saves under FileEdit's name. A name not yet on disk asks nothing.
    f.click("RzBmpButton120");
    EXPECT_TRUE(f.questions.empty());
    EXPECT_TRUE(QFile::exists(f.presetPath(QStringLiteral("Room A"))));
    ASSERT_EQ(f.list()->rowCount(), 1);
    EXPECT_EQ(f.list()->keyAt(0), "0");
    EXPECT_EQ(f.list()->valueAt(0), "Room A");
    // After a save the saved file is the current row.
    f.touch(QStringLiteral("Aa.Nddt"));
    f.edit("FileEdit")->setText(QStringLiteral("Room A"));
    f.answers = {true};
    f.click("RzBmpButton120");
    EXPECT_EQ(f.list()->currentRow(), 1);
    EXPECT_EQ(f.edit("FileEdit")->text(), "Room A");
    EXPECT_EQ(f.list()->horizontalHeaderItem(0)->text(), "NO.");
    EXPECT_EQ(f.list()->horizontalHeaderItem(1)->text(), "File Name");

    // The box moves on; loading the file puts the saved value back into it.
    f.editGain(saved > 100 ? saved - 30 : saved + 30);
    f.settle();
    ASSERT_NE(f.virtualBox.memory().value(0, kGain3), saved);
    f.edit("FileEdit")->clear();
    // Clicking the name cell of row 1 copies the name into the cleared FileEdit, where the load
    // button reads it.
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {},
                      f.list()->visualItemRect(f.list()->item(1, 1)).center());
    EXPECT_EQ(f.edit("FileEdit")->text(), "Room A");
    f.answers = {false};
    // RzBmpButton119 loads the file named in FileEdit. A no answer leaves the box as it is.
    f.click("RzBmpButton119");  // No: nothing happens
    f.settle();
    EXPECT_NE(f.virtualBox.memory().value(0, kGain3), saved);
    f.click("RzBmpButton119");
    EXPECT_EQ(f.questions.back(), QString::fromUtf8("Confirm: 加载模式：Room A ?"));
    // Right after the yes the link is offline while the upload runs. Advancing link time lets it
    // finish and come back online.
    EXPECT_FALSE(f.online());  // uploading
    f.advance(10000);
    EXPECT_TRUE(f.online());
    EXPECT_EQ(f.virtualBox.memory().value(0, kGain3), saved);
    // The upload also refreshes the widgets from the loaded values.
    EXPECT_EQ(f.w<TrackBar>("MusEQGainBar3")->position(), saved);
    EXPECT_TRUE(f.shownMessages.empty());
}

TEST(PresetListTest, AnEqualNameAsksFirstAndCancelKeepsTheFileButCaseMakesANewFile) {
    SystemPageFixture f;
    f.english();
    f.edit("FileEdit")->setText(QStringLiteral("Bar"));
    f.click("RzBmpButton120");
    const QByteArray before = f.fileBytes(QStringLiteral("Bar"));
    // The stored gain is changed so that an overwrite would produce different bytes. An unchanged
    // file therefore proves the cancel kept it.
    f.model.ParamStore.set(0, kGain3, f.model.ParamStore.at(0, kGain3) + 1);

    f.edit("FileEdit")->setText(QStringLiteral("Bar"));
    f.answers = {false};
    f.click("RzBmpButton120");
    EXPECT_EQ(f.questions,
              (std::vector<QString>{"*Confirm*: File already exists, overwrite it right?"}));
    EXPECT_EQ(f.fileBytes(QStringLiteral("Bar")), before);

    f.edit("FileEdit")->setText(QStringLiteral("Bar"));
    // The answers queue is empty now, so this second question is answered yes and the file is
    // rewritten.
    f.click("RzBmpButton120");  // OK
    EXPECT_EQ(f.questions.size(), 2u);
    EXPECT_NE(f.fileBytes(QStringLiteral("Bar")), before);

    // Case counts: no question, and a file of its own.
    f.edit("FileEdit")->setText(QStringLiteral("BAR"));
    f.click("RzBmpButton120");
    // A name that differs only in case asks nothing and is kept next to "Bar".
    EXPECT_EQ(f.questions.size(), 2u);
    QStringList names = f.controller->systemPage().presets().list().names();
    names.sort();
    EXPECT_EQ(names, (QStringList{"BAR", "Bar"}));
}

TEST(PresetListTest, AFiveCharacterExtensionIsListedWholeAndCannotBeLoaded) {
    SystemPageFixture f;
    f.english();
    f.touch(QStringLiteral("club.Nddtx"));
    f.touch(QStringLiteral("notes.txt"));
    // The rescan leaves out the .txt file and lists "club.Nddtx" with its extension. It also puts
    // that name into FileEdit, so the load asks, is answered yes, and then reports that the file
    // is not found.
    f.controller->systemPage().presets().ListPresetFiles();
    ASSERT_EQ(f.list()->rowCount(), 1);
    EXPECT_EQ(f.list()->valueAt(0), "club.Nddtx");
    EXPECT_EQ(f.edit("FileEdit")->text(), "club.Nddtx");
    f.click("RzBmpButton119");
    EXPECT_EQ(f.questions.back(), QString::fromUtf8("Confirm: Load File Data：club.Nddtx ?"));
    EXPECT_EQ(f.shownMessages, (std::vector<QString>{"Cantovox : File not find!"}));
}

TEST(PresetListTest, MoreThan201PresetsAreAllListedAndStillAskBeforeOverwriting) {
    SystemPageFixture f;
    for (int i = 0; i < 250; ++i)
        f.touch(QStringLiteral("p%1.Nddt").arg(i, 3, 10, QLatin1Char('0')));
    f.controller->systemPage().presets().ListPresetFiles();
    ASSERT_EQ(f.list()->rowCount(), 250);
    EXPECT_EQ(f.list()->keyAt(249), "249");
    EXPECT_EQ(f.list()->valueAt(249), "p249");
    f.edit("FileEdit")->setText(QStringLiteral("p240"));
    f.answers = {false};
    f.click("RzBmpButton120");
    EXPECT_EQ(f.questions.size(), 1u);
    // The touched file was empty, and it is still empty after the no. No preset was written over
    // it.
    EXPECT_EQ(f.fileBytes(QStringLiteral("p240")), QByteArray());
}

TEST(PresetListTest, TypingIntoTheListChangesNothing) {
    SystemPageFixture f;
    f.touch(QStringLiteral("alpha.Nddt"));
    f.touch(QStringLiteral("beta.Nddt"));
    f.controller->systemPage().presets().ListPresetFiles();
    f.list()->setFocus();
    // Typing a letter neither moves the current row to "beta" nor edits the cell.
    QTest::keyClicks(f.list(), QStringLiteral("b"));
    EXPECT_EQ(f.list()->currentRow(), 0);
    EXPECT_EQ(f.list()->valueAt(0), "alpha");
}

// --- memory modes -----------------------------------------------------------------------

TEST(ModePanelTest, QuickRecallOfModeFourAsksAndReloadsButOnlyWhileOnline) {
    SystemPageFixture f;
    f.english();
    // SysFactoryBtn4 recalls index 3. While offline no question is even asked.
    f.click("SysFactoryBtn4");  // offline: nothing
    EXPECT_TRUE(f.questions.empty());
    ASSERT_TRUE(f.connect());
    f.click("SysFactoryBtn4");
    ASSERT_EQ(f.questions.size(), 1u);
    EXPECT_EQ(f.questions[0], "Confirm: Load Mode to" + f.boxModeItem(3) + "?");
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), "Loading...");
    f.advance(10000);
    EXPECT_TRUE(f.online());
    EXPECT_EQ(f.virtualBox.memory().currentMode(), 3);
    // System slot 2 holds the current mode index after the reload.
    EXPECT_EQ(f.model.ParamStore.at(grp::System, 2), 3);
    EXPECT_EQ(f.model.ParamStore.at(0, kGain3), f.virtualBox.memory().value(0, kGain3));
    EXPECT_TRUE(f.w<BitmapButton>("SysFactoryBtn4")->pressedLook());
    // mid(2) drops the item's one-digit number and dash, for example "4-".
    EXPECT_EQ(f.edit("PresetModeEdit")->text(), f.boxModeItem(3).mid(2));
}

TEST(ModePanelTest, SavingModeThreeSendsItsIndexAndTheNameAndTheListReadsIt) {
    SystemPageFixture f;
    f.english();
    ASSERT_TRUE(f.connect());
    auto* box = f.w<ListBox>("SysModeBox");
    box->setItemIndex(2);
    // Emitting userChanged by hand runs the handler a user's choice would, and that handler fills
    // the name field from the box's mode name.
    emit box->userChanged(2);
    EXPECT_EQ(f.edit("PresetModeEdit")->text(), f.boxModeItem(2).mid(2));
    f.edit("PresetModeEdit")->setText(QStringLiteral("Disco"));
    const auto from = f.mark();
    f.click("SysSaveModeBtn");
    EXPECT_EQ(f.questions, (std::vector<QString>{"Confirm: Save Mode to 3-Disco?"}));
    const auto saves = f.framesTo(wire::AddrModeSave, from);
    ASSERT_EQ(saves.size(), 1u);
    const Bytes& frame = f.wire.frames[saves[0]];
    // F5 B2 | 1A | B7 write | 1E 01 | 02 00 "Disco" + 15 spaces | checksum
    ASSERT_EQ(frame.size(), 3u + 0x1A);
    EXPECT_EQ(Bytes(frame.begin() + 6, frame.begin() + 13),
              (Bytes{0x02, 0x00, 'D', 'i', 's', 'c', 'o'}));
    EXPECT_EQ(f.w<QLabel>("LinkLabel")->text(), "Saving...");
    f.settle();
    // Once the box acknowledges the save, the list re-reads the mode names and shows the new one.
    EXPECT_EQ(box->itemText(2), "3-Disco");
    EXPECT_EQ(f.shownMessages, (std::vector<QString>{"Confirm: Save Success!"}));
    EXPECT_TRUE(f.online());
}

TEST(ModePanelTest, ANameTheBoxCannotKeepIsRefusedWithItsReason) {
    SystemPageFixture f;
    f.english();
    ASSERT_TRUE(f.connect());
    // A cap of 20 matches the padded name field of the save frame: "Disco" plus 15 spaces.
    EXPECT_EQ(f.edit("PresetModeEdit")->maxLength(), 20);
    // The é is not an English letter, so the save is refused before any question is asked or any
    // frame goes out.
    f.edit("PresetModeEdit")->setText(QString::fromUtf8("Caf\xc3\xa9"));
    const auto from = f.mark();
    f.click("SysSaveModeBtn");
    f.settle();
    EXPECT_TRUE(f.questions.empty());
    EXPECT_TRUE(f.framesTo(wire::AddrModeSave, from).empty());
    EXPECT_EQ(f.shownMessages,
              (std::vector<QString>{
                  "Cantovox : A mode name takes only English letters, digits and signs"}));
}

// An edit still in flight or queued reaches the box first; the recall, the save and the
// upload then go out alone and end as they should (reload, one success, the file's values).
TEST(ModePanelTest, AnEditMadeJustBeforeARecallReachesTheBoxFirstAndTheRecallStillReloads) {
    SystemPageFixture f;
    ASSERT_TRUE(f.connect());
    const int g0 = f.model.ParamStore.at(0, kGain3);
    const auto from = f.mark();
    // The first edit goes out and waits for its acknowledgement; the second waits behind it in the
    // queue.
    f.editGain(g0 > 100 ? g0 - 20 : g0 + 20);  // in flight
    f.editGain(g0 > 100 ? g0 - 21 : g0 + 21);  // queued behind it
    f.click("SysFactoryBtn2");
    // The recall frame is held back while edits are pending.
    EXPECT_TRUE(f.valueFramesTo(wire::AddrModeRecall, from).empty());
    f.advance(10000);
    const auto edits = f.valueFramesTo(kGain3, from);
    const auto recalls = f.valueFramesTo(wire::AddrModeRecall, from);
    ASSERT_EQ(edits.size(), 2u);
    ASSERT_EQ(recalls.size(), 1u);
    // Both edits reach the wire before the recall.
    EXPECT_LT(edits.back(), recalls[0]);
    EXPECT_TRUE(f.online());
    // SysFactoryBtn2 recalls index 1.
    EXPECT_EQ(f.virtualBox.memory().currentMode(), 1);
    // Reloaded: the window shows the recalled mode's values.
    EXPECT_EQ(f.model.ParamStore.at(0, kGain3), f.virtualBox.memory().value(0, kGain3));
    EXPECT_EQ(f.model.ParamStore.at(grp::System, 2), 1);
}

TEST(ModePanelTest, ASaveWaitsForTheEditInFlightAndReportsSuccessOnlyForItsOwnAcknowledgement) {
    SystemPageFixture f;
    ASSERT_TRUE(f.connect());
    const int g0 = f.model.ParamStore.at(0, kGain3);
    const auto from = f.mark();
    f.editGain(g0 > 100 ? g0 - 20 : g0 + 20);  // in flight
    // Success is told only once the box has the save.
    std::vector<int> savesWhenTold;
    // The sink notes the box's mode-save count whenever a message is shown. A result of {1} means
    // the success message was shown exactly once, and only after the box had stored the save.
    f.messages->setSink([&](const QString&, const QString&) {
        savesWhenTold.push_back(f.virtualBox.counters().modeSaves);
    });
    f.edit("PresetModeEdit")->setText(QStringLiteral("Late"));
    f.click("SysSaveModeBtn");
    // The save frame is held back while the edit is still in flight.
    EXPECT_TRUE(f.framesTo(wire::AddrModeSave, from).empty());
    f.settle();
    EXPECT_EQ(savesWhenTold, (std::vector<int>{1}));
    const auto saves = f.framesTo(wire::AddrModeSave, from);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_LT(f.valueFramesTo(kGain3, from).back(), saves[0]);
    const int mode = f.w<ListBox>("SysModeBox")->itemIndex();
    // The name is padded with spaces to the field's width, so its first five characters are "Late
    // ".
    EXPECT_EQ(f.virtualBox.memory().modeName(mode).substr(0, 5), "Late ");
    // The stored mode holds the edited gain, which proves the edit reached the box before the
    // save.
    EXPECT_EQ(f.virtualBox.memory().storedMode(mode).at(0, kGain3), g0 > 100 ? g0 - 20 : g0 + 20);
}

TEST(PresetListTest, AnUploadWaitsForQueuedEditsSoTheyCannotOverwriteTheLoadedFile) {
    SystemPageFixture f;
    ASSERT_TRUE(f.connect());
    const int g0 = f.model.ParamStore.at(0, kGain3);
    f.edit("FileEdit")->setText(QStringLiteral("Keep"));
    // The file is saved holding g0, before the two edits.
    f.click("RzBmpButton120");
    f.editGain(g0 > 100 ? g0 - 20 : g0 + 20);  // in flight
    f.editGain(g0 > 100 ? g0 - 21 : g0 + 21);  // queued
    f.edit("FileEdit")->setText(QStringLiteral("Keep"));
    f.click("RzBmpButton119");
    f.advance(10000);
    EXPECT_TRUE(f.online());
    // The box ends on g0 from the file, not on the edited values. The queued edits went out before
    // the upload instead of after it.
    EXPECT_EQ(f.virtualBox.memory().value(0, kGain3), g0);
    EXPECT_EQ(f.model.ParamStore.at(0, kGain3), g0);
}

TEST(ModePanelTest, SwitchingTabsKeepsTheChosenModeAndTheTypedName) {
    SystemPageFixture f;
    ASSERT_TRUE(f.connect());
    auto* box = f.w<ListBox>("SysModeBox");
    const int current = box->itemIndex();
    // Takes another of the six modes, wrapping index 5 round to 0.
    const int other = (current + 1) % 6;
    box->setItemIndex(other);
    emit box->userChanged(other);
    f.edit("PresetModeEdit")->setText(QStringLiteral("Typed"));
    f.controller->FormMusTabBtnClick(2);
    f.controller->FormMusTabBtnClick(0);
    EXPECT_EQ(box->itemIndex(), other);
    EXPECT_EQ(f.edit("PresetModeEdit")->text(), "Typed");
    // The two file buttons without an action stay hidden.
    EXPECT_TRUE(f.w<QWidget>("RzBmpButton24")->isHidden());
    EXPECT_TRUE(f.w<QWidget>("RzBmpButton25")->isHidden());
}

// --- passwords and access codes ---------------------------------------------------------

TEST(LockPanelTest, ThePanelPasswordIsChangedWithTheOldOneAndNeverShownOrLogged) {
    SystemPageFixture f;
    ASSERT_TRUE(f.connect());
    // After connecting, the context holds the password read from the box.
    ASSERT_EQ(f.ctx().PanelPasswordText, f.virtualBox.memory().panelPassword());
    const QString old = QString::fromStdString(f.ctx().PanelPasswordText);
    auto* oldEdit = f.edit("PassPanelLabel1");
    auto* newEdit = f.edit("NewPassLabel1");
    EXPECT_EQ(oldEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(newEdit->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(newEdit->isEnabled());

    // The field accepts digits only, so "9x9y" leaves "99".
    QTest::keyClicks(oldEdit, QStringLiteral("9x9y"));  // letters do not appear
    EXPECT_EQ(oldEdit->text(), "99");
    oldEdit->clear();
    // Types 1357 as a wrong password unless that is the real one. In that case the field stays
    // empty, which is wrong too.
    if (old != QLatin1String("1357"))
        QTest::keyClicks(oldEdit, QStringLiteral("1357"));
    // RzBmpButton22 checks the old password.
    f.click("RzBmpButton22");  // wrong: nothing, the field keeps its text
    EXPECT_FALSE(newEdit->isEnabled());

    oldEdit->clear();
    QTest::keyClicks(oldEdit, old);
    f.click("RzBmpButton22");
    EXPECT_TRUE(newEdit->isEnabled());
    // A correct old password clears its field and opens the new-password field.
    EXPECT_TRUE(oldEdit->text().isEmpty());
    QTest::keyClicks(newEdit, QStringLiteral("482"));
    // RzBmpButton23 sends the new password, but only when it has four digits.
    f.click("RzBmpButton23");  // three digits: nothing
    EXPECT_TRUE(newEdit->isEnabled());
    QTest::keyClicks(newEdit, QStringLiteral("6"));
    const auto from = f.mark();
    f.click("RzBmpButton23");
    f.settle();
    EXPECT_EQ(f.framesTo(wire::AddrPanelPassword, from).size(), 1u);
    EXPECT_EQ(f.virtualBox.memory().panelPassword(), "4826");
    EXPECT_EQ(f.ctx().PanelPasswordText, "4826");
    EXPECT_FALSE(newEdit->isEnabled());
    EXPECT_TRUE(newEdit->text().isEmpty());
    // Neither the new nor the old password appears in any line of the link's history.
    for (const QString& line : f.link->history().lines())
        EXPECT_FALSE(line.contains(QLatin1String("4826")) || line.contains(old))
            << line.toStdString();
}

TEST(LockPanelTest, AnEmptyOrMalformedBoxPasswordNeverUnlocks) {
    // Each stored value is typed back exactly, so only the stored value's shape decides the
    // outcome: empty, too short, too long, containing a letter, or spaces.
    for (const char* stored : {"", "123", "12345", "12a4", "    "}) {
        SystemPageFixture f;
        // The password is set directly in the context, without connecting.
        f.ctx().PanelPasswordText = stored;
        ShowUnlockPanel(f.ui());
        auto* edit = f.edit("PanelPassWordEdit");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText(QString::fromLatin1(stored));
        // RzBmpButton4 submits the unlock field. A failed attempt keeps the panel visible and
        // clears the field.
        f.click("RzBmpButton4");
        EXPECT_TRUE(unlockPanelVisible(f.ui())) << '"' << stored << '"';
        EXPECT_TRUE(edit->text().isEmpty());
        // Nor does it open the new-password field.
        f.edit("PassPanelLabel1")->setText(QString::fromLatin1(stored));
        f.click("RzBmpButton22");
        EXPECT_FALSE(f.edit("NewPassLabel1")->isEnabled()) << '"' << stored << '"';
    }
    SystemPageFixture f;
    f.ctx().PanelPasswordText = "2468";
    ShowUnlockPanel(f.ui());
    QTest::keyClicks(f.edit("PanelPassWordEdit"), QStringLiteral("2468"));
    // With a well-formed four-digit password, Return submits just as the button does.
    QTest::keyClick(f.edit("PanelPassWordEdit"), Qt::Key_Return);
    EXPECT_FALSE(unlockPanelVisible(f.ui()));
    EXPECT_EQ(f.shownMessages, (std::vector<QString>{QString::fromUtf8("Cantovox : 解锁成功!")}));
}

TEST(LockPanelTest, TheAccessCodesRevealTheHintTabWithOrWithoutTheMicrophones) {
    SystemPageFixture f;
    auto* label = f.w<QLabel>("LinkLabel");
    auto* code = f.edit("SysLogoEdit");
    auto* tab = f.w<QWidget>("FormHintTabBtn");
    auto* micA = f.w<QWidget>("HintMicABtn");
    auto* micB = f.w<QWidget>("HintMicBBtn");
    EXPECT_TRUE(code->isHidden());
    // A double click on the link label shows the hidden access-code field and its label.
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_FALSE(code->isHidden());
    EXPECT_FALSE(f.w<QWidget>("SysLogoLabel")->isHidden());
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);

    struct Step {
        const char* typed;
        bool tabShown, micsShown, fieldOpen;
    };
    // The codes are case-sensitive. A code that opens nothing leaves the field open. The
    // microphones are checked only when the tab is shown.
    const Step steps[] = {
        {"keepers2718", false, true, true},  // case counts
        {"KEEPERS3141", false, true, true},
        {"keepers3141", true, true, false},
    };
    for (const Step& s : steps) {
        code->setText(QString::fromLatin1(s.typed));
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(!tab->isHidden(), s.tabShown) << s.typed;
        EXPECT_EQ(!code->isHidden(), s.fieldOpen) << s.typed;
        if (s.tabShown) {
            EXPECT_EQ(!micA->isHidden() && !micB->isHidden(), s.micsShown) << s.typed;
        }
    }
    // A second double click hides the hint tab again and clears the field.
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_TRUE(tab->isHidden());
    EXPECT_TRUE(code->text().isEmpty());
    // The uppercase code shows the tab but keeps both microphone buttons hidden.
    code->setText(QStringLiteral("KEEPERS2718"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_FALSE(tab->isHidden());
    EXPECT_TRUE(micA->isHidden());
    EXPECT_TRUE(micB->isHidden());
}

}  // namespace
}  // namespace cantovox::test
