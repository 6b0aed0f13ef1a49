#pragma once
// The system panel's actions beyond the bound controls: the preset files, the memory modes,
// the passwords and the access codes. Owns their logic, which the window's controls reach
// through its handler table, and the input rules of the password fields; the window's mode
// list view is the mode panel.

#include <QObject>
#include <QString>

#include "ui/lock_panel.h"
#include "ui/mode_panel.h"
#include "ui/preset_panel.h"

namespace cantovox {

class DeviceLink;
class MessageCentre;
struct UiContext;

class SystemPage : public QObject {
    Q_OBJECT
  public:
    SystemPage(UiContext& ui, DeviceLink& link, MessageCentre& messages, QObject* parent = nullptr);
    ~SystemPage() override;

    PresetPanel& presets() { return presets_; }
    ModePanel& modes() { return modes_; }
    LockPanel& locks() { return locks_; }

  private:
    void prepareControls();
    void digitsOnly(const char* name);

    UiContext& ui_;
    PresetPanel presets_;
    ModePanel modes_;
    LockPanel locks_;
};

}  // namespace cantovox
