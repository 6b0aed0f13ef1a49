/*
 * Builds the frameless main window and keeps its geometry. The constructor stacks a title strip,
 * the tab bar and a body row inside a one-pixel frame: the body holds the stacked form pages with
 * the bottom panel, and the 260-pixel system panel. It also adds a floating unlock panel and an
 * off-screen focus field. Each named widget is registered through the ControlFactory so that
 * ui_->find can look it up later. Handlers are connected only after every control exists. At run
 * time the window centres itself on its first show, keeps the unlock panel placed on each resize,
 * starts a system drag on a bare left press, and toggles maximise by hand.
 */
#include "ui/main_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "model/catalogue.h"
#include "ui/control_factory.h"
#include "ui/language.h"
#include "ui/link_button_role.h"
#include "ui/page_builder.h"
#include "ui/page_handlers.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/look.h"
#include "ui/widgets/tab_button.h"

namespace cantovox {

namespace {

// The design size that the constructor gives the window as its last step.
constexpr int kDesignWidth = 1204;
constexpr int kDesignHeight = 609;

const char* kWindowStyle =
    "QWidget#TForm1{background:white;}"
    "QWidget#TForm1Frame{border:1px solid #3c4452;background:white;}"
    "QGroupBox{border:1px solid #d0d4da;border-radius:4px;margin-top:9px;padding-top:2px;"
    "font-weight:bold;color:#3c4452;}"
    "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;}"
    "QComboBox{padding:0 1px;min-height:18px;}"
    "QLineEdit{min-height:18px;}";

// A 25-pixel strip holding the title, the hidden SysLogoLabel and SysLogoEdit pair that
// LockPanel::LinkLabelDblClick opens, and the three window buttons pushed to the right by the
// stretch.
QWidget* titleStrip(ControlFactory& f, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("Image2"));
    f.reg(strip);
    strip->setFixedHeight(25);
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, look::kTitleStrip);
    strip->setPalette(pal);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(8, 0, 2, 0);
    h->setSpacing(4);
    auto* title =
        f.label(QStringLiteral("RzLabel9"), QStringLiteral("Cantovox 3.4"), {}, strip, false);
    title->setStyleSheet(QStringLiteral("color:white;font-weight:bold;"));
    h->addWidget(title);
    auto* logo = f.label(QStringLiteral("SysLogoLabel"), QStringLiteral("运行："),
                         QStringLiteral("Run:"), strip);
    logo->setStyleSheet(QStringLiteral("color:white;"));
    logo->hide();
    h->addWidget(logo);
    auto* logoEdit = new QLineEdit(strip);
    logoEdit->setObjectName(QStringLiteral("SysLogoEdit"));
    logoEdit->setFixedWidth(120);
    logoEdit->hide();
    h->addWidget(f.reg(logoEdit));
    h->addStretch(1);
    // names and glyphs are paired by index, so both arrays and the loop count must stay at three.
    // RzBmpButton2 gets the minimise glyph and RzBmpButton1 the maximise glyph, matching
    // RzBmpButton2Click and RzBmpButton1Click below.
    const char* names[] = {"RzBmpButton2", "RzBmpButton1", "RzBmpButton3"};
    const char* glyphs[] = {"–", "□", "✕"};
    for (int i = 0; i < 3; ++i) {
        auto* b = f.button(QLatin1String(names[i]), QString::fromUtf8(glyphs[i]), strip);
        b->setFixedSize(30, 21);
        h->addWidget(b);
    }
    return strip;
}

QWidget* tabBar(UiContext& ui, ControlFactory& f, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("RzGroupBox17"));
    f.reg(bar);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(52, 58, 68));
    bar->setPalette(pal);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 3, 4, 3);
    h->setSpacing(2);
    // One TabButton per pageInfos entry, keyed by its page index. Only page 0 is drawn selected at
    // start.
    for (const auto& p : pageInfos()) {
        TabButton* t =
            f.tab(qstr(p.tabButton), qstr(p.captionZh), qstr(p.captionEn), p.pageIndex, bar);
        t->setSelectedLook(p.pageIndex == 0);
        // The tab of page index 9 is built but starts hidden.
        if (p.pageIndex == 9)
            t->hide();
        h->addWidget(t);
    }
    h->addStretch(1);
    auto* link = f.label(QStringLiteral("LinkLabel"), QStringLiteral("设备未连接"),
                         QStringLiteral("Off Line"), bar);
    link->setStyleSheet(QStringLiteral("color:#e0e0e0;"));
    h->addWidget(link);
    auto* id = f.label(QStringLiteral("DeviceIDLabel"), {}, {}, bar, false);
    id->setStyleSheet(QStringLiteral("color:#a0a8b4;"));
    h->addWidget(id);
    h->addSpacing(8);
    // The language button is a tab with page index 0. Its Chinese caption is "English" and its
    // English caption is "中文", so it always names the language it switches to.
    h->addWidget(f.tab(QStringLiteral("RzToolButton11"), QStringLiteral("English"),
                       QStringLiteral("中文"), 0, bar));
    auto* linkBtn = f.button(QStringLiteral("LinkBtn"), bar);
    linkBtn->setMinimumWidth(64);
    h->addWidget(linkBtn);
    // UnLinkBtn takes its caption from the language at build time and starts hidden. LinkBtn above
    // gets no caption here.
    f.button(QStringLiteral("UnLinkBtn"), linkButtonCaption(LinkButtonRole::Unlink, ui.UiLanguage),
             bar)
        ->hide();
    return bar;
}

