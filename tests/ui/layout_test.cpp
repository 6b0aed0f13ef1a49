// Every text a value control can show fits the control: the widest text of each edit box's
// and value pane's codec and the longest item of each list box, page by page, in the window
// as it opens. A clipped "128.00" in a Q edit or "BYpass" in a type box fails here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionFrame>

#include "model/catalogue.h"
#include "model/value_codec.h"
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

}  // namespace
}  // namespace cantovox::test
