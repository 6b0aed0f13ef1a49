#pragma once
// The EQ tools beside the graph: undo and redo of the user's edits, a measurement program's
// filter list imported into the shown channel (the report shown first, the import one undo
// step), and the shown channel's curve saved as CSV numbers or as a picture.
//
// The files are chosen through a FileChooser, so that tests (and scripts) name them without a
// dialog; the window's own chooser is the file dialog.

#include <QObject>
#include <QString>
#include <functional>

#include "ui/ui_context.h"

class QWidget;

namespace cantovox {

class ControlFactory;
class EditHistory;
class MessageCentre;

// The group of buttons (UndoBtn, RedoBtn, ImportFilterBtn, ExportCurveBtn) for the bottom panel.
QWidget* buildEditTools(ControlFactory& f, QWidget* parent);

class EqFileActions : public QObject {
    Q_OBJECT
  public:
    enum class FileKind { FilterList, CurveCsv, CurvePng };
    // The file to read (FilterList) or to write; empty when the user cancels.
    using FileChooser = std::function<QString(FileKind kind, const QString& suggestedName)>;

    EqFileActions(UiContext& ui, EditHistory& history, MessageCentre& messages, QWidget* window,
                  QObject* parent = nullptr);
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    // The device group the shown page stands for (the selected microphone, output, effect
    // engine or hint channel).
    int shownGroup() const;

    // The buttons: choose a file, then import or save.
    void ImportFilterBtnClick();
    void ExportCurveBtnClick();
    // Imports the filter list in `path` into the shown channel when the user says yes to its
    // report. Returns whether anything was imported.
    bool importFilters(const QString& path);
    // The shown channel's curve: the 463 grid points as CSV, or the graph picture as PNG.
    bool exportCurveCsv(const QString& path);
    bool exportCurvePng(const QString& path);

  private:
    QString chooseFile(FileKind kind, const QString& suggestedName) const;
    QString shownChannelName() const;
    // Writes `bytes` to `path`; a failure is shown to the user.
    bool save(const QString& path, const QByteArray& bytes);
    void showUndoState();

    UiContext& ui_;
    EditHistory& history_;
    MessageCentre& messages_;
    QWidget* window_;
    FileChooser chooser_;
};

}  // namespace cantovox