// The unlock panel is a child of root_ but is added to no layout. It floats above the pages,
// hidden, at a fixed 420 by 60 size, and resizeEvent places it.
QWidget* unlockPanel(ControlFactory& f, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("FirstCheckGrop"));
    f.reg(panel);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(
        QStringLiteral("QWidget#FirstCheckGrop{background:#f4f5f7;"
                       "border:2px solid #f39800;border-radius:6px;}"));
    auto* h = new QHBoxLayout(panel);
    h->addWidget(f.label(QStringLiteral("FirstCheckLabel"), QStringLiteral("输入解锁密码："),
                         QStringLiteral("Unlock password:"), panel));
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("PanelPassWordEdit"));
    // Masked input of at most six characters.
    edit->setMaxLength(6);
    edit->setEchoMode(QLineEdit::Password);
    h->addWidget(f.reg(edit));
    h->addWidget(f.button(QStringLiteral("RzBmpButton4"), panel));
    panel->setFixedSize(420, 60);
    panel->hide();
    return panel;
}

}  // namespace

MainWindow::MainWindow(ModelContext& model, LinkPort& link, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui_(std::make_unique<UiContext>(model, link)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Cantovox 3.4"));
    setStyleSheet(QLatin1String(kWindowStyle));
    ControlFactory f(*ui_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    root_ = new QWidget(this);
    root_->setObjectName(QStringLiteral("TForm1Frame"));
    outer->addWidget(root_);
    // The one-pixel margins leave the TForm1Frame border from kWindowStyle visible around the
    // content.
    auto* v = new QVBoxLayout(root_);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(0);
    v->addWidget(titleStrip(f, root_));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    auto* main = new QWidget(root_);
    main->setObjectName(QStringLiteral("MaINGroupBox2"));
    f.reg(main);
    auto* mv = new QVBoxLayout(main);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->setSpacing(4);
    mv->addWidget(tabBar(*ui_, f, main));
    auto* pages = new QStackedWidget(main);
    pages->setObjectName(QStringLiteral("FormPageItem"));
    f.reg(pages);
    buildFormPages(*ui_, f, pages);
    // With stretch factors 3 and 2, the pages take three fifths of the spare height and the bottom
    // panel two fifths.
    mv->addWidget(pages, 3);
    // buildBottomPanel stores the graph area through the pointer; graphArea() returns it.
    mv->addWidget(buildBottomPanel(f, main, &graphArea_), 2);
    body->addWidget(main, 1);

    auto* sys = new QWidget(root_);
    sys->setObjectName(QStringLiteral("RzGroupBox2"));
    f.reg(sys);
    sys->setFixedWidth(260);
    auto* sv = new QVBoxLayout(sys);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(buildSystemPanel(f, sys));
    body->addWidget(sys);
    v->addLayout(body, 1);

    unlockPanel(f, root_);
    // The off-screen field that takes the keyboard focus after a tab click.
    auto* park = new QLineEdit(root_);
    park->setObjectName(QStringLiteral("Examplexx"));
    // Placed at -200,-200 with a 10 by 10 size, the field can hold focus without being seen.
    park->setGeometry(-200, -200, 10, 10);
    f.reg(park);

    // The window target is set before ConnectHandlers so handlers bound now can reach the window.
    handlerTargets_.window = this;
    ConnectHandlers(*ui_, &handlerTargets_);
    ShowFixedCaptions(*ui_, this);
    resize(kDesignWidth, kDesignHeight);
}

// Members are destroyed after this body, and the QWidget base deletes its remaining children only
// after that. Deleting root_ here removes every control while ui_ and handlerTargets_ still exist.
MainWindow::~MainWindow() {
    // The controls go before the binding state their handlers refer to.
    delete root_;
    root_ = nullptr;
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centring and firstShown happen on the first show only. Later shows, such as after a restore
    // from minimise, keep the position.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (QScreen* s = screen()) {
            const QRect avail = s->availableGeometry();
            // rect() is in local coordinates, so its centre is half the window size. Example: an
            // available area of 1920 by 1040 at 0,0 has its centre at 959,519. A 1204 by 609
            // window has its centre at 601,304, so the window moves to 358,215.
            move(avail.center() - rect().center());
        }
        emit firstShown();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Example at the design size: x = (1204 - 420) / 2 = 392 and y = (609 - 60) / 3 = 183. The
    // panel sits centred across and a third of the way down.
    if (QWidget* panel = ui_->find<QWidget>(QStringLiteral("FirstCheckGrop")))
        panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 3);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Pressing on the window's own surface drags the window.
    if (event->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MainWindow::RzBmpButton1Click() {
    // Restoring reuses the geometry saved just before maximising.
    if (maximised_) {
        maximised_ = false;
        setGeometry(normalGeometry_);
        return;
    }
    // The normal geometry is saved before maximised_ changes, so restoredGeometry() and the
    // restore branch return the pre-maximise rectangle.
    normalGeometry_ = geometry();
    maximised_ = true;
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
}

void MainWindow::RzBmpButton2Click() {
    showMinimized();
}

}  // namespace cantovox
