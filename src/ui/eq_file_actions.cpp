/*
 * Provides the EQ edit tool strip and what its import and export buttons do. buildEditTools places
 * the undo, redo, import and export buttons in a two-by-two grid. EqFileActions keeps undo and
 * redo enabled to match the history's stack, and on a click asks for a file through a dialog or an
 * injected chooser. Importing reads a filter list, plans writes for the shown group, confirms with
 * a report and applies them as one history step. Exporting turns the shown group's response into
 * CSV text or a PNG picture, and both are written through a whole-file save.
 */
#include "ui/eq_file_actions.h"

#include <QBuffer>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>

#include "eq/curve_export.h"
#include "eq/graph_picture.h"
#include "model/addressing.h"
#include "model/filter_import.h"
#include "model/filter_import_report.h"
#include "presets/filter_file.h"
#include "presets/preset_file.h"
#include "ui/control_factory.h"
#include "ui/edit_history.h"
#include "ui/graph_binding.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/tab_button.h"

namespace cantovox {

namespace {

// The order sets each button's place: index i goes to row i/2, column i%2. So Undo and Redo share
// the top row, and Import and Export the bottom one.
constexpr const char* kToolButtons[] = {"UndoBtn", "RedoBtn", "ImportFilterBtn", "ExportCurveBtn"};

}  // namespace

QWidget* buildEditTools(ControlFactory& f, QWidget* parent) {
    auto* tools = new QWidget(parent);
    // The name is set before reg because reg files the widget under its objectName.
    tools->setObjectName(QStringLiteral("EditToolsGrop"));
    f.reg(tools);
    auto* grid = new QGridLayout(tools);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const char* name : kToolButtons) {
        grid->addWidget(f.button(QLatin1String(name), tools), i / 2, i % 2);
        ++i;
    }
    return tools;
}

EqFileActions::EqFileActions(UiContext& ui, EditHistory& history, MessageCentre& messages,
                             QWidget* window, QObject* parent)
    : QObject(parent), ui_(ui), history_(history), messages_(messages), window_(window) {
    // The buttons' clicks come through the window's handler table; their look follows the
    // history here.
    QUndoStack& stack = history_.stack();
    connect(&stack, &QUndoStack::canUndoChanged, this, &EqFileActions::showUndoState);
    connect(&stack, &QUndoStack::canRedoChanged, this, &EqFileActions::showUndoState);
    // Called once at construction so the buttons match the stack before its first change signal; a
    // button that is not registered is skipped.
    showUndoState();
}

void EqFileActions::showUndoState() {
    if (auto* b = ui_.find<BitmapButton>(QStringLiteral("UndoBtn")))
        b->setEnabled(history_.stack().canUndo());
    if (auto* b = ui_.find<BitmapButton>(QStringLiteral("RedoBtn")))
        b->setEnabled(history_.stack().canRedo());
}

int EqFileActions::shownGroup() const {
    // The current page address is mapped to a device address through the channel selection, and
    // that address's group is the one shown.
    return groupOf(ToDeviceAddress(ui_.model.Selection, ui_.model.CurrentPage));
}

QString EqFileActions::shownChannelName() const {
    const int t = ui_.model.CurrentPageIndex;
    // The current page's tab caption names the channel. An index out of range or an empty tab slot
    // falls back to the group number as text.
    if (t >= 0 && t < static_cast<int>(ui_.registry.pageTabs.size())) {
        if (const TabButton* tab = ui_.registry.pageTabs[static_cast<std::size_t>(t)])
            return tab->text();
    }
    return QString::number(shownGroup());
}

QString EqFileActions::chooseFile(FileKind kind, const QString& suggestedName) const {
    // An injected chooser replaces the dialogs entirely and receives the same kind and suggested
    // name.
    if (chooser_)
        return chooser_(kind, suggestedName);
    if (kind == FileKind::FilterList) {
        return QFileDialog::getOpenFileName(
            window_, localText(ui_.UiLanguage, "导入滤波器", "Import filters"), QString(),
            localText(ui_.UiLanguage, "滤波器列表 (*.txt);;所有文件 (*)",
                      "Filter lists (*.txt);;All files (*)"));
    }
    // Both export kinds use a save dialog seeded with the suggested name; only the file filter
    // differs.
    const bool csv = kind == FileKind::CurveCsv;
    return QFileDialog::getSaveFileName(
        window_, localText(ui_.UiLanguage, "导出曲线", "Export curve"), suggestedName,
        csv ? localText(ui_.UiLanguage, "CSV 文件 (*.csv)", "CSV files (*.csv)")
            : localText(ui_.UiLanguage, "PNG 图片 (*.png)", "PNG pictures (*.png)"));
}

