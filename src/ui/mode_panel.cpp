/*
 * Drives the memory-mode controls of the system panel. Selecting an item copies its name into
 * PresetModeEdit and enables saving. Loading asks a Yes/No question, then queues a recall through
 * the link once it is idle. Saving first checks the name with checkModeName, asks, and sends the
 * save only when the idle callback reports a connected box. The quick-recall buttons select an
 * item, refresh the name field, and then run the same load path.
 */
#include "ui/mode_panel.h"

#include <QLineEdit>

#include "link/device_frame.h"
#include "link/device_link.h"
#include "ui/messages.h"
#include "ui/ui_context.h"
#include "ui/widgets/bitmap_button.h"
#include "ui/widgets/list_box.h"

namespace cantovox {

namespace {
// Items are built as "n-name" with n from 1 to 6, so the number and dash always take two
// characters. Example: "3-Pop" gives "Pop".
constexpr int kItemPrefixLength = 2;  // "n-" of modes 1 to 6
}  // namespace

ModePanel::ModePanel(UiContext& ui, DeviceLink& link, MessageCentre& messages)
    : ui_(ui), link_(link), messages_(messages) {}

void ModePanel::modeBoxChanged(int index) {
    const auto* box = ui_.find<ListBox>(QStringLiteral("SysModeBox"));
    // A negative index, or one past the box's items, leaves the field and button unchanged.
    if (box == nullptr || index < 0 || index >= box->count())
        return;
    if (auto* edit = ui_.find<QLineEdit>(QStringLiteral("PresetModeEdit")))
        edit->setText(box->itemText(index).mid(kItemPrefixLength));
    if (auto* save = ui_.find<BitmapButton>(QStringLiteral("SysSaveModeBtn")))
        save->setEnabled(true);
}

void ModePanel::SysLoadModeBtnClick() {
    const auto* box = ui_.find<ListBox>(QStringLiteral("SysModeBox"));
    if (box == nullptr)
        return;
    const int index = box->itemIndex();
    // Nothing is asked or sent unless a selected item falls within the six modes.
    if (index < 0 || index >= kModeCount)
        return;
    const QString item = box->itemText(index);
    const bool zh = messages_.chineseShown();
    const QString question = zh ? QStringLiteral("模式切换为") + item + QStringLiteral("?")
                                : QStringLiteral("Load Mode to") + item + QStringLiteral("?");
    if (!messages_.askQuestion(QStringLiteral("Confirm"), question, MessageCentre::Buttons::YesNo))
        return;
    // Offline the recall only changes the stored current mode, as any other write would.
    link_.whenIdle([this, index](bool) { ui_.link->sendParam(wire::AddrModeRecall, index); });
}

void ModePanel::SysSaveModeBtnClick() {
    const auto* box = ui_.find<ListBox>(QStringLiteral("SysModeBox"));
    const auto* edit = ui_.find<QLineEdit>(QStringLiteral("PresetModeEdit"));
    if (box == nullptr || edit == nullptr)
        return;
    const int index = box->itemIndex();
    if (index < 0 || index >= kModeCount)
        return;
    // An empty or refused name stops with the refusal's own message, before any question is asked.
    const QString name = edit->text();
    const ModeNameRefusal refusal = checkModeName(name);
    if (refusal.refused()) {
        messages_.ShowLocalizedMessage(refusal.chinese, refusal.english);
        return;
    }
    // Builds the same "n-name" form as the list items. Example: index 2 and name "Pop" give
    // "3-Pop".
    const QString target = QString::number(index + 1) + QLatin1Char('-') + name;
    const bool zh = messages_.chineseShown();
    const QString question = zh ? QStringLiteral("保存当前模式为 ") + target + QStringLiteral("?")
                                : QStringLiteral("Save Mode to ") + target + QStringLiteral("?");
    if (!messages_.askQuestion(QStringLiteral("Confirm"), question, MessageCentre::Buttons::YesNo))
        return;
    // The name is captured by value as a std::string, so the queued callback holds its own copy.
    const std::string latin = name.toStdString();
    link_.whenIdle([this, index, latin](bool idle) {
        // Without a box the save would wait for an acknowledgement that never comes and
        // report success at the next connection: it is not sent.
        if (!idle) {
            messages_.ShowLocalizedMessage(QStringLiteral("设备未连接"),
                                           QStringLiteral("Off Line"));
            return;
        }
        link_.saveMode(index, latin);
    });
}

void ModePanel::SysFactoryBtnClick(int tag) {
    if (!link_.context().online())
        return;
    auto* box = ui_.find<ListBox>(QStringLiteral("SysModeBox"));
    // With kModeCount at 6 the index equals tag. Tag 0 picks the first item, and a tag past the
    // box's items does nothing.
    const int index = tag + kModeCount - 6;
    if (box == nullptr || index < 0 || index >= box->count())
        return;
    box->setItemIndex(index);
    // modeBoxChanged is called directly so the name field and save button follow the new
    // selection. SysLoadModeBtnClick then reads this selection and asks before recalling.
    modeBoxChanged(index);
    SysLoadModeBtnClick();
}

}  // namespace cantovox
