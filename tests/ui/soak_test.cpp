// A long, seeded random session against the virtual box: clicks on every kind of control,
// typing into the edit boxes, wheel steps, tab and language switches, link and unlink, the
// device-link window and its traffic view, and box faults (silence, lost acknowledgements,
// corrupt and split replies, noise), with link time running between them. It looks for what
// one user found once: a crash late in a long session. Under the sanitizer build any use
// after free or out-of-bounds access fails the run.
//
// CI runs a short session (two thousand events); a long one on demand:
//   CANTOVOX_SOAK_EVENTS=200000 CANTOVOX_SOAK_SEED=7 test_ui --gtest_filter='Soak*'
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <random>

#include "app_fixture.h"
#include "ui/link_window_ui.h"
#include "ui/status_dialog.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/track_bar.h"

namespace cantovox::test {
namespace {

long envNumber(const char* name, long fallback) {
    bool ok = false;
    const long v = qEnvironmentVariable(name).toLong(&ok);
    return ok && v > 0 ? v : fallback;
}

// Buttons that end or leave the session, or open file dialogs: not for random clicks.
bool offLimits(const QWidget* w) {
    static const QStringList names = {"RzBmpButton2",    "RzBmpButton3",   "RzBmpButton24",
                                      "RzBmpButton25",   "RzBmpButton119", "RzBmpButton120",
                                      "ImportFilterBtn", "ExportCurveBtn", "Examplexx"};
    return names.contains(w->objectName());
}

class Soak {
  public:
    Soak(AppFixture& f, std::uint32_t seed) : f_(f), rng_(seed) {}

    template <class T>
    T* pick() {
        std::vector<T*> all;
        for (T* w : f_.window->findChildren<T*>()) {
            if (w->isVisible() && w->isEnabled() && !offLimits(w))
                all.push_back(w);
        }
        if (all.empty())
            return nullptr;
        return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng_)];
    }
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void step() {
        const int what = in(0, 99);
        if (what < 25) {
            if (auto* b = pick<QAbstractButton>())
                QTest::mouseClick(b, Qt::LeftButton);
        } else if (what < 40) {
            if (auto* e = pick<EditBox>())
                typeInto(e);
        } else if (what < 50) {
            if (auto* bar = pick<TrackBar>())
                bar->setPosition(in(bar->minimum() - 2, bar->maximum() + 2));
        } else if (what < 57) {
            if (auto* box = pick<ListBox>(); box != nullptr && box->count() > 0)
                box->setCurrentIndex(in(0, box->count() - 1));
        } else if (what < 62) {
            f_.controller->FormMusTabBtnClick(in(-1, 10));
        } else if (what < 64) {
            f_.controller->RzToolButton11Click();
        } else if (what < 68) {
            f_.link->link().LinkBtnClick(in(0, 1) == 0 ? LinkButton::Link : LinkButton::UnLink);
        } else if (what < 70) {
            f_.controller->linkView().toggle();
            f_.link->trace().setEnabled(in(0, 1) == 1);
        } else if (what < 72) {
            if (auto* panel = f_.ui().w.AdvPageControl1)
                panel->setCurrentIndex(in(0, panel->count() - 1));
        } else if (what < 76) {
            fault();
        } else if (what < 78) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : f_.window.get(),
                            "QAWSEDPZY"[in(0, 8)] - 'A' + Qt::Key_A,
                            in(0, 3) == 0 ? Qt::ControlModifier : Qt::NoModifier);
        } else {
            f_.advance(in(1, 400));
        }
        // A message asked for now and then: keep the record short.
        if (f_.shownMessages.size() > 50)
            f_.shownMessages.clear();
    }

  private:
    void typeInto(EditBox* e) {
        static const char* const texts[] = {"1000", "-3.5", "aaa", "",    "99999999", "0.4",
                                            "128",  "+",    "1e9", "20k", "-",        "\t"};
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, QString::fromLatin1(texts[in(0, 11)]));
        const int end = in(0, 3);
        if (end == 0)
            QTest::keyClick(e, Qt::Key_Return);
        else if (end == 1)
            QTest::keyClick(e, Qt::Key_Up);
        else if (end == 2)
            f_.controller->FormMusTabBtnClick(in(0, 8));  // focus leaves it
    }

    void fault() {
        box::BoxFaults& faults = f_.virtualBox.faults();
        switch (in(0, 5)) {
            case 0:
                faults = box::BoxFaults{};
                break;
            case 1:
                faults.silent = !faults.silent;
                break;
            case 2:
                faults.stopAckAfter =
                    in(0, 1) == 0 ? -1 : f_.virtualBox.counters().framesReceived + in(0, 40);
                break;
            case 3:
                faults.corruptGroup = in(-1, 30);
                break;
            case 4:
                faults.splitReplies = !faults.splitReplies;
                break;
            case 5:
                faults.noise = !faults.noise;
                break;
        }
    }

    AppFixture& f_;
    std::mt19937 rng_;
};

TEST(SoakTest, ASeededRandomSessionAgainstTheVirtualBoxKeepsTheWindowWhole) {
    const long events = envNumber("CANTOVOX_SOAK_EVENTS", 2000);
    const auto seed = static_cast<std::uint32_t>(envNumber("CANTOVOX_SOAK_SEED", 20261212));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(events) + " events");
    AppFixture f;
    f.messages->setSink([&f](const QString& caption, const QString& text) {
        f.shownMessages.push_back(caption + QStringLiteral(": ") + text);
    });
    // Questions (mode recall and save, preset load and overwrite) are answered at random too.
    std::mt19937 answers(seed);
    f.messages->setQuestionSink(
        [&answers](const QString&, const QString&) { return answers() % 2 == 0; });
    ASSERT_TRUE(f.connect());
    Soak soak(f, seed);
    for (long i = 0; i < events; ++i) {
        soak.step();
        if (i % 64 == 0)
            QCoreApplication::processEvents();
    }

    // Whatever happened, a clean box brings the window online again and it still works.
    f.virtualBox.faults() = box::BoxFaults{};
    f.link->link().LinkBtnClick(LinkButton::UnLink);
    ASSERT_TRUE(f.connect());
    f.controller->FormMusTabBtnClick(0);
    auto* music = f.w<TrackBar>("SysMusMaxVolBar");
    const std::size_t from = f.mark();
    music->setPosition(music->position() == 30 ? 31 : 30);
    f.settle();
    EXPECT_FALSE(f.valueWrites(from).empty());
    EXPECT_EQ(f.ctx().LinkReady, 1);
}

}  // namespace
}  // namespace cantovox::test
