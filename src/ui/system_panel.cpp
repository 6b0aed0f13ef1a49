// AdvPageControl1, the system panel: "主控界面" with the working volumes, the panel lock, the
// panel password, the network address and the quick recall of the memory modes; "系统设定"
// with the maximum volumes, the memory modes and the preset files; and a third page whose tab
// is hidden.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/catalogue.h"
#include "presets/mode_names.h"
#include "ui/page_builder.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/section_box.h"
#include "ui/widgets/tab_sheet.h"
#include "ui/widgets/value_list_editor.h"

namespace cantovox {

namespace {

// Creates the edit with its starting text and the object name that SystemPage and the handlers
// look it up by. It is registered with the factory and returned as f.reg gives it back.
QLineEdit* lineEdit(ControlFactory& f, const char* name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    return f.reg(e);
}

// The volume rows of slots first..last, with the limit markers over the working bars.
SectionBox* volumes(ControlFactory& f, const char* name, const char* zh, const char* en, int first,
                    int last, bool markers, QWidget* parent) {
    // One row per SystemVolumes slot from first to last. The main page asks for 0..2 (the working
    // volumes) and the settings page for 3..5 (their limits), which is the split placeMarker and
    // SysMusInputLevelClick's volume handler rely on (kFirstLimitSlot is 3).
    SectionBox* box =
        buildParamSection(f, QLatin1String(name), QString::fromUtf8(zh), QString::fromUtf8(en),
                          grp::SystemVolumes, first, last, parent);
    // Only the working-volume box gets the three limit markers. placeMarker moves a marker only
    // when it has the same parent as its bar, so the markers are created inside this box, where
    // the working bars are built.
    if (markers) {
        for (const char* m : {"MicMaxImage", "MusMaxImage", "EffMaxImage"})
            f.fixed(m, box)->show();
    }
    return box;
}

// Each page is a TabSheet carrying both captions; buildSystemPanel copies the caption to its tab
// and follows captionChanged.
TabSheet* mainSettingPage(ControlFactory& f) {
    auto* page = f.reg(new TabSheet(QStringLiteral("SysMainTabSheet"), QStringLiteral("主控界面"),
                                    QStringLiteral("Main Setting")));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(volumes(f, "SysVolumeGroup", "音量", "Volume", 0, 2, true, page));

    SectionBox* lock =
        f.section(QStringLiteral("SysPanelGroup"), QStringLiteral(" 联机密码/键盘锁"),
                  QStringLiteral("Panel Lock"), page);
    auto* lh = new QHBoxLayout(lock);
    // This is the on/off pair that SysMusInputLevelClick presses together and sends as one value.
    for (const char* n : {"SysPanelBtn1", "SysPanelBtn2"})
        lh->addWidget(f.fixed(n, lock));
    v->addWidget(lock);

    SectionBox* pass = f.section(QStringLiteral("SysPassGroup"), QStringLiteral("密码修改"),
                                 QStringLiteral("Password"), page);
    auto* pg = new QGridLayout(pass);
    // Besides the four-digit limit set below, SystemPage::digitsOnly gives this field and the next
    // a digits-only validator.
    auto* oldPass = lineEdit(f, "PassPanelLabel1", {}, pass);
    auto* newPass = lineEdit(f, "NewPassLabel1", {}, pass);
    // Four digits each, never shown.
    for (QLineEdit* e : {oldPass, newPass}) {
        e->setMaxLength(4);
        e->setEchoMode(QLineEdit::Password);
    }
    // The new-password field starts disabled.
    newPass->setEnabled(false);
    pg->addWidget(oldPass, 0, 0);
    pg->addWidget(f.button(QStringLiteral("RzBmpButton22"), pass), 0, 1);
    pg->addWidget(newPass, 1, 0);
    pg->addWidget(f.button(QStringLiteral("RzBmpButton23"), pass), 1, 1);
    v->addWidget(pass);

    SectionBox* net = f.section(QStringLiteral("SysIPGroup"), QStringLiteral("IP地址/端口："),
                                QStringLiteral("IP/Port:"), page);
    auto* nh = new QHBoxLayout(net);
    nh->addWidget(lineEdit(f, "IPstrEdit", QStringLiteral("192.168.1.100"), net), 3);
    nh->addWidget(lineEdit(f, "IPPortStrEdit", QStringLiteral("8899"), net), 1);
    v->addWidget(net);

    // The quick recall of the six memory modes.
    SectionBox* quick = f.section(QStringLiteral("SysQuickModeGroup"), QStringLiteral("调用模式："),
                                  QStringLiteral("Load Mode:"), page);
    auto* qh = new QHBoxLayout(quick);
    qh->setSpacing(3);
    // Six buttons, captioned 1 to 6. The first is named SysFactoryBtn with no suffix and the rest
    // SysFactoryBtn2..SysFactoryBtn6; the tag holds the mode index. For example, i = 2 gives
    // "SysFactoryBtn3", caption "3" and tag 2.
    for (int i = 0; i < 6; ++i) {
        const QString name =
            i == 0 ? QStringLiteral("SysFactoryBtn") : QStringLiteral("SysFactoryBtn%1").arg(i + 1);
        auto* b = f.button(name, QString::number(i + 1), quick);
        b->setTag(i);
        b->setMinimumWidth(24);
        qh->addWidget(b);
    }
    v->addWidget(quick);
    v->addStretch(1);
    return page;
}

// The memory modes: the mode box, the name of the selected mode, recall and save.
SectionBox* modeSection(ControlFactory& f, QWidget* page) {
    SectionBox* modes = f.section(QStringLiteral("SysModeGroup"), QStringLiteral("保存 / 调用模式"),
                                  QStringLiteral("Load/Save Mode"), page);
    auto* mg = new QGridLayout(modes);
    mg->setVerticalSpacing(3);
    // The mode box, its label texts and its control kind come from catalogue entry 2 of the System
    // group, so f.make builds it like any other bound parameter.
    const auto modeEntry = entryAt(grp::System, 2);
    mg->addWidget(f.label(QStringLiteral("SysModeLabel"), qstr(modeEntry->labelZh),
                          qstr(modeEntry->labelEn), modes),
                  0, 0);
    mg->addWidget(f.make(*modeEntry, modeEntry->control, modes), 0, 1);
    auto* name = lineEdit(f, "PresetModeEdit", {}, modes);
    // The name field takes at most kModeNameLength characters.
    name->setMaxLength(kModeNameLength);
    mg->addWidget(name, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(f.button(QStringLiteral("SysLoadModeBtn"), modes));
    buttons->addWidget(f.button(QStringLiteral("SysSaveModeBtn"), modes));
    mg->addLayout(buttons, 2, 0, 1, 2);
    mg->setColumnStretch(1, 1);
    return modes;
}

// The preset files: the list, the name field, load into the box and save to the PC. The two
// buttons for single-mode and whole-box files have no action and stay hidden.
SectionBox* fileSection(ControlFactory& f, QWidget* page) {
    SectionBox* files = f.section(QStringLiteral("SysFileGroup"), QStringLiteral("参数文件"),
                                  QStringLiteral("Parameter File"), page);
    auto* fg = new QGridLayout(files);
    fg->setVerticalSpacing(3);
    // These buttons are created under their names and then hidden.
    for (const char* hidden : {"RzBmpButton24", "RzBmpButton25"})
        f.button(QLatin1String(hidden), files)->hide();
    auto* list = f.reg(new ValueListEditor(QStringLiteral("ValueListEditor1"), files));
    list->setMinimumHeight(120);
    fg->addWidget(list, 0, 0, 1, 2);
    fg->addWidget(lineEdit(f, "FileEdit", {}, files), 1, 0, 1, 2);
    fg->addWidget(f.button(QStringLiteral("RzBmpButton119"), files), 2, 0);
    fg->addWidget(f.button(QStringLiteral("RzBmpButton120"), files), 2, 1);
    f.button(QStringLiteral("RzBmpButton118"), files)->hide();
    return files;
}

TabSheet* limitsPage(ControlFactory& f) {
    auto* page = f.reg(new TabSheet(QStringLiteral("SysSetTabSheet"), QStringLiteral("系统设定"),
                                    QStringLiteral("System setting")));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(volumes(f, "SysMaxVolGroup", "最大音量设置", "Max volume Set", 3, 5, false, page));
    v->addWidget(modeSection(f, page));
    // Stretch 1 gives the file section the height left over on the page, so the list grows with
    // the window.
    v->addWidget(fileSection(f, page), 1);
    return page;
}

// Holds SysUserMangerGrop, a plain QWidget registered under its name, with the user/manager pair
// and the volume-run pair. SysMusInputLevelClick disables this group after the user/manager pair
// is pressed.
TabSheet* hiddenPage(ControlFactory& f) {
    auto* page = f.reg(new TabSheet(QStringLiteral("SysSetTabSheet2"), QStringLiteral("系统设定"),
                                    QStringLiteral("System setting")));
    auto* v = new QVBoxLayout(page);
    auto* users = new QWidget(page);
    users->setObjectName(QStringLiteral("SysUserMangerGrop"));
    f.reg(users);
    auto* uh = new QHBoxLayout(users);
    for (const char* n : {"SysUserBtn", "SysManagerBtn", "SysVolRunBtn1", "SysVolRunBtn2"})
        uh->addWidget(f.fixed(n, users));
    v->addWidget(users);
    v->addStretch(1);
    return page;
}

}  // namespace

QTabWidget* buildSystemPanel(ControlFactory& f, QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("AdvPageControl1"));
    f.reg(tabs);
    // The order fixes the indices 0, 1 and 2. ShowUnlockPanel's setCurrentIndex(0) relies on the
    // main page being first. Each lambda captures the index its page got, so a caption change
    // renames only that page's tab.
    for (TabSheet* page : {mainSettingPage(f), limitsPage(f), hiddenPage(f)}) {
        const int index = tabs->addTab(page, page->caption());
        QObject::connect(page, &TabSheet::captionChanged, tabs,
                         [tabs, index](const QString& c) { tabs->setTabText(index, c); });
    }
    // The third page stays in the widget, so its controls exist and are registered; only its tab
    // is kept off the tab bar.
    tabs->setTabVisible(2, false);
    return tabs;
}

}  // namespace cantovox
