#pragma once
// The system panel's passwords and the access locks of the window: the panel password
// ("确定" RzBmpButton22 checks the old one, "修改" RzBmpButton23 sends the new one), the unlock
// panel's field, and the access codes that reveal the hint tab (a double click on LinkLabel
// opens the field SysLogoEdit in the title strip).
//
// Password fields take digits only and never show them; the panel password is compared only
// when the box gave one of exactly four digits, so an empty or malformed one never matches.

#include <QString>
#include <string>

namespace cantovox {

struct UiContext;

// The access codes of the hint tab (case counts).
inline constexpr char kHintCodeMusic[] = "KEEPERS2718";  // the music input's hint EQ only
inline constexpr char kHintCodeAll[] = "keepers3141";    // all three hint EQs

// `typed` is the panel password `stored` (PanelPasswordText), and that is four digits.
bool panelPasswordMatches(const QString& typed, const std::string& stored);

class LockPanel {
  public:
    explicit LockPanel(UiContext& ui);

    // RzBmpButton22Click: the old password is right: NewPassLabel1 is enabled and
    // PassPanelLabel1 cleared; otherwise nothing happens.
    void RzBmpButton22Click();
    // RzBmpButton23Click: a new password of exactly four digits becomes PanelPasswordText and
    // goes to the box (SendTextCommand 0x1E05); both fields are cleared, the new one disabled.
    void RzBmpButton23Click();
    // LinkLabelDblClick: opens the access-code field and hides the hint tab.
    void LinkLabelDblClick();
    // SysLogoEditKeyPress with Enter: checks the typed access code.
    void SysLogoEditEnter();

  private:
    UiContext& ui_;
};

}  // namespace cantovox
