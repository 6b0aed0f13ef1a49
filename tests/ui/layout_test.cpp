// Every text a value control can show fits the control: the widest text of each edit box's
// and value pane's codec and the longest item of each list box, page by page, in the window
// as it opens. A clipped "128.00" in a Q edit or "BYpass" in a type box fails here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <map>

#include "model/catalogue.h"
#include "model/value_codec.h"
#include "ui/band_strip_view.h"
#include "ui/language.h"
#include "ui/widgets/edit_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/value_pane.h"
#include "ui_fixture.h"

namespace cantovox::test {
namespace {

// Qt's own inner margin of a line edit's text, on each side.
constexpr int kLineEditTextMargin = 2;

// The texts the codec of the control at page address `address` can produce.
QStringList codecTexts(const ModelContext& model, int address) {
    QStringList out;
    const auto e = entryAt(groupOf(address), slotOf(address));
    if (!e || e->codec == kNoCodec || codecMaximum(e->codec) < 0)
        return out;
    for (std::int32_t raw = 0; raw <= codecMaximum(e->codec); ++raw)
        out << QString::fromStdString(FormatValue(model, e->codec, raw, address));
    return out;
}

int widest(const QFontMetrics& fm, const QStringList& texts, QString* which) {
    int most = 0;
    for (const QString& t : texts) {
        if (fm.horizontalAdvance(t) > most) {
            most = fm.horizontalAdvance(t);
            *which = t;
        }
    }
    return most;
}

int textRoom(QLineEdit* edit) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins m = edit->textMargins();
    return r.width() - m.left() - m.right() - 2 * kLineEditTextMargin;
}

int textRoom(QLabel* label) {
    return label->contentsRect().width() - 2 * label->margin();
}

int textRoom(ListBox* box) {
    return box->textRect().width();
}

// Checks every value control the window shows now.
void expectShownValuesFit(UiFixture& f, const char* page) {
    SCOPED_TRACE(page);
    QApplication::processEvents();
    for (QWidget* w : f.window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(f.window.get()))
            continue;
        QString text;
        int need = 0;
        int room = 0;
        if (auto* edit = qobject_cast<EditBox*>(w)) {
            need = widest(edit->fontMetrics(), codecTexts(f.model, edit->tag()), &text);
            room = textRoom(edit);
        } else if (auto* pane = qobject_cast<ValuePane*>(w)) {
            need = widest(pane->fontMetrics(), codecTexts(f.model, pane->tag()), &text);
            room = textRoom(pane);
        } else if (auto* box = qobject_cast<ListBox*>(w)) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            need = widest(box->fontMetrics(), items, &text);
            room = textRoom(box);
        } else {
            continue;
        }
        EXPECT_LE(need, room) << w->objectName().toStdString() << " clips \"" << text.toStdString()
                              << "\" (" << need << " px in " << room << ")";
    }
}

TEST(LayoutTest, EveryValueTextFitsItsControl) {
    UiFixture f;
    f.window->show();
    const char* const pages[] = {"music", "dynamic EQ", "mic 1",  "mic 2", "effect",
                                 "main",  "surround",   "centre", "sub",   "hint"};
    // The labels beside the controls differ in width between the languages.
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language == 1 ? "Chinese" : "English");
        SwitchLanguage(f.ui(), f.window.get(), language, nullptr);
        for (int page = 0; page < 10; ++page) {
            f.showPage(page);
            expectShownValuesFit(f, pages[page]);
        }
        f.showPage(4);
        EchoAToolButtonClick(f.ui(), 2);  // the reverb
        expectShownValuesFit(f, "reverb");
        EchoAToolButtonClick(f.ui(), 0);
    }
}

// Without a window manager nothing maximises the window for the program: the maximise button
// itself gives it the screen's available geometry (as far as the window's minimum size
// allows), and a second click puts it back where it was.
TEST(LayoutTest, MaximiseFillsTheAvailableGeometryAndRestoreReturns) {
    UiFixture f;
    f.window->show();
    QApplication::processEvents();
    const QRect normal = f.window->geometry();
    const QRect avail = f.window->screen()->availableGeometry();

    f.window->RzBmpButton1Click();
    EXPECT_TRUE(f.window->maximised());
    EXPECT_EQ(f.window->geometry(),
              QRect(avail.topLeft(), avail.size().expandedTo(f.window->minimumSizeHint())));

    f.window->RzBmpButton1Click();
    EXPECT_FALSE(f.window->maximised());
    EXPECT_EQ(f.window->geometry(), normal);
}

// An enlarged window shows more of every band strip (whole columns only, up to all bands) and
// a larger graph area; back at its size it shows what it showed before.
TEST(LayoutTest, EnlargingTheWindowShowsMoreBandsAndAWiderGraph) {
    UiFixture f;
    f.window->show();
    QApplication::processEvents();
    const QSize normal = f.window->size();
    std::map<std::string, int> before;
    for (const BandStripInfo& s : bandStrips()) {
        auto* view = f.w<BandStripView>(s.view);
        before[s.view] = view->visibleBands();
        EXPECT_GE(view->visibleBands(), s.designVisible) << s.view;
        EXPECT_EQ(view->scrollBox()->width(), view->visibleBands() * kBandColumnWidth) << s.view;
        EXPECT_EQ(view->scrollBar()->maximum(), view->bandCount() - view->visibleBands()) << s.view;
    }
    const int graphWidth = f.window->graphArea()->width();

    f.window->resize(normal.width() + 700, normal.height() + 200);
    for (int page : {0, 2, 5}) {  // a page lays out its strip when it is shown
        f.showPage(page);
        QApplication::processEvents();
    }
    auto* music = f.w<BandStripView>("MusBandStrip");
    EXPECT_EQ(music->visibleBands(), music->bandCount());  // all 15 music bands
    EXPECT_GT(music->visibleBands(), before["MusBandStrip"]);
    EXPECT_EQ(music->scrollBar()->maximum(), 0);
    EXPECT_GT(f.w<BandStripView>("MicBandStrip")->visibleBands(), before["MicBandStrip"]);
    EXPECT_GT(f.window->graphArea()->width(), graphWidth);

    f.window->resize(normal);
    for (int page : {0, 2, 5}) {
        f.showPage(page);
        QApplication::processEvents();
    }
    for (const BandStripInfo& s : bandStrips())
        EXPECT_EQ(f.w<BandStripView>(s.view)->visibleBands(), before[s.view]) << s.view;
}

// A caption's first character sits where the captions above it start: no caption or its
// other-language text carries a leading or trailing space (" 低通" under "高通").
TEST(LayoutTest, CaptionsCarryNoStraySpaces) {
    UiFixture f;
    for (int language : {1, 0}) {
        SwitchLanguage(f.ui(), f.window.get(), language, nullptr);
        for (int page = 0; page < 10; ++page) {
            f.showPage(page);
            for (QWidget* w : f.window->findChildren<QWidget*>()) {
                Control* c = Control::of(w);
                if (c == nullptr || !isLanguageSwitched(c->toolkitClass()))
                    continue;
                EXPECT_EQ(c->caption(), c->caption().trimmed()) << w->objectName().toStdString();
                EXPECT_EQ(c->otherCaption(), c->otherCaption().trimmed())
                    << w->objectName().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace cantovox::test
