// Value entry on the real window, online with a virtual box: what the user types, steps with
// the arrow keys, the spin buttons and the wheel, and drags, reaches the box as exactly the
// value frames expected; what fails to parse never reaches it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "app_fixture.h"
#include "model/value_codec.h"
#include "ui/value_entry.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/spin_buttons.h"
#include "ui/widgets/track_bar.h"

namespace cantovox::test {
namespace {

// Music band 3: type 0x0014, frequency 0x0015, gain 0x0016, Q 0x0017, shelf Q 0x0018.
constexpr int kFreq3 = 0x0015;
constexpr int kGain3 = 0x0016;
constexpr int kQ3 = 0x0017;

class ValueEntryTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(f.connect()); }

    EditBox* box(const char* name) { return f.w<EditBox>(name); }
    int stored(int address) { return f.model.PageImage.at(groupOf(address), slotOf(address)); }
    // The Q slot band 3's Q box works on (the shelf Q while the band is a shelf).
    int q3() { return ResolveQSlot(f.model, kQ3); }

    // A click into the box, its text replaced by typing `text`, then Enter.
    void type(EditBox* e, const QString& text) {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    void wheel(QWidget* over, int delta) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent ev(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &ev);
    }

    AppFixture f;
};

TEST_F(ValueEntryTest, TypedTextIsParsedClampedShownAndSentOnce) {
    struct Case {
        const char* box;
        int address;
        const char* typed;
        const char* shown;
        int raw;
    } cases[] = {
        {"MusFreEdit3", kFreq3, "1", "19.7Hz", 0},         // nearest step is the first
        {"MusFreEdit3", kFreq3, "99999", "20600Hz", 361},  // clamped to the top step
        {"MusGainEdit3", kGain3, "3.5", "3.6dB", 138},     // (3.5 + 24) * 5, half to even
        {"MusGainEdit3", kGain3, "-30", "-24.0dB", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto from = f.mark();
        type(box(c.box), QString::fromLatin1(c.typed));
        f.settle();
        EXPECT_EQ(box(c.box)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(stored(c.address), c.raw);
        EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{c.address, c.raw}}));
    }
    // The frequency typed as 1000 is the step the codec names 1000Hz.
    const auto from = f.mark();
    type(box("MusFreEdit3"), "1000");
    f.settle();
    EXPECT_EQ(box("MusFreEdit3")->text(), "1000Hz");
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kFreq3, ParseValueText(2, 1000.0)}}));
}

TEST_F(ValueEntryTest, TextThatIsNotANumberGivesTheLastGoodTextBackAndSendsNothing) {
    EditBox* gain = box("MusGainEdit3");
    QTest::mouseClick(gain, Qt::LeftButton);
    const QString before = gain->text();
    const int raw = stored(kGain3);
    for (const char* typed : {"", "-", ".", "1.2.3", "--"}) {
        SCOPED_TRACE(typed);
        const auto from = f.mark();
        type(gain, QString::fromLatin1(typed));
        // Leaving the box (the focus goes elsewhere) settles an empty text too.
        f.w<QLineEdit>("IPstrEdit")->setFocus();
        f.settle();
        EXPECT_EQ(gain->text(), before);
        EXPECT_EQ(stored(kGain3), raw);
        EXPECT_TRUE(f.valueWrites(from).empty());
    }
}

TEST_F(ValueEntryTest, KeyPressLetsOnlyNumberCharactersThroughButPastedTextIsReduced) {
    EditBox* gain = box("MusGainEdit3");
    QTest::mouseClick(gain, Qt::LeftButton);
    gain->selectAll();
    QTest::keyClick(gain, Qt::Key_Delete);
    QTest::keyClicks(gain, "a3x.5dB+");
    EXPECT_EQ(gain->text(), "3.5");
    // Text that arrives without key presses (pasted) keeps its letters until the commit.
    gain->setText("3.5dB");
    const auto from = f.mark();
    QTest::keyClick(gain, Qt::Key_Return);
    f.settle();
    EXPECT_EQ(gain->text(), "3.6dB");
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kGain3, 138}}));
}

TEST_F(ValueEntryTest, AFrequencyBoxTakesKForThousandsOtherBoxesDropIt) {
    struct Case {
        const char* box;
        int address;
        const char* typed;
        const char* inBox;  // what the key presses leave in the box before Enter
        const char* shown;
        int raw;
    } cases[] = {
        {"MusFreEdit3", kFreq3, "2.5k", "2.5k", "2520Hz", 252},
        {"MusFreEdit3", kFreq3, "1K", "1K", "1000Hz", 204},
        {"MusFreEdit3", kFreq3, "1.5kHz", "1.5k", "1500Hz", 225},
        {"MusGainEdit3", kGain3, "1k", "1", "1.0dB", 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditBox* e = box(c.box);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.inBox));
        const auto from = f.mark();
        QTest::keyClick(e, Qt::Key_Return);
        f.settle();
        EXPECT_EQ(e->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{c.address, c.raw}}));
    }
}

