#pragma once
// The preset files on the system panel: the list ValueListEditor1 of the preset folder, the
// name field FileEdit, "上传数据到设备" (RzBmpButton119, load the named file into the box)
// and "保存数据到电脑" (RzBmpButton120, save the current parameters under the name).
//
// A load waits for an idle link before it touches the store: a write still in flight would
// otherwise lend its acknowledgement to the upload's first block, and queued writes would
// follow the upload and overwrite what it wrote.

#include <QString>

#include "presets/preset_list.h"

namespace cantovox {

class DeviceLink;
class MessageCentre;
class ValueListEditor;
struct UiContext;

class PresetPanel {
  public:
    PresetPanel(UiContext& ui, DeviceLink& link, MessageCentre& messages);

    // The preset folder, then ListPresetFiles.
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }

    // ListPresetFiles: refills the list from the folder; the current row is the first, or
    // the row of `current` when it is listed (after a save: the file just saved), and
    // FileEdit takes the current row's name (empty with an empty list).
    void ListPresetFiles(const QString& current = {});
    // ValueListEditor1Click: FileEdit takes the row's name and, once the window has been
    // shown, the keyboard focus.
    void ValueListEditor1Click(int row);
    // RzBmpButton120Click: save under the name in FileEdit, asking once for every listed
    // file of exactly that name whether to overwrite it.
    void RzBmpButton120Click();
    // RzBmpButton119Click: ask, then load the file named in FileEdit; while online the
    // loaded set is uploaded and every control refreshed.
    void RzBmpButton119Click();

    const PresetList& list() const { return list_; }

  private:
    QString fileName() const;
    void setFileName(const QString& name);

    UiContext& ui_;
    DeviceLink& link_;
    MessageCentre& messages_;
    QString folder_;
    PresetList list_;
};

}  // namespace cantovox
