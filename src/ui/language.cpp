/*
 * Shows captions in the current language and switches between the two. A fixed table supplies both
 * texts for the bitmap buttons that carry text. SwitchLanguage exchanges caption and
 * other-language caption on every control of a switched class, then rewrites the table's controls.
 * The link button's text comes from the link state instead of from its table row.
 */
#include "ui/language.h"

#include "ui/link_button_role.h"

#include <QWidget>
#include <array>

#include "ui/status_dialog.h"
#include "ui/widgets/control.h"

namespace cantovox {

namespace {

// Each control name appears in one row, and lookups stop at the first match. The LinkBtn row's
// texts are only seen through fixedCaption, because ShowFixedCaptions writes that button from the
// link state.
constexpr std::array<FixedCaption, 37> kFixedCaptions{{
    {"PinPPBtn", "频谱", "Spectrum"},
    {"PinDCFBtn", "低触发", "Normal"},
    {"SameBtn", "同步", "SYNC"},
    {"EQResetBtn", "EQ重置", "EQ Reset"},
    {"ManulModeBtn", "手动", "Manual"},
    {"AutoModeBtn", "自动", "Auto"},
    {"SingModeBtn", "唱歌", "Sing"},
    {"DiscoModeBtn", "热舞", "Disco"},
    {"SysLoadModeBtn", "调用设备模式", "Load Mode"},
    {"SysSaveModeBtn", "保存设备模式", "Save Mode"},
    {"RzBmpButton118", "确定", "OK"},
    {"RzBmpButton24", "单模式参数", "Alone Mode File"},
    {"RzBmpButton25", "整机参数", "All Mode File"},
    {"RzBmpButton119", "上传数据到设备", "Load File data"},
    {"RzBmpButton120", "保存数据到电脑", "Save Data to PC"},
    {"SysPanelBtn2", "启用", "Enable"},
    {"SysVolRunBtn2", "启用", "Enable"},
    {"SysPanelBtn1", "禁用", "Disable"},
    {"SysVolRunBtn1", "禁用", "Disable"},
    {"RzBmpButton22", "确定", "OK"},
    {"RzBmpButton23", "修改", "Modify"},
    {"RzBmpButton4", "确定", "OK"},
    {"MainRmuteBtn", "右静音", "R Mute"},
    {"DEQTYpeOffBtn1", "关闭", "Off"},
    {"DEQTYpeOffBtn2", "关闭", "Off"},
    {"DEQTYpeOffBtn3", "关闭", "Off"},
    {"DEQTYpeBelowBtn1", "低启动", "Below"},
    {"DEQTYpeBelowBtn2", "低启动", "Below"},
    {"DEQTYpeBelowBtn3", "低启动", "Below"},
    {"DEQTYpeAboveBtn1", "高启动", "Above"},
    {"DEQTYpeAboveBtn2", "高启动", "Above"},
    {"DEQTYpeAboveBtn3", "高启动", "Above"},
    {"UndoBtn", "撤销", "Undo"},
    {"RedoBtn", "重做", "Redo"},
    {"ImportFilterBtn", "导入滤波器…", "Import filters…"},
    {"ExportCurveBtn", "导出曲线…", "Export curve…"},
    {"LinkBtn", "联机", "Link"},  // replaced by linkButtonCaption() for the link state
}};

// Looks the name up in ui.byName first. It searches the window's children only when the name is
// not registered and a window is given.
Control* controlNamed(const UiContext& ui, QWidget* window, const QString& name) {
    QWidget* w = ui.byName.value(name, nullptr);
    if (w == nullptr && window != nullptr)
        w = window->findChild<QWidget*>(name);
    return Control::of(w);
}

}  // namespace

std::span<const FixedCaption> fixedCaptions() {
    return kFixedCaptions;
}

// Linear search of the table. A name without a row returns a null QString.
QString fixedCaption(const QString& control, int uiLanguage) {
    for (const FixedCaption& row : kFixedCaptions) {
        if (control == QLatin1String(row.control))
            return localText(uiLanguage, row.chinese, row.english);
    }
    return {};
}

void ShowFixedCaptions(UiContext& ui, QWidget* window) {
    const int language = ui.UiLanguage;
    // Without a link the button is treated as offline and offers Link.
    const bool online = ui.link != nullptr && ui.link->online();
    for (const FixedCaption& row : kFixedCaptions) {
        Control* c = controlNamed(ui, window, QString::fromLatin1(row.control));
        if (c == nullptr)
            continue;
        if (QLatin1String(row.control) == QLatin1String("LinkBtn")) {
            const LinkButtonRole role = online ? LinkButtonRole::Unlink : LinkButtonRole::Link;
            c->setCaption(linkButtonCaption(role, language));
            // Languages are 0 and 1, so 1 - language is the other one. With language 1 the
            // tool-tip caption gets the English text.
            c->setOtherCaption(linkButtonCaption(role, 1 - language));
        } else {
            c->setCaption(localText(language, row.chinese, row.english));
            c->setOtherCaption(localText(1 - language, row.chinese, row.english));
        }
    }
}

bool SwitchLanguage(UiContext& ui, QWidget* window, int language, StatusDialog* dialog) {
    // Without this guard a second call with the same language would exchange the captions back,
    // and every switched control would show the wrong language.
    if (language == ui.UiLanguage)
        return false;
    // Set before ShowFixedCaptions, which reads UiLanguage to pick each row's text.
    ui.UiLanguage = language;

    if (window != nullptr) {
        // The table's controls are written outright by ShowFixedCaptions just after this loop, so
        // they end up right whatever this swap did to them.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            Control* c = Control::of(w);
            if (c == nullptr || !isLanguageSwitched(c->toolkitClass()))
                continue;
            const QString shown = c->caption();
            c->setCaption(c->otherCaption());
            c->setOtherCaption(shown);
        }
    }
    ShowFixedCaptions(ui, window);

    if (dialog != nullptr) {
        dialog->setLanguage(language);
        // LinkLabel is read after the swap, so the dialog's copy is in the new language.
        if (Control* label = controlNamed(ui, window, QStringLiteral("LinkLabel")))
            dialog->setLinkText(label->caption());
    }
    return true;
}

}  // namespace cantovox