TEST_F(ValueEntryTest, ClickingIntoABoxShowsItsValueAgainButSendsNothing) {
    EditBox* freq = box("MusFreEdit3");
    freq->setText("1000");  // stale, as if drawn before the last refresh
    const auto from = f.mark();
    QTest::mouseClick(freq, Qt::LeftButton);
    f.settle();
    EXPECT_EQ(freq->text(), "1000Hz");
    EXPECT_EQ(f.ui().state.CurrentEdit, freq);
    EXPECT_TRUE(f.ui().state.WheelArmed);
    EXPECT_TRUE(f.valueWrites(from).empty());
}

TEST_F(ValueEntryTest, ArrowKeysOnAFrequencyAndGainPairStepOneAndMoveTheFocus) {
    EditBox* freq = box("MusFreEdit3");
    EditBox* gain = box("MusGainEdit3");
    QTest::mouseClick(freq, Qt::LeftButton);
    const int f0 = stored(kFreq3);
    const int g0 = stored(kGain3);

    // Up on the frequency box: the gain box takes the focus and rises by one raw step.
    auto from = f.mark();
    QTest::keyClick(freq, Qt::Key_Up);
    f.settle();
    EXPECT_EQ(f.ui().state.CurrentEdit, gain);
    EXPECT_TRUE(gain->hasFocus());
    EXPECT_EQ(stored(kGain3), g0 + 1);
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kGain3, g0 + 1}}));

    // Right on the gain box: back to the frequency, one step up.
    from = f.mark();
    QTest::keyClick(gain, Qt::Key_Right);
    f.settle();
    EXPECT_EQ(f.ui().state.CurrentEdit, freq);
    EXPECT_TRUE(freq->hasFocus());
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kFreq3, f0 + 1}}));

    // Left and Down: frequency down, then the gain down again.
    from = f.mark();
    QTest::keyClick(freq, Qt::Key_Left);
    QTest::keyClick(freq, Qt::Key_Down);
    f.settle();
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kFreq3, f0}, {kGain3, g0}}));

    // Leaving the gain box afterwards sends nothing more.
    from = f.mark();
    f.w<QLineEdit>("IPstrEdit")->setFocus();
    f.settle();
    EXPECT_TRUE(f.valueWrites(from).empty());
}

TEST_F(ValueEntryTest, ArrowKeysOnAQBoxStepThatBoxInAllFourDirections) {
    EditBox* q = box("MusQEdit3");
    QTest::mouseClick(q, Qt::LeftButton);
    const int q0 = stored(q3());
    ASSERT_GT(q0, 1);
    ASSERT_LT(q0, 99);
    const auto from = f.mark();
    QTest::keyClick(q, Qt::Key_Up);
    QTest::keyClick(q, Qt::Key_Right);
    QTest::keyClick(q, Qt::Key_Down);
    QTest::keyClick(q, Qt::Key_Left);
    QTest::keyClick(q, Qt::Key_Left);
    // The writes to one address merge in the queue; the box ends on the last one.
    f.settle();
    EXPECT_EQ(f.ui().state.CurrentEdit, q);
    EXPECT_EQ(stored(q3()), q0 - 1);
    ASSERT_FALSE(f.valueWrites(from).empty());
    EXPECT_EQ(f.valueWrites(from).back(), (ValueWrite{q3(), q0 - 1}));
    EXPECT_EQ(f.virtualBox.memory().value(0, slotOf(q3())), q0 - 1);
}

TEST_F(ValueEntryTest, AHalfTypedValueIsTakenOverBeforeTheStep) {
    EditBox* freq = box("MusFreEdit3");
    QTest::mouseClick(freq, Qt::LeftButton);
    freq->selectAll();
    QTest::keyClick(freq, Qt::Key_Delete);
    QTest::keyClicks(freq, "1000");
    const auto from = f.mark();
    QTest::keyClick(freq, Qt::Key_Right);
    f.settle();
    EXPECT_EQ(f.valueWrites(from),
              (std::vector<ValueWrite>{{kFreq3, ParseValueText(2, 1000.0) + 1}}));
}

TEST_F(ValueEntryTest, TypedTextIsCommittedWhenTheArrowPairingMovesAway) {
    EditBox* freq = box("MusFreEdit3");
    QTest::mouseClick(freq, Qt::LeftButton);
    const int g0 = stored(kGain3);
    freq->selectAll();
    QTest::keyClick(freq, Qt::Key_Delete);
    QTest::keyClicks(freq, "1000");
    const auto from = f.mark();
    QTest::keyClick(freq, Qt::Key_Up);
    f.settle();
    EXPECT_EQ(freq->text(), "1000Hz");
    EXPECT_EQ(f.valueWrites(from),
              (std::vector<ValueWrite>{{kFreq3, ParseValueText(2, 1000.0)}, {kGain3, g0 + 1}}));
}

