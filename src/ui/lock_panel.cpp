/*
 * Handles the panel-password change and the hidden hint-code entry. The password change takes two
 * clicks. RzBmpButton22Click checks the old password against the box's copy and enables the
 * new-password field. RzBmpButton23Click accepts four digits there, stores them, sends them and
 * locks the field again. Double-clicking LinkLabel shows the code field, and a correct code shows
 * the hint tab, with the microphone buttons shown only for the all-channels code.
 */
#include "ui/lock_panel.h"

#include <QLineEdit>

#include "link/device_frame.h"
#include "model/param_address.h"
#include "ui/control_binding.h"
#include "ui/page_handlers.h"
#include "ui/ui_context.h"
#include "ui/widgets/tab_button.h"

namespace cantovox {

namespace {

constexpr int kPanelPasswordLength = 4;
constexpr int kHintPageIndex = 9;

// True only for exactly four ASCII digits: "0420" passes, while "123" and "12a4" fail.
bool fourDigits(const QString& text) {
    if (text.size() != kPanelPasswordLength)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void setShown(UiContext& ui, const char* name, bool shown) {
    if (auto* w = ui.find<QWidget>(QLatin1String(name)))
        w->setVisible(shown);
}

}  // namespace

bool panelPasswordMatches(const QString& typed, const std::string& stored) {
    // The stored bytes are read as Latin-1. A stored value that is not four digits matches
    // nothing, even when the same text is typed.
    const QString box = QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size()));
    return fourDigits(box) && typed == box;
}

LockPanel::LockPanel(UiContext& ui) : ui_(ui) {}

void LockPanel::RzBmpButton22Click() {
    auto* old = ui_.find<QLineEdit>(QStringLiteral("PassPanelLabel1"));
    auto* fresh = ui_.find<QLineEdit>(QStringLiteral("NewPassLabel1"));
    if (old == nullptr || fresh == nullptr)
        return;
    // On a mismatch nothing changes, and the typed text stays in the field.
    if (!panelPasswordMatches(old->text(), ui_.link->panelPassword()))
        return;
    // Enabling this field is the gate that RzBmpButton23Click checks.
    fresh->setEnabled(true);
    old->clear();
}

void LockPanel::RzBmpButton23Click() {
    auto* old = ui_.find<QLineEdit>(QStringLiteral("PassPanelLabel1"));
    auto* fresh = ui_.find<QLineEdit>(QStringLiteral("NewPassLabel1"));
    // Clicked before the old password was accepted, this does nothing.
    if (old == nullptr || fresh == nullptr || !fresh->isEnabled())
        return;
    const QString text = fresh->text();
    if (!fourDigits(text))
        return;
    const std::string password = text.toStdString();
    // The stored copy is set before the text is sent, so panelPasswordMatches checks against the
    // new password from now on.
    ui_.link->setPanelPassword(password);
    ui_.link->sendTextCommand(wire::AddrPanelPassword, password);
    fresh->clear();
    // Disabled again, so the next change needs the old password once more.
    fresh->setEnabled(false);
    old->clear();
}

void LockPanel::LinkLabelDblClick() {
    setShown(ui_, "SysLogoLabel", true);
    setShown(ui_, "SysLogoEdit", true);
    if (auto* edit = ui_.find<QLineEdit>(QStringLiteral("SysLogoEdit"))) {
        edit->clear();
        edit->setFocus(Qt::OtherFocusReason);
    }
    // The hint tab stays hidden while a code is being entered.
    setShown(ui_, "FormHintTabBtn", false);
}

void LockPanel::SysLogoEditEnter() {
    const auto* edit = ui_.find<QLineEdit>(QStringLiteral("SysLogoEdit"));
    if (edit == nullptr)
        return;
    const QString code = edit->text();
    const bool music = code == QLatin1String(kHintCodeMusic);
    const bool all = code == QLatin1String(kHintCodeAll);
    // A wrong code hides the hint tab and leaves the code field shown for another try.
    if (!music && !all) {
        setShown(ui_, "FormHintTabBtn", false);
        return;
    }
    // The field goes away: the focus goes where a tab click leaves it, not to a page control.
    if (auto* park = ui_.find<QWidget>(QStringLiteral("Examplexx")))
        park->setFocus(Qt::OtherFocusReason);
    setShown(ui_, "FormHintTabBtn", true);
    setShown(ui_, "SysLogoLabel", false);
    setShown(ui_, "SysLogoEdit", false);
    // The all-channels code shows both microphone buttons; the music code hides them.
    setShown(ui_, "HintMicABtn", all);
    setShown(ui_, "HintMicBBtn", all);
    // Nothing changes when the music channel is already selected. Otherwise the music channel is
    // chosen, through the page handler if the hint page (index 9) is open.
    if (music && ui_.model.Selection.HintChannel != grp::HintMusic) {
        // The microphones' hint EQs are no longer offered: the page goes back to the music's.
        if (ui_.model.CurrentPageIndex == kHintPageIndex)
            HintMusBtnClick(ui_, 0);
        else
            SelectHintChannel(ui_, 0);
    }
}

}  // namespace cantovox
