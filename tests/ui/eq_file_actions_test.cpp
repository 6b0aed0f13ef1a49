// The window's filter import and curve export: a REW result imported into the shown
// microphone after its report was shown, checked at the virtual box and taken back with one
// undo; a report answered No changes nothing; files without filters and unreadable files are
// reported; the shown channel's curve saved as CSV and PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app_fixture.h"
#include "eq/curve_export.h"
#include "eq/graph_picture.h"
#include "model/addressing.h"
#include "model/filter_import.h"
#include "ui/edit_history.h"
#include "ui/eq_file_actions.h"
#include "ui/page_handlers.h"

namespace cantovox::test {
namespace {

// Room EQ Wizard's filter settings: an OFF line, a skipped type and a clamped gain.
constexpr const char* kRewFile =
    "Filter Settings file\r\n"
    "\r\n"
    "Room EQ V5.20\r\n"
    "Equaliser: Generic\r\n"
    "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -8.0 dB  Q  4.00\r\n"
    "Filter  2: OFF PK       Fc  100.0 Hz  Gain  -3.0 dB  Q  2.00\r\n"
    "Filter  3: ON  HP       Fc   30.0 Hz\r\n"
    "Filter  4: ON  LS       Fc    105 Hz  Gain   3.5 dB\r\n"
    "Filter  5: ON  HS       Fc   8000 Hz  Gain  30.0 dB  Q  0.71\r\n";

// Equalizer APO configuration lines.
constexpr const char* kApoFile =
    "Preamp: -6.5 dB\n"
    "Filter 1: ON PK Fc 1.2 kHz Gain -4 dB Q 2\n"
    "Filter 2: ON NO Fc 60 Hz\n";

struct FileRig : AppFixture {
    FileRig() {
        EXPECT_TRUE(connect());
        settle();
        messages->setQuestionSink([this](const QString& caption, const QString& text) {
            askedQuestions.push_back(caption + QStringLiteral(": ") + text);
            return answer;
        });
    }
    EqFileActions& files() { return controller->eqFiles(); }
    QString write(const char* name, const char* text) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    const ParamTable& box() { return virtualBox.memory().params(); }