TEST_F(ValueEntryTest, SpinButtonsStepTheirBoxAndStopAtTheEndOfTheRange) {
    auto* spin = f.w<SpinButtons>("MusQUpDownBtn3");
    ASSERT_NE(spin, nullptr);
    EditBox* q = box("MusQEdit3");
    const int q0 = stored(q3());
    auto from = f.mark();
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    f.settle();
    EXPECT_EQ(f.ui().state.CurrentEdit, q);
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{q3(), q0 + 1}}));
    from = f.mark();
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    f.settle();
    EXPECT_EQ(stored(q3()), q0 - 1);
    EXPECT_EQ(f.valueWrites(from).back(), (ValueWrite{q3(), q0 - 1}));

    // At the top of the range a step up keeps the value.
    QTest::mouseClick(q, Qt::LeftButton);
    type(q, "1000");
    f.settle();
    const int top = stored(q3());
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    f.settle();
    EXPECT_EQ(stored(q3()), top);
    EXPECT_EQ(f.virtualBox.memory().value(0, slotOf(q3())), top);
}

TEST_F(ValueEntryTest, ASpinPairOfAMusicGainStepsItsBox) {
    auto* spin = f.w<SpinButtons>("MusGain3UpDown");
    EditBox* gain = box("MusGain3Edit");
    ASSERT_NE(spin, nullptr);
    const int address = gain->tag();
    const int v0 = stored(address);
    const auto from = f.mark();
    QTest::mouseClick(v0 > 0 ? spin->downButton() : spin->upButton(), Qt::LeftButton);
    f.settle();
    const int v1 = v0 > 0 ? v0 - 1 : v0 + 1;
    EXPECT_EQ(f.ui().state.CurrentEdit, gain);
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{address, v1}}));
}

TEST_F(ValueEntryTest, TheWheelStepsOneRawUnitPerEventOnlyWhileArmed) {
    EditBox* gain = box("MusGainEdit3");
    // The tab click of the start-up disarmed it: the wheel does nothing.
    ASSERT_FALSE(f.ui().state.WheelArmed);
    auto from = f.mark();
    wheel(gain, 120);
    f.settle();
    EXPECT_TRUE(f.valueWrites(from).empty());

    QTest::mouseClick(gain, Qt::LeftButton);
    const int g0 = stored(kGain3);
    from = f.mark();
    wheel(gain, 360);  // a large delta is still one step
    f.settle();
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kGain3, g0 + 1}}));
    from = f.mark();
    wheel(f.window.get(), -120);  // anywhere over the window
    f.settle();
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kGain3, g0}}));

    // A tab click disarms it again.
    f.controller->FormMusTabBtnClick(0);
    from = f.mark();
    wheel(gain, 120);
    f.settle();
    EXPECT_TRUE(f.valueWrites(from).empty());
}

TEST_F(ValueEntryTest, TrackBarsSendWhatTheUserMovesAndARefreshSendsNothing) {
    auto* bar = f.w<TrackBar>("MusEQGainBar3");
    EditBox* gain = box("MusGainEdit3");
    const int g0 = stored(kGain3);
    const int target = g0 > 100 ? g0 - 20 : g0 + 20;
    auto from = f.mark();
    bar->setPosition(target);  // as a drag does
    f.settle();
    EXPECT_EQ(f.ui().state.CurrentEdit, gain);
    EXPECT_EQ(gain->text(), QString::fromStdString(FormatValue(f.model, 3, target, kGain3)));
    EXPECT_EQ(f.valueWrites(from), (std::vector<ValueWrite>{{kGain3, target}}));

    // A refresh moves bars and shows values, and sends nothing.
    f.model.PageImage.set(0, 0x16, g0);
    f.model.ParamStore.set(0, 0x16, g0);
    from = f.mark();
    RefreshControls(f.ui(), 100);
    f.settle();
    EXPECT_EQ(bar->position(), g0);
    EXPECT_TRUE(f.valueWrites(from).empty());
}

TEST_F(ValueEntryTest, AMovedValuePaneBarClearsCurrentEditAndStopsTheKeys) {
    EditBox* gain = box("MusGainEdit3");
    QTest::mouseClick(gain, Qt::LeftButton);
    auto* bar = f.w<TrackBar>("MusPitchBar");
    if (bar == nullptr)
        GTEST_SKIP() << "no pitch bar on this window";
    bar->setPosition(bar->position() == bar->minimum() ? bar->minimum() + 1 : bar->minimum());
    EXPECT_EQ(f.ui().state.CurrentEdit, nullptr);
    f.settle();
    const auto from = f.mark();
    QTest::keyClick(gain, Qt::Key_Up);
    wheel(gain, 120);
    f.settle();
    EXPECT_TRUE(f.valueWrites(from).empty());
}

}  // namespace
}  // namespace cantovox::test
