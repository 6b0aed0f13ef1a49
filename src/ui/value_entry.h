#pragma once
// Value entry: typing into a value edit box, stepping it with the arrow keys, the spin
// buttons or the mouse wheel. Every path ends in SetControlValue and so in the host's
// sendParam. All value edit boxes share one set of handlers, and all spin-button pairs
// share two; a handler finds what it acts on through the control's tag and the registry.
//
// The entry state (CurrentEdit, LastGoodText, EditDirty, WheelArmed) lives in the window's
// BindingState so the binding code and the tab bar see it too.
//
// The edit boxes' clicks and the spin buttons reach it through the window's handler table;
// attach() installs one application event filter that sees the value edit boxes' keys and
// focus loss and the mouse wheel over the window.

#include <QObject>
#include <QString>

#include "ui/ui_context.h"

class QKeyEvent;
class QWheelEvent;

namespace cantovox {

class EditBox;
class LocalizedMessages;
class SpinButtons;

class ValueEntry : public QObject {
    Q_OBJECT
  public:
    explicit ValueEntry(UiContext& ui, QObject* parent = nullptr);
    ~ValueEntry() override;

    // Watches the value edit boxes' keys and focus and the mouse wheel over `window`.
    void attach(QWidget* window);

    // CommitEditText: parses the text of CurrentEdit and applies it with the step code (0 set,
    // 1 up, 11 down). An empty text or one that is not a number gets LastGoodText back and
    // nothing is stored or sent.
    void CommitEditText(int stepCode);

    // Edit box click: the box becomes CurrentEdit, takes the focus, arms the wheel and shows
    // its value again in canonical form without sending anything.
    void MusFreEdit1Click(EditBox* box);
    // Edit box key down (arrow keys step; frequency and gain boxes of a band form a pair).
    void MusFreEdit1KeyDown(EditBox* box, int key);
    // Edit box key press: returns whether the character reaches the box. Enter also runs the
    // exit handling.
    bool MusFreEdit1KeyPress(EditBox* box, const QString& text);
    // Edit box exit (focus lost or Enter): commits CurrentEdit when it was typed into.
    void MusFreEdit1Exit();

    // Spin buttons: one step down (or left) / up (or right) of the value at the pair's tag.
    void SpinDownClick(SpinButtons* spin);
    void SpinUpClick(SpinButtons* spin);

    // The mouse wheel over the main window; returns whether the wheel event was taken.
    bool FormMouseWheel(int delta);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void spin(SpinButtons* spin, int stepCode, int delta);
    // Makes `target` CurrentEdit and gives it the focus. A box the user typed into and is
    // leaving this way is committed first; the focus loss caused here does not commit again.
    void moveTo(EditBox* target);
    EditBox* editAt(int address) const;

    UiContext& ui_;
    QWidget* window_ = nullptr;
    bool movingFocus_ = false;
};

// Whether a box is a value edit box (an edit box whose hint names a codec).
bool isValueEditBox(const EditBox* box);

}  // namespace cantovox
