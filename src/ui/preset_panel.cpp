/*
 * Drives the system panel's preset files. The folder's files are listed into ValueListEditor1, and
 * a picked row puts its name into FileEdit. The two buttons then save the parameter store under
 * that name or load the named file into the store. Every action reads the name from FileEdit, so
 * what the user types there is what gets saved or loaded. A save relists the folder with the saved
 * file selected. A load waits for an idle link, lets LinkUploadHooks tell LoadPresetFile whether
 * the link is online and start the upload, and clears the edit history on success.
 */
#include "ui/preset_panel.h"

#include <QLineEdit>
#include <algorithm>

#include "link/device_link.h"
#include "presets/preset_file.h"
#include "ui/edit_history.h"
#include "ui/messages.h"
#include "ui/ui_context.h"
#include "ui/widgets/value_list_editor.h"

namespace cantovox {

namespace {

// What a successful load asks of the link: the upload while online.
class LinkUploadHooks : public PresetLoadHooks {
  public:
    explicit LinkUploadHooks(DeviceLink& link) : link_(link) {}
    bool linkOnline() const override { return link_.context().online(); }
    void startUpload() override { link_.upload(); }

  private:
    DeviceLink& link_;
};

}  // namespace

PresetPanel::PresetPanel(UiContext& ui, DeviceLink& link, MessageCentre& messages)
    : ui_(ui), link_(link), messages_(messages) {}

// A missing FileEdit reads as an empty name, and a save with an empty name does nothing.
QString PresetPanel::fileName() const {
    const auto* edit = ui_.find<QLineEdit>(QStringLiteral("FileEdit"));
    return edit != nullptr ? edit->text() : QString();
}

void PresetPanel::setFileName(const QString& name) {
    if (auto* edit = ui_.find<QLineEdit>(QStringLiteral("FileEdit")))
        edit->setText(name);
}

void PresetPanel::setFolder(const QString& folder) {
    folder_ = folder;
    ListPresetFiles();
}

void PresetPanel::ListPresetFiles(const QString& current) {
    list_.refill(folder_);
    // indexOf gives -1 for a name that is not listed, including the default empty name, and max
    // turns that into row 0.
    const int row = std::max(0, static_cast<int>(list_.names().indexOf(current)));
    auto* view = ui_.find<ValueListEditor>(QStringLiteral("ValueListEditor1"));
    if (view != nullptr) {
        QStringList keys;
        keys.reserve(list_.count());
        for (int i = 0; i < list_.count(); ++i)
            keys.append(PresetList::keyOf(i));
        view->setRows(keys, list_.names());
        // The current cell is set only for a non-empty list, but FileEdit is always set from
        // nameAt(row).
        if (!list_.empty())
            view->setCurrentCell(row, 1);
    }
    setFileName(list_.nameAt(row));
}

void PresetPanel::ValueListEditor1Click(int row) {
    if (row < 0 || row >= list_.count())
        return;
    setFileName(list_.nameAt(row));
    // FileEdit takes the keyboard focus only once the window has been shown.
    if (ui_.state.windowShown) {
        if (auto* edit = ui_.find<QLineEdit>(QStringLiteral("FileEdit")))
            edit->setFocus(Qt::MouseFocusReason);
    }
}

void PresetPanel::RzBmpButton120Click() {
    const QString name = fileName();
    if (name.isEmpty())
        return;
    const bool zh = messages_.chineseShown();
    // Each listed file of exactly this name asks its own question, and any Cancel stops the save.
    // With no such file, the save goes ahead without asking.
    const int equal = list_.countEqual(name);
    for (int i = 0; i < equal; ++i) {
        const bool overwrite =
            messages_.askQuestion(zh ? QStringLiteral("*系统提示*") : QStringLiteral("*Confirm*"),
                                  zh ? QStringLiteral("文件已存在,覆盖它吗?")
                                     : QStringLiteral("File already exists, overwrite it right?"),
                                  MessageCentre::Buttons::OkCancel);
        if (!overwrite)
            return;
    }
    SavePresetFile(ui_.model.ParamStore, folder_, name, messages_);
    // The list is refilled with the saved name as current, so its row becomes selected and
    // FileEdit keeps that name.
    ListPresetFiles(name);
}

void PresetPanel::RzBmpButton119Click() {
    const QString name = fileName();
    const bool zh = messages_.chineseShown();
    const QString question =
        (zh ? QStringLiteral("加载模式：") : QStringLiteral("Load File Data：")) + name +
        QStringLiteral(" ?");
    if (!messages_.askQuestion(QStringLiteral("Confirm"), question, MessageCentre::Buttons::YesNo))
        return;
    // Offline (or when the link is lost meanwhile) the file is still read into the store.
    link_.whenIdle([this, name](bool) {
        LinkUploadHooks hooks(link_);
        // The name is captured by value, so an edit to FileEdit after the question does not change
        // which file is loaded; the callback's bool argument is not used.
        const PresetStatus loaded =
            LoadPresetFile(ui_.model.ParamStore, folder_, name, messages_, hooks);
        // The file's values replace what the edits were made on.
        if (loaded == PresetStatus::Ok && ui_.history != nullptr)
            ui_.history->clear();
    });
}

}  // namespace cantovox
