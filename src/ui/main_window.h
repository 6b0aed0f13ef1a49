#pragma once
// TForm1, the main window: borderless, a title strip with the title and the minimise,
// maximise and close buttons, the tab bar, the page control FormPageItem with its pages, the
// bottom panel AdvPanel1 with the graph area and the mode, EQ and copy buttons, and the
// system panel AdvPageControl1 on the right. Every control is built from the catalogue
// (page_builder) and named as the catalogue names it.
//
// The window owns its UiContext and connects its controls to their handlers once its pages
// are built (ConnectHandlers). Start-up (BuildControlRegistry twice, ResetEqGroup(kAllGroups),
// selecting the music tab), the tab and language buttons, keyboard shortcuts and value entry
// are run by the program's start-up code on top of this.

#include <QWidget>
#include <memory>

#include "ui/handler_table.h"
#include "ui/ui_context.h"

class QLabel;

namespace cantovox {

class TabButton;
class BitmapButton;

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    MainWindow(ModelContext& model, LinkPort& link, QWidget* parent = nullptr);
    ~MainWindow() override;

    UiContext& ui() { return *ui_; }
    const UiContext& ui() const { return *ui_; }

    // The graph area of AdvPanel1 (AdvPanel2): the EQ graph widget goes in here.
    QWidget* graphArea() const { return graphArea_; }

    // The objects whose handlers the window's controls reach (ConnectHandlers): the window
    // itself from the start, the others while they exist.
    HandlerTargets& handlerTargets() { return handlerTargets_; }

    // RzBmpButton1Click: maximise within the screen's available geometry, or restore.
    void RzBmpButton1Click();
    bool maximised() const { return maximised_; }
    // The window's rectangle when it is not maximised.
    QRect restoredGeometry() const { return maximised_ ? normalGeometry_ : geometry(); }
    // RzBmpButton2Click: minimise.
    void RzBmpButton2Click();

  signals:
    // The first time the window is shown (FormShow).
    void firstShown();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::unique_ptr<UiContext> ui_;
    HandlerTargets handlerTargets_;
    QWidget* root_ = nullptr;
    QWidget* graphArea_ = nullptr;
    bool shownOnce_ = false;
    bool maximised_ = false;
    QRect normalGeometry_;
};

}  // namespace cantovox