void EqFileActions::ImportFilterBtnClick() {
    const QString path = chooseFile(FileKind::FilterList, {});
    // An empty path, as from a cancelled dialog, imports nothing.
    if (!path.isEmpty())
        importFilters(path);
}

void EqFileActions::ExportCurveBtnClick() {
    QMenu menu(window_);
    QAction* csv = menu.addAction(localText(ui_.UiLanguage, "曲线数据 (CSV)…", "Curve as CSV…"));
    QAction* png =
        menu.addAction(localText(ui_.UiLanguage, "曲线图 (PNG)…", "Curve as picture (PNG)…"));
    auto* button = ui_.find<BitmapButton>(QStringLiteral("ExportCurveBtn"));
    // The menu opens just below the export button's bottom-left corner, or at the mouse if the
    // button is not registered. Dismissing it leaves chosen null, which matches neither action, so
    // nothing is exported.
    QAction* chosen = menu.exec(button != nullptr ? button->mapToGlobal(QPoint(0, button->height()))
                                                  : QCursor::pos());
    // For group 3 the suggested names are curve-group3.csv and curve-group3.png.
    const QString base = QStringLiteral("curve-group%1").arg(shownGroup());
    if (chosen == csv) {
        const QString path = chooseFile(FileKind::CurveCsv, base + QStringLiteral(".csv"));
        if (!path.isEmpty())
            exportCurveCsv(path);
    } else if (chosen == png) {
        const QString path = chooseFile(FileKind::CurvePng, base + QStringLiteral(".png"));
        if (!path.isEmpty())
            exportCurvePng(path);
    }
}

bool EqFileActions::importFilters(const QString& path) {
    // An import is refused while the output page is locked, before any file is read.
    if (graph_binding::outputPageLocked(ui_)) {
        ui_.showMessage(QStringLiteral("自动模式下输出通道不能修改，请先切换到手动模式。"),
                        QStringLiteral("The outputs follow the automatic mode: switch to manual "
                                       "mode to change them."));
        return false;
    }
    QString error;
    const std::optional<std::string> bytes = ReadFilterFile(path, &error);
    // The read error text follows a Chinese prefix and stands alone as the English message.
    if (!bytes) {
        ui_.showMessage(QStringLiteral("无法读取文件：") + error, error);
        return false;
    }
    // The plan is built for the group shown now. Its report appears both when nothing can be
    // imported and in the confirmation question.
    const FilterImportPlan plan = PlanFilterImport(shownGroup(), ParseFilterText(*bytes));
    const QString report =
        QString::fromStdString(FilterImportReportText(plan.report, ui_.UiLanguage));
    if (!plan.importsAnything()) {
        ui_.showMessage(
            QStringLiteral("文件中没有可导入的滤波器（PK、LS 或 HS 类型且为 ON）。\n") + report,
            QStringLiteral("The file holds no filter to import (an ON filter of type "
                           "PK, LS or HS).\n") +
                report);
        return false;
    }
    const QString question =
        report + QStringLiteral("\n") +
        localText(ui_.UiLanguage, "导入到 %1？", "Import into %1?").arg(shownChannelName());
    // Declining leaves the store and the history untouched.
    if (!messages_.askQuestion(localText(ui_.UiLanguage, "导入滤波器", "Import filters"), question,
                               MessageCentre::Buttons::YesNo))
        return false;
    // All planned writes become one undo step, so a single undo takes the whole import back.
    history_.applyAsOneStep(plan.writes);
    return true;
}

bool EqFileActions::exportCurveCsv(const QString& path) {
    // The CSV comes from the shown group's response computed from the current parameter store.
    const std::string csv = ResponseCurveCsv(GroupResponse(shownGroup(), ui_.model.ParamStore));
    return save(path, QByteArray::fromStdString(csv));
}

bool EqFileActions::exportCurvePng(const QString& path) {
    const QImage picture =
        RenderGroupPicture(ui_.model.ParamStore, shownGroup(), DefaultGraphPictureSize());
    // The picture is encoded to PNG in memory first, so the file goes through the same whole-file
    // save as the CSV.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return save(path, bytes);
}

bool EqFileActions::save(const QString& path, const QByteArray& bytes) {
    // Written whole or not at all, as preset files are: an existing file is replaced only by a
    // complete one.
    QString error;
    if (WritePresetBytes(path, std::string_view(bytes.constData(), bytes.size()), &error))
        return true;
    // A failed write shows the error and reports false to the caller.
    ui_.showMessage(QStringLiteral("无法保存：") + error, error);
    return false;
}

}  // namespace cantovox