    QTemporaryDir dir;
    bool answer = true;
};

TEST(EqFileActionsTest, AFilterListGoesIntoTheShownMicrophoneAndOneUndoTakesItBack) {
    FileRig rig;
    SelectTab(rig.ui(), tab::Mic2);
    RefreshControls(rig.ui(), rig.ui().currentPageGroup());
    ASSERT_EQ(rig.files().shownGroup(), grp::Mic2);
    const ParamTable before = rig.model.ParamStore;
    const QString path = rig.write("rew.txt", kRewFile);

    ASSERT_TRUE(rig.files().importFilters(path));
    rig.drain();

    // The report came first, in the window's language, naming the channel.
    ASSERT_EQ(rig.askedQuestions.size(), 1u);
    const QString& question = rig.askedQuestions[0];
    for (const char* line :
         {"滤波器 1：第 1 段 PK", "滤波器 2：跳过（OFF）", "滤波器 3：跳过（类型 HP 不导入）",
          "滤波器 4：第 2 段 LS", "滤波器 5 增益：要求 30 dB，设为 12.0dB", "导入到 麦克2？"})
        EXPECT_TRUE(question.contains(QString::fromUtf8(line))) << line << "\n"
                                                                << question.toStdString();

    // The box holds the planned bands in microphone 2; microphone 1 is untouched.
    const FilterImportPlan plan = PlanFilterImport(grp::Mic2, ParseFilterText(kRewFile));
    for (const ParamWrite& w : plan.writes)
        EXPECT_EQ(rig.box().at(w.address), w.value) << std::hex << w.address;
    EXPECT_EQ(rig.box().row(grp::Mic1), before.row(grp::Mic1));
    EXPECT_EQ(rig.box().row(grp::Mic2), rig.model.ParamStore.row(grp::Mic2));
    EXPECT_EQ(rig.controller->history().stack().count(), 1);

    // One undo: the box and the program hold microphone 2 as before.
    rig.controller->history().undo();
    rig.drain();
    EXPECT_EQ(rig.model.ParamStore.row(grp::Mic2), before.row(grp::Mic2));
    EXPECT_EQ(rig.box().row(grp::Mic2), before.row(grp::Mic2));
}

TEST(EqFileActionsTest, NothingChangesWithoutAYesOrWithoutAFilterToImport) {
    FileRig rig;
    const std::size_t from = rig.mark();

    rig.answer = false;
    EXPECT_FALSE(rig.files().importFilters(rig.write("apo.txt", kApoFile)));
    EXPECT_EQ(rig.askedQuestions.size(), 1u);

    rig.answer = true;
    struct Case {
        const char* what;
        QString path;
        const char* shown;
    };
    const Case cases[] = {
        {"no importable filter", rig.write("none.txt", "Preamp: -3 dB\nFilter 1: ON HP Fc 40 Hz\n"),
         "文件中没有可导入的滤波器"},
        {"unreadable", rig.dir.filePath(QStringLiteral("missing.txt")), "无法读取文件"},
    };
    for (const Case& c : cases) {
        rig.shownMessages.clear();
        EXPECT_FALSE(rig.files().importFilters(c.path)) << c.what;
        ASSERT_EQ(rig.shownMessages.size(), 1u) << c.what;
        EXPECT_TRUE(rig.shownMessages[0].contains(QString::fromUtf8(c.shown)))
            << rig.shownMessages[0].toStdString();
    }
    rig.drain();
    EXPECT_TRUE(rig.valueWrites(from).empty());
    EXPECT_EQ(rig.controller->history().stack().count(), 0);

    // The outputs in automatic mode ignore input: an import into them is refused.
    SelectTab(rig.ui(), tab::Main);
    AutoModeBtnClick(rig.ui(), rig.ui().w.AutoModeBtn);
    rig.drain();
    const std::size_t beforeAuto = rig.mark();
    rig.shownMessages.clear();
    EXPECT_FALSE(rig.files().importFilters(rig.write("apo.txt", kApoFile)));
    EXPECT_EQ(rig.shownMessages.size(), 1u);
    rig.drain();
    EXPECT_TRUE(rig.valueWrites(beforeAuto).empty());
    EXPECT_EQ(rig.askedQuestions.size(), 1u);  // only the one answered No above
}

TEST(EqFileActionsTest, TheShownCurveIsSavedAsCsvAndAsAPicture) {
    FileRig rig;
    ASSERT_TRUE(rig.files().importFilters(rig.write("apo.txt", kApoFile)));
    rig.drain();
    const int g = rig.files().shownGroup();
    ASSERT_EQ(g, grp::Music);

    const QString csvPath = rig.dir.filePath(QStringLiteral("curve.csv"));
    ASSERT_TRUE(rig.files().exportCurveCsv(csvPath));
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray text = csv.readAll();
    EXPECT_EQ(text.toStdString(), ResponseCurveCsv(GroupResponse(g, rig.model.ParamStore)));
    EXPECT_EQ(text.count('\n'), 464);  // the header and the 463 grid points
    EXPECT_TRUE(text.startsWith("frequency_hz,level_db\n"));

    const QString pngPath = rig.dir.filePath(QStringLiteral("curve.png"));
    ASSERT_TRUE(rig.files().exportCurvePng(pngPath));
    const QImage picture(pngPath);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), DefaultGraphPictureSize());
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
              RenderGroupPicture(rig.model.ParamStore, g, DefaultGraphPictureSize())
                  .convertToFormat(QImage::Format_RGB32));

    // A folder that does not exist: the user is told, nothing is claimed.
    rig.shownMessages.clear();
    EXPECT_FALSE(rig.files().exportCurveCsv(rig.dir.filePath(QStringLiteral("no/curve.csv"))));
    EXPECT_EQ(rig.shownMessages.size(), 1u);
}

}  // namespace
}  // namespace cantovox::test
